-- Rendering and quality components as their prefab sets them: the showcase and the effect lists read
-- back through their bindings; the other references through what the components do with them (the
-- lightmap place, colours and materials they write, the line they draw, the light they follow, the
-- painting they fill); the upgrade glow reached by require. The projected shadows and the walker act
-- only on hidden objects and key presses, so their fields are read back through their properties.
local Catwalk = require("Catwalk")
local FxSetVelocity = require("Vorkelgame.FxSetVelocity")
local BuildUpgradeEffAnim = require("Vorkelgame.BuildUpgradeEffAnim")
require("Vorkelgame.Quality.Runtime.ProjectionShadow")
require("FPSController")

local PREFAB = "Shipped/render/Effects.prefab"

local function find(root, path)
  local t = root.transform:Find(path)
  return t and t.gameObject
end

local function component(root, path, typeName)
  local go = find(root, path)
  return go and go:GetComponent(typeName)
end

local function colour(t, c, r, g, b, a, what)
  t.near(c.r, r, what .. ".r", 1e-3)
  t.near(c.g, g, what .. ".g", 1e-3)
  t.near(c.b, b, what .. ".b", 1e-3)
  t.near(c.a, a, what .. ".a", 1e-3)
end

local function same(t, a, b, what)
  t.expect(a ~= nil and b ~= nil and a.x == b.x and a.y == b.y and a.z == b.z,
    string.format("%s: %s, expected %s", what, tostring(a), tostring(b)))
end

local loader = Vorkelgame.Asset.Runtime.AssetsLoaderManager.Instance:GetLoader("shipped-render")
local root

