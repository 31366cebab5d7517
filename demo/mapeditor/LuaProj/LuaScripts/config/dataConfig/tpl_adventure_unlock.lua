config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_adventure_unlock = {
  __title = { tmplId = 1, name = 2, description = 3, logicType = 4, },
  __container = {
    k70 = { [1] = 70, [2] = "boss", [3] = "beat the boss", [4] = 1, },
  },
}
