config = config or {}
config.dataConfig = config.dataConfig or {}
config.dataConfig.tpl_language = { __container = {
  ksingle = { 1001 },
  kpair = { 1002 },
} }
