-- The map editor's data holders, hex map overlay and preview walker carry what their prefab sets,
-- read back through their script properties (the overlay and the walker stay inactive: only their
-- fields are read).
local SafeGridController = require("SafeGridController")
local SoldierToolData = require("SoldierToolData")
local AdditionalMapStream = require("HexMapEditor.a_AdditionalMapStream")
local PreviewPlayer = require("HexMapEditor.Player")

local PREFAB = "Shipped/mapeditor/EditorFields.prefab"

return {
  prefabs = { PREFAB },
  Check = function(t)
    local root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the editor fields prefab is instantiated") then return end
    local function find(path) return root.transform:Find(path).gameObject end

    local grid = find("SafeGrid"):GetComponent("SafeGridController")
    if t.expect(grid ~= nil, "SafeGridController on SafeGrid") then
      local materials = grid.materials
      t.equal(#materials, 2, "SafeGridController.materials length")
      t.expect(materials[1] ~= nil and materials[2] ~= nil and materials[1] ~= materials[2],
        "SafeGridController.materials are the two materials")
      t.expect(materials[1] ~= nil and materials[1]:GetColor("_Color").g == 1, "SafeGridController.materials[1] is the green one")
      t.expect(materials[2] ~= nil and materials[2]:GetColor("_Color").r == 1, "SafeGridController.materials[2] is the red one")
      local texts, renderers = grid.textArray, grid.renderers
      for i = 0, 3 do
        local cell = find("SafeGrid/Cell" .. i)
        t.expect(texts[i + 1] ~= nil and texts[i + 1] == cell.transform:Find("Label").gameObject:GetComponent("engine.UI.Text"),
          "SafeGridController.textArray[" .. (i + 1) .. "]")
        t.expect(renderers[i + 1] ~= nil and renderers[i + 1] == cell:GetComponent("engine.MeshRenderer"),
          "SafeGridController.renderers[" .. (i + 1) .. "]")
      end
    end

    local soldiers = find("Soldiers"):GetComponent("SoldierToolData")
    if t.expect(soldiers ~= nil, "SoldierToolData on Soldiers") then
      t.equal(soldiers.hang, 3, "SoldierToolData.hang")
      t.equal(soldiers.lie, 4, "SoldierToolData.lie")
      t.near(soldiers.sizeX, 1.5, "SoldierToolData.sizeX")
      t.near(soldiers.sizeZ, 2.5, "SoldierToolData.sizeZ")
      t.near(soldiers.scale, 0.75, "SoldierToolData.scale")
      t.near(soldiers.gapX, 0.25, "SoldierToolData.gapX")
      t.near(soldiers.gapZ, 0.5, "SoldierToolData.gapZ")
      t.expect(soldiers.obj ~= nil and soldiers.obj == find("Soldiers/Soldier"), "SoldierToolData.obj")
    end

    local overlay = find("Overlay"):GetComponent("HexMapEditor.a_AdditionalMapStream")
    if t.expect(overlay ~= nil, "a_AdditionalMapStream on Overlay") then
      local rowCol = overlay.rowCol
      t.equal(rowCol.x, 7, "a_AdditionalMapStream.mapSizeSet.rowCol.x")
      t.equal(rowCol.y, 9, "a_AdditionalMapStream.mapSizeSet.rowCol.y")
    end

    local walker = find("Walker"):GetComponent("HexMapEditor.Player")
    if t.expect(walker ~= nil, "the preview walker on Walker") then
      local angel = walker.angel
      t.equal(angel.x, 40, "HexMapEditor.Player.angel.x")
      t.equal(angel.y, 30, "HexMapEditor.Player.angel.y")
    end
  end,
}
