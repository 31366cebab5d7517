config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_languageSingle = { __container = {
  k1001 = { "Single cell" },
  k1002 = { "Two cells" },
} }
