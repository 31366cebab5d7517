-- A model authored as a prefab (player, baked-mesh back end, clip data, bounds and attach tracks from the
-- package): every designer field of the animation components reads back as the prefab set it, through
-- the component or through the behaviour that uses it, and a clip's end reaches this script.
require("SpringManager")
require("SpringBone")
require("SpringCollider")
require("TestAnimatorUI")

local PREFAB = "Shipped/animation/Model.prefab"
local PLAYER = "Vorkelgame.Animation.Runtime.AnimationPlayer"

local ended = 0
local frameAtEnd = nil  -- the player's frame when the callback ran
local endedOn = nil     -- the check's frame of that call

return {
  prefabs = { PREFAB },
  Check = function(t)
    local root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the model prefab is instantiated") then return end
    local function find(path) return root.transform:Find(path).gameObject end

    -- The player: its own fields, its back end and the two manifests (through bounds and attach points).
    local player = root:GetComponent(PLAYER)
    if not t.expect(player ~= nil, "AnimationPlayer on the model") then return end
    local body = find("Body")
    local mesh = body:GetComponent("Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer")
    t.equal(player.Identity, "shipped-knight", "AnimationPlayer.Identity")
    t.equal(player.AnimationType, 0, "AnimationPlayer.AnimationType")
    local aliases = player.AnimationAlias
    t.equal(#aliases, 2, "AnimationPlayer.AnimationAlias length")
    t.equal(aliases[2].AliasName, "attack", "AnimationPlayer.AnimationAlias[2].AliasName")
    t.equal(aliases[2].Name, "Attack", "AnimationPlayer.AnimationAlias[2].Name")
    t.expect(mesh ~= nil and player.AnimationRenderer == mesh, "AnimationPlayer.AnimationRenderer is the body's back end")
    t.equal(player:GetBounds("attack").size.z, 3, "AnimationPlayer.AnimationBoundsManifest (bounds of attack)")
    player:PlayFrame("attack", 1)
    local at = player:GetAttachPosition("weapon")
    t.equal(at.y, 1, "AnimationPlayer.AttachManifest (weapon on frame 1 of attack)")
    t.equal(Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap["shipped-knight"].attack, "Attack",
      "AnimationPlayer.AnimationAliasMap")

    -- The baked-mesh back end: its renderers and its clip data (frame counts through the player).
    t.expect(mesh.Renderers[1] == body:GetComponent("engine.MeshRenderer"), "MeshAnimationRenderer.Renderers")
    t.equal(player:GetFrameCount("attack"), 3, "MeshAnimationRenderer.AnimationMetadatas (attack)")
    t.equal(player:GetFrameCount("idle"), 2, "MeshAnimationRenderer.AnimationMetadatas (idle)")

    -- The GPU-skinned back end of the second player.
    local gpuModel = find("GpuModel")
    local gpuPlayer = gpuModel:GetComponent(PLAYER)
    local skin = find("GpuModel/Skin")
    local gpu = skin:GetComponent("Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationRenderer")
    t.equal(gpuPlayer.AnimationType, 1, "GPU AnimationPlayer.AnimationType")
    t.expect(gpu ~= nil and gpuPlayer.AnimationRenderer == gpu, "GPU AnimationPlayer.AnimationRenderer")
    t.expect(gpu.Renderers[1] == skin:GetComponent("engine.MeshRenderer"), "GPUSkinnedAnimationRenderer.Renderers")
    t.equal(gpuPlayer:GetFrameCount("bend"), 4, "GPUSkinnedAnimationRenderer.AnimationMetadatas (bend)")

    -- The native back end (no animator here, so its records are read through the component).
    local nativeGo = find("Native")
    local native = nativeGo:GetComponent("Vorkelgame.Animation.Runtime.SkinnedAnimation.Native.NativeAnimationRenderer")
    if t.expect(native ~= nil, "NativeAnimationRenderer on Native") then
      t.expect(native.Renderers[1] == nativeGo:GetComponent("engine.SkinnedMeshRenderer"), "NativeAnimationRenderer.Renderers")
      local clips = native.AnimationMetadatas
      t.equal(#clips, 1, "NativeAnimationRenderer.AnimationMetadatas length")
      t.equal(clips[1].AnimationName, "Idle", "NativeAnimationRenderer.AnimationMetadatas[1].AnimationName")
      t.equal(clips[1].TotalFrame, 12, "NativeAnimationRenderer.AnimationMetadatas[1].TotalFrame")
      t.equal(clips[1].Loop, false, "NativeAnimationRenderer.AnimationMetadatas[1].Loop")
      t.near(clips[1].FrameStep, 0.1, "NativeAnimationRenderer.AnimationMetadatas[1].FrameStep")
    end

    -- The springs.
    local springs = root:GetComponent("SpringManager")
    local bone = find("Bone"):GetComponent("SpringBone")
    local col = find("Col"):GetComponent("SpringCollider")
    t.equal(springs.Softness, 0.5, "SpringManager.Softness")
    t.equal(springs.StiffnessForce, 3, "SpringManager.StiffnessForce")
    t.equal(springs.StiffnessCurve[2].value, 3, "SpringManager.StiffnessCurve")
    t.equal(springs.DragForce, 4, "SpringManager.DragForce")
    t.equal(springs.DragCurve[1].value, 5, "SpringManager.DragCurve")
    t.equal(springs.FollowAnimation, false, "SpringManager.FollowAnimation")
    t.expect(springs.ListBone[1] == bone, "SpringManager.ListBone")
    t.expect(springs.ListCollider[1] == col, "SpringManager.ListCollider")
    t.equal(bone.ColliderCullMask, 5, "SpringBone.ColliderCullMask")
    t.expect(bone.Child == find("Bone/Tip"):GetComponent("SpringBone"), "SpringBone.Child")
    t.near(bone.Radius, 0.2, "SpringBone.Radius")
    t.equal(bone.RadiusScale, 2, "SpringBone.RadiusScale")
    t.equal(bone.SpringForce.z, 3, "SpringBone.SpringForce")
    t.equal(bone.IsUseSelfSettings, true, "SpringBone.IsUseSelfSettings")
    t.near(bone.StiffnessForce, 0.3, "SpringBone.StiffnessForce")
    t.near(bone.DragForce, 0.7, "SpringBone.DragForce")
    t.equal(col.Layer, 3, "SpringCollider.Layer")
    t.equal(col.Radius, 0.25, "SpringCollider.Radius")
    t.near(col.Offset, 0.1, "SpringCollider.Offset")
    t.equal(col.Count, 2, "SpringCollider.Count")
    t.near(col.ColliderDis, 0.4, "SpringCollider.ColliderDis")
    t.expect(root:GetComponent("TestAnimatorUI").btnPlay == find("Button"):GetComponent("engine.UI.Button"),
      "TestAnimatorUI.btnPlay")

    -- A non-loop clip on the baked meshes: its end calls back once, on the last frame.
    player:Play("attack", false, false, function(self)
      ended = ended + 1
      frameAtEnd = player.CurrentFrame
      return true
    end, {})
  end,
  -- Done ten frames after the end (a non-loop clip calls back once), or failed after 200 frames.
  Update = function(t, frames)
    if ended > 0 and endedOn == nil then endedOn = frames end
    if frames < 200 and (endedOn == nil or frames < endedOn + 10) then return false end
    t.equal(ended, 1, "the end of the attack clip reached the script once")
    t.equal(frameAtEnd, 2, "the clip ended on its last frame")
    return true
  end,
}