return {
  prefabs = { PREFAB },
  Check = function(t)
    root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the effects prefab is instantiated") then return end
    t.expect(type(BuildUpgradeEffAnim) == "table", "require Vorkelgame.BuildUpgradeEffAnim")
    t.expect(component(root, "Upgrade", "Vorkelgame.BuildUpgradeEffAnim") ~= nil, "BuildUpgradeEffAnim on Upgrade")

    local show = root:GetComponent("Catwalk")
    if t.expect(show ~= nil, "Catwalk on Effects") then
      t.expect(show.Camera == find(root, "Cam"):GetComponent("engine.Camera"), "Catwalk.Camera")
      t.expect(show.ModelRoot == find(root, "Stage").transform, "Catwalk.ModelRoot")
      local spots = show.CameraPosList
      t.equal(#spots, 2, "Catwalk.CameraPosList")
      t.expect(spots[2] == find(root, "Spots/Far").transform, "Catwalk.CameraPosList[2]")
      t.equal(show.Independent, true, "Catwalk.Independent")
      colour(t, show.AmbientColor, 0.2, 0.3, 0.4, 1, "Catwalk.AmbientColor")
      show:SetCameraPositonIndex(1)
      same(t, show.Camera.transform.position, spots[2].position, "Catwalk camera at CameraPosList[2]")
    end

    local velocity = root:GetComponent("Vorkelgame.FxSetVelocity")
    if t.expect(velocity ~= nil, "FxSetVelocity on Effects") then
      t.equal(#velocity.particleList, 1, "FxSetVelocity.particleList")
      t.expect(velocity.particleList[1] == find(root, "Sparks"):GetComponent("engine.ParticleSystem"),
        "FxSetVelocity.particleList[1]")
      local animator = find(root, "Stage"):GetComponent("engine.Animator")
      t.expect(velocity.animatorList[1] == animator, "FxSetVelocity.animatorList[1]")
      velocity:SetScale(2)
      t.equal(animator.speed, 2, "FxSetVelocity.SetScale drives animatorList")
    end

    -- The lightmap element places the prefab's renderer when the group wakes.
    local body = component(root, "Stage/Body", "engine.MeshRenderer")
    if t.expect(body ~= nil, "MeshRenderer on Stage/Body") then
      t.equal(body.lightmapIndex, 4, "LDynamicGroup.Elements[1].LightmapIndex on its Renderer")
      t.near(body.lightmapScaleOffset.z, 0.25, "LDynamicGroup.Elements[1].LightmapScaleOffset on its Renderer")
    end

    -- The water takes its light's colour.
    local lake = component(root, "Lake", "engine.MeshRenderer")
    if t.expect(lake ~= nil and lake.sharedMaterial ~= nil, "the water's material") then
      colour(t, lake.sharedMaterial:GetColor("_LightColor"), 1, 0.5, 0.25, 1, "Water.Light")
    end

    local sun = find(root, "Sun"):GetComponent("engine.Light")
    local shadow = component(root, "Shadows", "Vorkelgame.Quality.Runtime.ProjectionShadow")
    if t.expect(shadow ~= nil, "ProjectionShadow on Shadows") then
      t.expect(shadow.MainLight == sun, "ProjectionShadow.MainLight")
      t.expect(shadow.MainLight ~= nil and shadow.MainLight.gameObject.name == "Sun", "ProjectionShadow.MainLight is Sun")
      t.equal(shadow.ProjectionLayer, 256, "ProjectionShadow.ProjectionLayer")
      t.equal(shadow.IgnoreLayers, 12, "ProjectionShadow.IgnoreLayers")
      colour(t, shadow.ShadowColor, 0.25, 0.5, 0.75, 0.5, "ProjectionShadow.ShadowColor")
    end

    local walker = root:GetComponent("FPSController")
    if t.expect(walker ~= nil, "FPSController on Effects") then
      local cam = find(root, "Cam"):GetComponent("engine.Animator")
      local stage = find(root, "Stage"):GetComponent("engine.Animator")
      t.expect(walker.CamAnimator == cam, "FPSController.CamAnimator")
      t.expect(walker.CamAnimator ~= nil and walker.CamAnimator.gameObject.name == "Cam", "FPSController.CamAnimator is Cam's")
      t.expect(walker.WeaponAnimator == stage, "FPSController.WeaponAnimator")
      t.expect(walker.WeaponAnimator ~= nil and walker.WeaponAnimator.gameObject.name == "Stage",
        "FPSController.WeaponAnimator is Stage's")
      t.equal(walker.moveSpeed, 3, "FPSController.moveSpeed")
      walker.WeaponAnimator = cam
      t.expect(walker.WeaponAnimator == cam, "FPSController.WeaponAnimator written")
      walker.WeaponAnimator = stage
    end

  end,

  -- Components that act at start or every frame.
  Update = function(t, frame)
    if root == nil then return true end
    if frame < 3 then return false end
    local body = component(root, "Stage/Body", "engine.MeshRenderer")
    colour(t, body.sharedMaterial:GetColor("_Color"), 0.5, 0.5, 0.5, 0.25, "AdditiveAlphaController.m_Objects")
    local fade = loader:LoadAssetSync("Shipped/render/Fade.mat", false)
    if t.expect(fade ~= nil, "Fade.mat") then
      t.near(fade:GetColor("_Color").a, 0, "Script_FadeInOut_new_Material.ShareMaterial waits transparent")
    end
    local tint = loader:LoadAssetSync("Shipped/render/Tint.mat", false)
    if t.expect(tint ~= nil, "Tint.mat") then
      colour(t, tint:GetColor("_Color"), 0.75, 0.5, 0.25, 1, "AdditiveAlphaController.m_Material")
    end
    local skin = component(root, "Stage/Skin", "engine.SkinnedMeshRenderer")
    local glow = loader:LoadAssetSync("Shipped/render/Glow.mat", false)
    if t.expect(skin ~= nil and glow ~= nil, "the rim light's renderer and material") then
      local materials = skin.sharedMaterials
      t.equal(#materials, 2, "FX_Light.lightObj gets the pass")
      t.expect(materials[2] == glow, "FX_Light.materialLight is the pass")
    end
    local line = component(root, "Bolt", "engine.LineRenderer")
    if t.expect(line ~= nil, "LineRenderer on Bolt") then
      t.equal(line.positionCount, 2, "ChainLightning draws a straight bolt")
      same(t, line:GetPosition(0), find(root, "Spots/Near").transform.position, "ChainLightning.StartPosition")
      same(t, line:GetPosition(1), find(root, "Spots/Far").transform.position, "ChainLightning.EndPostion")
    end
    local splat = loader:LoadAssetSync("Shipped/render/Splat.mat", false)
    if t.expect(splat ~= nil, "Splat.mat") then
      t.near(splat:GetFloat("_Metallic"), 0.25, "TPainterController.PainterData Metallic")
      t.near(splat:GetFloat("_HeightBlendWeight"), 0.4, "TPainterData.HeightBlendWeight")
      colour(t, splat:GetColor("_SpecualrColor"), 1, 0.5, 0, 1, "TPainterData.SpecualrColor")
      t.equal(splat:IsKeywordEnabled("_ENABLE_THREELAYER"), true, "TPainterData.LayerCount")
      t.equal(splat:IsKeywordEnabled("_ENABLE_NORMALMAP"), true, "TPainterAtlas.NormalMapsArray")
      t.expect(splat:GetTexture("_AlbedoMapsArray") ~= nil, "TPainterAtlas.AlbedoMapsArray")
      t.expect(splat:GetTexture("_IndexMap") ~= nil, "TPainterData.IndexMap")
    end
    return true
  end,
}
