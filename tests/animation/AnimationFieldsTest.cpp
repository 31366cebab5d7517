// Designer fields of the animation components in prefabs: every field read under its name, references
// resolved into the instance's own objects, Instantiate's copy carrying all of it; and a model authored
// as a prefab in a package, loaded by the content loader, playing a clip whose end reaches a script.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "animation/AnimationController.h"
#include "animation/AnimationPlayerLua.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "foundation/EventManager.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;
using engine::Vector3;

namespace {

constexpr const char* kPlayer = "Vorkelgame.Animation.Runtime.AnimationPlayer";
constexpr const char* kMesh = "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer";

// Every field set to a value other than its default.
const char* kModelPrefab = R"({"format": 1, "root": {"name": "Knight", "components": [
  {"type": "Vorkelgame.Animation.Runtime.AnimationPlayer", "fields": {
    "Identity": "knight-fields", "AnimationType": 0,
    "AnimationAlias": [{"AliasName": "run", "Name": "Run"}, {"AliasName": "hit", "Name": "Hit"}],
    "AttachManifest": {"AttachMetadatas": [{"AttachAlias": {"AliasName": "hand", "Name": "Hand"},
      "AnimationMetadatas": [{"AnimationName": "Run", "Positions": [[1, 2, 3], [4, 5, 6]], "Rotations": []}]}]},
    "AnimationBoundsManifest": {"AnimationBoundsMetadatas": [
      {"AnimationName": "Run", "ModelBounds": {"center": [0, 1, 0], "size": [2, 4, 6]}}]},
    "AnimationRenderer": {"path": "Body", "type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer"}}},
  {"type": "SpringManager", "fields": {"Softness": 0.5, "StiffnessForce": 3, "DragForce": 4, "FollowAnimation": false,
    "StiffnessCurve": {"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 3}]},
    "DragCurve": {"keys": [{"time": 0, "value": 5}]},
    "ListBone": [{"path": "Bone", "type": "SpringBone"}], "ListCollider": [{"path": "Col", "type": "SpringCollider"}]}},
  {"type": "TestAnimatorUI", "fields": {"btnPlay": {"path": "Button", "type": "engine.UI.Button"}}}],
 "children": [
  {"name": "Body", "components": [{"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
    {"type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer", "fields": {
      "Renderers": [{"path": ".", "type": "engine.MeshRenderer"}],
      "AnimationMetadatas": {"AnimationMetadatas": [
        {"AnimationName": "Run", "TotalFrame": 2, "FrameStep": 0.05, "Loop": false,
         "BakedMeshs": [{"NodeName": "Body", "BakedMeshs": [null, null]}]},
        {"AnimationName": "Hit", "TotalFrame": 3}]}}}]},
  {"name": "Gpu", "components": [{"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
    {"type": "Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationRenderer", "fields": {
      "Renderers": [{"path": ".", "type": "engine.MeshRenderer"}],
      "AnimationMetadatas": {"BoneCount": 2, "Metadatas": [{"AnimationName": "Bend", "TotalFrame": 4, "StartIndex": 120}]}}}]},
  {"name": "Native", "components": [{"type": "engine.SkinnedMeshRenderer"},
    {"type": "Vorkelgame.Animation.Runtime.SkinnedAnimation.Native.NativeAnimationRenderer", "fields": {
      "Renderers": [{"path": ".", "type": "engine.SkinnedMeshRenderer"}],
      "AnimationMetadatas": [{"AnimationName": "Idle", "TotalFrame": 12, "Loop": false, "FrameStep": 0.1}]}}]},
  {"name": "Bone", "components": [{"type": "SpringBone", "fields": {"ColliderCullMask": 5,
     "Child": {"path": "Tip", "type": "SpringBone"}, "Radius": 0.2, "RadiusScale": 2, "SpringForce": {"x": 1, "y": 2, "z": 3},
     "IsUseSelfSettings": true, "StiffnessForce": 0.3, "DragForce": 0.7}}],
   "children": [{"name": "Tip", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}}, "components": [{"type": "SpringBone"}]}]},
  {"name": "Col", "components": [{"type": "SpringCollider", "fields": {"Layer": 3, "Radius": 0.25, "Offset": 0.1,
     "Count": 2, "ColliderDis": 0.4}}]},
  {"name": "Button", "components": [{"type": "engine.UI.Button"}]}]}})";

