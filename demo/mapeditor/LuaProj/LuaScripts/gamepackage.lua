config = config or {}
config.dataConfig = config.dataConfig or {}
