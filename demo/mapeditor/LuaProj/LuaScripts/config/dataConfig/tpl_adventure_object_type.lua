config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_adventure_object_type = {
  __title = { tmplId = 1, name = 2, },
  __container = {
    k1 = { [1] = 1, [2] = "creature", },
    k2 = { [1] = 2, [2] = "collection", },
    k3 = { [1] = 3, [2] = "barracks", },
  },
}
