config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_adventure_trigger = {
  __title = { tmplId = 1, name = 2, onlyClient = 3, },
  __container = {
    k5 = { [1] = 5, [2] = "enter", [3] = true, },
  },
}
