config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_scene_config = {
  __title = { tmplId = 1, width = 2, height = 3, resourceId = 4, name = 5, low = 6, high = 7, edgeMinX = 8, edgeMaxX = 9, edgeMinZ = 10, edgeMaxZ = 11, },
  __container = {
    k1 = { [1] = 1, [2] = 6, [3] = 4, [4] = "adv_demo", [5] = "demo", [6] = 5, [7] = 20, [8] = -40, [9] = 40, [10] = -40, [11] = 40, },
  },
}
