-- The world's data markers carry what their prefab sets, read back through their script bindings.
local BuildInfo = require("Vorkelgame.BuildInfo")
local NpcInfo = require("Vorkelgame.NpcInfo")
local AdventureStage = require("Vorkelgame.AdventureStage")

local PREFAB = "Shipped/world/SceneMarkers.prefab"

return {
  prefabs = { PREFAB },
  Check = function(t)
    local root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the markers prefab is instantiated") then return end
    local function component(child, typeName)
      local go = root.transform:Find(child)
      return go and go.gameObject:GetComponent(typeName)
    end
    local b = component("Building", "Vorkelgame.BuildInfo")
    if t.expect(b ~= nil, "BuildInfo on Building") then
      t.equal(b.buildingIndex, 7, "BuildInfo.buildingIndex")
      t.equal(b.objType, 3, "BuildInfo.objType")
      t.equal(b.state, 2, "BuildInfo.state")
    end
    local n = component("Npc", "Vorkelgame.NpcInfo")
    if t.expect(n ~= nil, "NpcInfo on Npc") then t.equal(n.NpcId, 42, "NpcInfo.NpcId") end
    local s = component("Stage", "Vorkelgame.AdventureStage")
    if t.expect(s ~= nil, "AdventureStage on Stage") then
      t.equal(s.stageType, 1, "AdventureStage.stageType")
      t.equal(s.campaignId, 5, "AdventureStage.campaignId")
      t.equal(s.sceneId, 9, "AdventureStage.sceneId")
      t.equal(s.groupId, 11, "AdventureStage.groupId")
      t.equal(s.stageId, 13, "AdventureStage.stageId")
    end
  end,
}
