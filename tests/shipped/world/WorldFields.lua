-- The world components' designer references (objects, components and material assets of the prefab)
-- read back through their script bindings, and the march line moves the unit its prefab names.
local AdventureStage = require("Vorkelgame.AdventureStage")
local UnionFlagObject = require("UnionFlagObject")
local ValcorController = require("Vorkelgame.Logic.ValcorController")
local LineMove = require("LineMove")
local GridController = require("GridController")
local WorldMapDrag = require("Vorkelgame.WorldMapDrag")
local PolygonDrawer = require("PolygonDrawer")

local PREFAB = "Shipped/world/WorldFields.prefab"

local root = nil

return {
  prefabs = { PREFAB },
  Check = function(t)
    root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the world fields prefab is instantiated") then return end
    local function find(path) return root.transform:Find(path).gameObject end

    local stage = root:GetComponent("Vorkelgame.AdventureStage")
    t.equal(stage.stageId, 4, "AdventureStage.stageId")
    t.expect(stage.stageObj == find("Flag"), "AdventureStage.stageObj")
    local flag = find("Flag"):GetComponent("UnionFlagObject")
    t.expect(flag.FlagRenderer == find("Flag"):GetComponent("engine.MeshRenderer"), "UnionFlagObject.FlagRenderer")
    local leader = root:GetComponent("Vorkelgame.Logic.ValcorController")
    t.equal(leader.rotateSpeed, 90, "ValcorController.rotateSpeed")
    t.expect(leader.playerCollider ~= nil and leader.playerCollider == find("Body"):GetComponent("engine.BoxCollider"),
      "ValcorController.playerCollider")

    local line = root:GetComponent("LineMove")
    t.equal(line.speed, 2, "LineMove.speed")
    t.expect(line.unit == find("unit").transform, "LineMove.unit")
    -- Halfway along (0, 0) to (10, 0) with no time left: the next frame puts the unit at the end.
    line:Init({ x = 0, y = 0 }, { x = 10, y = 0 })
    line:SetUnitProgress(0.5, 0)

    local shape = find("Shape"):GetComponent("PolygonDrawer")
    local vertices = shape.vertices
    t.equal(#vertices, 3, "PolygonDrawer.vertices length")
    t.expect(vertices[2] == find("Shape/B").transform, "PolygonDrawer.vertices[2]")
    t.expect(shape.material ~= nil, "PolygonDrawer.material")

    local cell = find("Cell"):GetComponent("GridController")
    t.expect(cell.terrainText == find("Cell/Terrain"):GetComponent("engine.TextMesh"), "GridController.terrainText")
    t.expect(cell.surfaceText == find("Cell/Surface"):GetComponent("engine.TextMesh"), "GridController.surfaceText")
    t.expect(cell.indexText == find("Cell/Index"):GetComponent("engine.TextMesh"), "GridController.indexText")
    local materials = cell.materials
    t.equal(#materials, 2, "GridController.materials length")
    t.expect(materials[1] ~= nil and materials[1] == shape.material, "GridController.materials[1] is the red material")
    t.expect(materials[2] ~= nil and materials[2] ~= materials[1], "GridController.materials[2]")

    local drag = find("Map"):GetComponent("Vorkelgame.WorldMapDrag")
    t.expect(drag.canvas == find("Map"):GetComponent("engine.RectTransform"), "WorldMapDrag.canvas")
    t.expect(drag.imgRect == find("Map/Image"):GetComponent("engine.RectTransform"), "WorldMapDrag.imgRect")
  end,
  Update = function(t, frames)
    if frames < 3 then return false end
    if root ~= nil then t.near(root.transform:Find("unit").position.x, 10, "LineMove moves its unit to the end") end
    return true
  end,
}
