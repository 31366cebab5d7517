
--filename: 1-empty
local data = {
    tmplId = 0,
    width = 0,
    height = 0,
    rows = 0,
    cols = 0,
    sceneName = "",
    defaultUnlockArea = 0,
    nodes = {

    },
    paths = {

    },
    areas = {

    },
    areaShapes = {

    }
}
return data;
