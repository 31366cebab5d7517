config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_adventure_barracks = {
  __title = { tmplId = 1, name = 2, appearance = 3, score = 4, },
  __container = {
    k30 = { [1] = 30, [2] = "Camp", [3] = 306, [4] = 1, },
  },
}
