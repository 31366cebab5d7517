config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_adventure_cell = {
  __title = { tmplId = 1, name = 2, centerX = 3, centerZ = 4, offsetList = 5, },
  __container = {
    k1 = { [1] = 1, [2] = "single", [3] = 0, [4] = 0, },
    k2 = { [1] = 2, [2] = "pair", [3] = 0, [4] = 0, [5] = { { index = 1, offsetX = 1, offsetZ = 0 } }, },
  },
}