// Runs one set of checks, ExpectModel, on models built from kModelPrefab, so that an instance and
// its copy are held to the same expectations.
class AnimationFieldsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    animtest::MakeCamera();
  }

  // Checks every field of a model built from kModelPrefab (an instance or a copy of one).
  void ExpectModel(engine::GameObject* root) {
    // The ASSERT macros return from this helper alone, which is why it has to be void; the
    // SCOPED_TRACE in the caller tells which model a failure belongs to.
    ASSERT_NE(root, nullptr) << log_->Dump();
    engine::Transform* t = root->transform();
    auto* player = root->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    auto* body = t->Find("Body")->GetComponent<MeshAnimationRenderer>();
    EXPECT_EQ(player->Identity, "knight-fields");
    // The template stores the enum as a number, and 0 is MeshAnimation, which matches the back end
    // the player refers to.
    EXPECT_EQ(player->AnimationType, EAnimationType::MeshAnimation);
    ASSERT_EQ(player->AnimationAlias.size(), 2u);
    EXPECT_EQ(player->AnimationAlias[1].AliasName, "hit");
    EXPECT_EQ(player->AnimationAlias[1].Name, "Hit");
    EXPECT_EQ(player->AnimationRenderer.get(), body);  // this instance's own back end
    // Asks by alias: "run" leads to "Run", the name under which the bounds manifest holds the size
    // 2, 4, 6.
    EXPECT_EQ(player->GetBounds("run").size(), Vector3(2, 4, 6));
    // The attach position depends on the current frame, so a frame must be chosen first. Frame 1
    // picks the second entry, (4, 5, 6); frame 0 would give (1, 2, 3).
    player->PlayFrame("run", 1);
    EXPECT_EQ(std::get<0>(player->GetAttachPosition("hand")), Vector3(4, 5, 6));
    // The count comes from the back end's clip "Hit", found through the alias "hit", so this also
    // covers the link from player to renderer.
    EXPECT_EQ(player->GetFrameCount("hit"), 3);

    ASSERT_EQ(body->Renderers.size(), 1u);
    // The template's path "." stands for the object that carries the component, here Body itself.
    EXPECT_EQ(body->Renderers[0].get(), t->Find("Body")->GetComponent<engine::MeshRenderer>());
    ASSERT_EQ(body->AnimationMetadatas.size(), 2u);
    EXPECT_FALSE(body->AnimationMetadatas[0]->Loop);
    EXPECT_FLOAT_EQ(body->AnimationMetadatas[0]->FrameStep, 0.05f);
    // Both baked meshes are null in the template, yet they keep their places, so the list still
    // has one entry for each of the clip's 2 frames.
    EXPECT_EQ(body->AnimationMetadatas[0]->BakedMeshs.at(0).BakedMeshs.size(), 2u);

    auto* gpu = t->Find("Gpu")->GetComponent<GPUSkinnedAnimationRenderer>();
    ASSERT_TRUE(gpu->AnimationMetadatas);
    EXPECT_EQ(gpu->AnimationMetadatas->BoneCount, 2);
    EXPECT_EQ(gpu->AnimationMetadatas->Metadatas.at(0)->StartIndex, 120);
    // The player drives the Body renderer and not this one, so the test initialises it itself,
    // under an identity of its own.
    gpu->Init("knight-fields-gpu", 1);
    EXPECT_EQ(gpu->Renderers.at(0).get(), t->Find("Gpu")->GetComponent<engine::MeshRenderer>());
    // A renderer is asked by the clip's real name; aliases belong to the player.
    EXPECT_EQ(gpu->GetAnimationFrameCount("Bend"), 4);
    auto* native = t->Find("Native")->GetComponent<NativeAnimationRenderer>();
    // Here the template gives a plain array of records, unlike the two renderers above, whose
    // arrays are wrapped in an object.
    ASSERT_EQ(native->AnimationMetadatas.size(), 1u);
    EXPECT_EQ(native->AnimationMetadatas[0]->AnimationName, "Idle");
    EXPECT_EQ(native->AnimationMetadatas[0]->TotalFrame, 12);
    EXPECT_FALSE(native->AnimationMetadatas[0]->Loop);
    EXPECT_FLOAT_EQ(native->AnimationMetadatas[0]->FrameStep, 0.1f);
    // Called before the list is read, so the check covers the renderer that the component ends up
    // using.
    native->ResolveRenderers();
    EXPECT_EQ(native->Renderers.at(0).get(), t->Find("Native")->GetComponent<engine::SkinnedMeshRenderer>());

    auto* springs = root->GetComponent<SpringManager>();
    EXPECT_EQ(springs->Softness, 0.5f);
    EXPECT_EQ(springs->StiffnessForce, 3.0f);
    EXPECT_EQ(springs->DragForce, 4.0f);
    EXPECT_FALSE(springs->FollowAnimation);
    // Both curves are sampled exactly on a key, so the expected values do not depend on how the
    // curve interpolates: the key at time 1 holds 3, and the single drag key holds 5.
    EXPECT_EQ(springs->StiffnessCurve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(springs->DragCurve.Evaluate(0.0f), 5.0f);
    auto* bone = t->Find("Bone")->GetComponent<SpringBone>();
    ASSERT_EQ(springs->bones().size(), 1u);
    // Compared by address: the path "Bone" must lead to the bone below this root, not to one in
    // the template or in another instance.
    EXPECT_EQ(springs->bones()[0].get(), bone);
    ASSERT_EQ(springs->colliders().size(), 1u);
    EXPECT_EQ(springs->colliders()[0].get(), t->Find("Col")->GetComponent<SpringCollider>());
    EXPECT_EQ(bone->ColliderCullMask, 5);
    // Reference paths start at the object holding the component, so "Tip" in the template is found
    // as Bone/Tip from the root.
    EXPECT_EQ(bone->child(), t->Find("Bone/Tip")->GetComponent<SpringBone>());
    EXPECT_EQ(bone->Radius, 0.2f);
    EXPECT_EQ(bone->RadiusScale, 2.0f);
    // The template writes this vector as an object with x, y and z, while the attach positions use
    // arrays; both forms have to be read.
    EXPECT_EQ(bone->SpringForce, Vector3(1, 2, 3));
    EXPECT_TRUE(bone->IsUseSelfSettings);
    EXPECT_EQ(bone->StiffnessForce, 0.3f);
    EXPECT_EQ(bone->DragForce, 0.7f);
    auto* col = t->Find("Col")->GetComponent<SpringCollider>();
    EXPECT_EQ(col->Layer, 3);
    EXPECT_EQ(col->Radius, 0.25f);
    EXPECT_EQ(col->Offset, 0.1f);
    EXPECT_EQ(col->Count, 2);
    EXPECT_EQ(col->ColliderDis, 0.4f);
    // The button named by the template answers the test animator's event.
    int toggles = 0;
    // The handler captures a local by reference, so it has to be removed before this function
    // returns. Otherwise the second model's click would call into a dead stack frame.
    const int id = EventManager::I().Add("Test_Play_Animator", [&](const std::any&) { ++toggles; });
    Tick(1);
    // When the copy is checked, the first instance is still alive. A copy whose btnPlay pointed at
    // the first instance's button would leave this click unanswered, and the count would be 0.
    t->Find("Button")->GetComponent<engine::ui::Button>()->onClick().Invoke();
    EventManager::I().Del("Test_Play_Animator", id);
    EXPECT_EQ(toggles, 1);
  }
};

}  // namespace

