config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_scene_config = {
  __title = { tmplId = 1, width = 2, height = 3, resourceId = 4, name = 5, },
  __container = {
    k1 = { [1] = 1, [2] = 6, [3] = 4, [4] = "adv_demo", [5] = "demo", },
  },
}
