config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.ModelResource = {
  __title = { type = 1, path = 2, name = 3, },
  __container = {
    k306 = { [1] = 1, [2] = "Models/camp.prefab", [3] = "camp", },
  },
}