// Checks the path from prefab text to instance to copy, then compares instance and copy by address
// to show that references and inline records are not shared.
TEST_F(AnimationFieldsTest, APrefabCarriesEveryFieldAndACopyPointsIntoItself) {
  engine::Prefab* prefab = engine::Prefab::Parse(kModelPrefab, "Knight");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  engine::GameObject* first = prefab->Instantiate();
  {
    SCOPED_TRACE("prefab instance");
    ExpectModel(first);
  }
  // The source has already been checked and has played a frame, so this copies a used object
  // rather than a fresh one.
  engine::GameObject* copy = engine::GameObject::Instantiate(first);
  {
    SCOPED_TRACE("copy of the instance");
    ExpectModel(copy);
  }
  // ExpectModel has shown that each player points at its own Body; this states directly that the
  // two back ends differ.
  EXPECT_NE(copy->GetComponent<AnimationPlayer>()->AnimationRenderer.get(),
            first->GetComponent<AnimationPlayer>()->AnimationRenderer.get());
  // Data given inline is written inline again: the copy's records are its own, equal ones.
  EXPECT_NE(copy->transform()->Find("Body")->GetComponent<MeshAnimationRenderer>()->AnimationMetadatas[0],
            first->transform()->Find("Body")->GetComponent<MeshAnimationRenderer>()->AnimationMetadatas[0]);
}

