
--filename: 12-forest
local data = {
    tmplId = 12,
    width = 3,
    height = 2,
    rows = 3,
    cols = 5,
    sceneName = "adv_forest",
    defaultUnlockArea = 1,
    nodes = {
		{ tmplId=1, x=2, y=1, forward=30, gridType=1, objectType=3, objectId=12, triggerId=5, triggerArea={ {x=1, y=1}, {x=2, y=0} }, offsetY=0.25, area=1, objArea={ {x=3, y=2} }, scale=1, isHidden=false },
		{ tmplId=2, x=4, y=2, forward=0, gridType=0, objectType=0, objectId=0, triggerId=-1, triggerArea={  }, offsetY=0, area=0, objArea={  }, scale=1, isHidden=false }
    },
    paths = {
		{ 0,1,1,1,1 },
		{ 1,0,0,-10,1 },
		{ 1,1,1,0,1 }
    },
    areas = {
		k1 = { id = 1, name = "Start", desc = "", born = {x=1, y=1}, dir = 90, conditions = { 3,7 }, clouds = {  } },
		k2 = { id = 2, name = "Hill", desc = "north", born = {x=3, y=2}, dir = 1.5, conditions = {  }, clouds = { { position = {x=1.235,y=0.1,z=2}, rotation = {x=0,y=45,z=0}, scale = {x=1,y=1,z=1}, index = 2 },
{ position = {x=1.235,y=0.1,z=2}, rotation = {x=0,y=45,z=0}, scale = {x=1,y=1,z=1}, index = 3 },
 } }
    },
    areaShapes = {
		{ 1,1,-1,-1,-1 },
		{ 1,1,2,2,-1 },
		{ -1,-1,2,2,2 }
    }
}
return data;