namespace {

// Packs a model whose clips, bounds and attach points are separate data assets, loads it through
// MobileLoader and lets scripts drive it. The order in SetUp matters: assets are added, then
// packed, and after that the loader is initialised.
class PackagedModelTest : public contenttest::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The same step as the 0.02 s that the test passes to Tick.
    engine::Time::set_fixedDeltaTime(0.02f);
    animtest::MakeCamera();
    // Makes a triangle whose first vertex carries the frame number as its y value. Reading
    // vertices()[0] of the shown mesh thus tells which frame is on screen: tri(2) starts with (0,
    // 2, 0).
    auto tri = [](int y) {
      return R"({"vertices": [[0, )" + std::to_string(y) + R"(, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]})";
    };
    // Assets are added under mixed-case paths, while the references inside them use the lower-case
    // form with the "assets/" prefix. A new asset has to follow both spellings to be found.
    builder_->Asset("Res/Knight/Body_0.mesh", tri(0)).Asset("Res/Knight/Body_1.mesh", tri(1))
        .Asset("Res/Knight/Body_2.mesh", tri(2))
        .Asset("Res/Knight/Body.mat", R"({"shader": "Unlit/Color"})")
        .Asset("Res/Knight/Clips.asset", R"({"type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationMetadatas",
             "value": {"AnimationMetadatas": [
               {"AnimationName": "Idle", "TotalFrame": 2, "BakedMeshs": [{"NodeName": "Body",
                 "BakedMeshs": ["assets/res/knight/body_0.mesh", "assets/res/knight/body_1.mesh"]}]},
               {"AnimationName": "Attack", "TotalFrame": 3, "Loop": false, "BakedMeshs": [{"NodeName": "Body",
                 "BakedMeshs": ["assets/res/knight/body_0.mesh", "assets/res/knight/body_1.mesh", "assets/res/knight/body_2.mesh"]}]}]}})")
        .Asset("Res/Knight/Bounds.asset", R"({"type": "Vorkelgame.Animation.Runtime.AnimationBoundsManifest",
             "value": {"AnimationBoundsMetadatas": [{"AnimationName": "Attack", "ModelBounds": {"center": [0, 1, 0], "size": [1, 2, 3]}}]}})")
        .Asset("Res/Knight/Attach.asset", R"({"type": "Vorkelgame.Animation.Runtime.AttachManifest",
             "value": {"AttachMetadatas": [{"AttachAlias": {"AliasName": "weapon", "Name": "Hand"},
               "AnimationMetadatas": [{"AnimationName": "Attack", "Positions": [[0, 0, 0], [0, 1, 0], [0, 2, 0]]}]}]}})")
        .Asset("Prefabs/Knight.prefab", R"({"format": 1, "root": {"name": "Knight", "components": [
             {"type": "Vorkelgame.Animation.Runtime.AnimationPlayer", "fields": {
               "Identity": "packaged-knight", "AnimationType": 0,
               "AnimationAlias": [{"AliasName": "idle", "Name": "Idle"}, {"AliasName": "attack", "Name": "Attack"}],
               "AttachManifest": {"asset": "assets/res/knight/attach.asset"},
               "AnimationBoundsManifest": {"asset": "assets/res/knight/bounds.asset"},
               "AnimationRenderer": {"path": "Body", "type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer"}}}],
             "children": [{"name": "Body", "components": [
               {"type": "engine.MeshFilter", "fields": {"sharedMesh": {"asset": "assets/res/knight/body_0.mesh"}}},
               {"type": "engine.MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/res/knight/body.mat"}]}},
               {"type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer", "fields": {
                 "Renderers": [{"path": ".", "type": "engine.MeshRenderer"}],
                 "AnimationMetadatas": {"asset": "assets/res/knight/clips.asset"}}}]}]}})")
        .Depends("Prefabs/Knight.prefab", {"Res/Knight/Clips.asset"});
    // Comes after the last asset has been added, since the package is built from what the builder
    // holds at this point.
    Pack();
    loader_ = engine::GameObject::Create("Launcher")->AddComponent<MobileLoader>();
    loader_->Initialize();
    RegisterEngineLua(state_);
    RegisterAnimationLua(state_);
  }
  void TearDown() override {
    // Closed before the base class tears the engine down, because script globals such as knight
    // and P still refer to engine objects.
    state_.Close();
    ContentTest::TearDown();
  }
  // Not owned here: the component belongs to the Launcher object.
  MobileLoader* loader_ = nullptr;
  lua::LuaState state_;
};

}  // namespace

TEST_F(PackagedModelTest, APrefabModelFromThePackagePlaysAClipAndItsEndReachesTheScript) {
  // The loader returns a general object pointer, so the cast gives null both for a failed load and
  // for an asset of another type; the log dump helps tell the two apart.
  auto* knight = dynamic_cast<engine::GameObject*>(loader_->LoadAssetSync("Prefabs/Knight.prefab", AssetType::Any(), true));
  ASSERT_NE(knight, nullptr) << log_->Dump();
  auto* body = knight->transform()->Find("Body");
  auto* filter = body->GetComponent<engine::MeshFilter>();
  Tick(1, 0.02f);
  state_.GetTable("_G").Set("knight", knight);
  // RunError gives an empty string when the chunk ran without an error. The callback counts the
  // ends of the clip and returns true, and GetBounds without a name takes the clip being played,
  // whose size is (1, 2, 3).
  ASSERT_EQ(luatest::RunError(state_, R"(
    P = knight:GetComponent("Vorkelgame.Animation.Runtime.AnimationPlayer")
    ended, frames = 0, P:GetFrameCount("attack")
    P:Play("attack", false, false, function(t) ended = ended + 1; t.frame = P.CurrentFrame; return true end, {})
    size = P:GetBounds().size
  )"), "");
  EXPECT_EQ(luatest::Eval(state_, "frames"), "3");
  EXPECT_EQ(luatest::Eval(state_, "size.z"), "3");
  // Play shows the first frame at once: no tick has run since, and the mesh is already the one
  // with y = 0.
  EXPECT_EQ(filter->sharedMesh()->vertices()[0], Vector3(0, 0, 0));
  Tick(4, 0.02f);  // 0.08 s: two steps of 1/30 s, the last frame
  EXPECT_EQ(filter->sharedMesh()->vertices()[0], Vector3(0, 2, 0));  // the package's baked mesh of frame 2
  EXPECT_EQ(luatest::Eval(state_, "ended"), "1") << log_->Dump();
  // Another 0.1 s would be enough for three more steps of 1/30 s, so a clip that wrongly looped
  // would have ended again by now.
  Tick(5, 0.02f);
  EXPECT_EQ(luatest::Eval(state_, "ended"), "1");  // a non-loop clip ends once
  auto* player = knight->GetComponent<AnimationPlayer>();
  // The attach position has followed the clip to its last frame, where the manifest places the
  // weapon at (0, 2, 0).
  EXPECT_EQ(std::get<0>(player->GetAttachPosition("weapon")), Vector3(0, 2, 0));

  // A copy names the same data assets: it shares their records.
  engine::GameObject* copy = engine::GameObject::Instantiate(knight);
  auto* copyBody = copy->transform()->Find("Body")->GetComponent<MeshAnimationRenderer>();
  // Compares the record pointers themselves, the opposite of the inline case in
  // APrefabCarriesEveryFieldAndACopyPointsIntoItself. Index 1 is the "Attack" clip.
  EXPECT_EQ(copyBody->AnimationMetadatas.at(1), body->GetComponent<MeshAnimationRenderer>()->AnimationMetadatas.at(1));
  auto* copyPlayer = copy->GetComponent<AnimationPlayer>();
  // The clip is named because the copy has not been told to play anything yet.
  EXPECT_EQ(copyPlayer->GetBounds("attack").size(), Vector3(1, 2, 3));
  // The original rests on frame 2, so a y of 1 in the next two checks shows that the copy keeps
  // its own playback position, although the clip data is shared.
  copyPlayer->PlayFrame("attack", 1);
  EXPECT_EQ(copy->transform()->Find("Body")->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices()[0], Vector3(0, 1, 0));
  EXPECT_EQ(std::get<0>(copyPlayer->GetAttachPosition("weapon")), Vector3(0, 1, 0));
}
