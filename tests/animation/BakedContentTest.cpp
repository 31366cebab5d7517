// Baked animation content packed by valcor-pack: mesh files, clip records and bounds as typed data
// assets, a float animation texture, loaded into the back ends.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "animation/AnimationContent.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "engine/anim/Animator.h"
#include <cmath>
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleFormat.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/Skinning.h"
#include "engine/render/Texture2D.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Packs a small model into an asset bundle under the test's temporary folder, loads it back and
// plays it through three animation back ends. Each test calls PackModel, turns the loaded assets
// into meshes, clip records, bounds or a texture, and fills in a player on an inactive root.
// Activating the root comes after that, and then a frame or clip is played. The checks compare
// vertex positions worked out by hand from the packed numbers, so a change to the packed data must
// be matched in the expected values.
class BakedContentTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before a bundle is loaded, because the packed .mesh entries need a loader for
    // their kind.
    engine::RegisterMeshAssetKind();
    animtest::MakeCamera();
  }
  void TearDown() override {
    // The kind table is reached through a static call and is not owned by the fixture, so the
    // entry is cleared here to keep it from carrying over into later tests.
    engine::AssetBundle::RegisterKind(engine::bundle::kind::Mesh, nullptr);
    EngineTest::TearDown();
  }
  // Only the height of the first vertex varies, so vertices()[0].y tells which of the three baked
  // meshes is showing: Tri(2) starts at (0, 2, 0).
  static std::string Tri(float y) {
    return R"({"vertices": [[0, )" + std::to_string(y) + R"(, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]})";
  }
  // Writes the sources to "content", packs them to "out" and loads the bundle of the res/knight
  // folder. Callers must check the result for null before using it.
  engine::AssetBundle* PackModel() {
    testsupport::BundleBuilder b(temp_->path() / "content");
    // Each boneWeights row holds four bone indices, then their four weights; the third vertex is
    // split evenly between bones 0 and 1. The second bind pose moves y by -1, undoing a bone that
    // rests at (0, 1, 0). The texture stores a bone matrix as three row texels, so two bones fill
    // the width of 6 and each of the two rows is one frame. Clip records refer to meshes by
    // lower-case path with an "assets/" prefix.
    b.Asset("Res/Knight/Body_0.mesh", Tri(0))
        .Asset("Res/Knight/Body_1.mesh", Tri(1))
        .Asset("Res/Knight/Body_2.mesh", Tri(2))
        .Asset("Res/Knight/Skin.mesh", R"({"vertices": [[0, 0, 0], [0, 1, 0], [0, 2, 0]], "triangles": [0, 1, 2],
             "boneWeights": [[0, 0, 0, 0, 1, 0, 0, 0], [1, 0, 0, 0, 1, 0, 0, 0], [0, 1, 0, 0, 0.5, 0.5, 0, 0]],
             "bindposes": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-1,0,1]]})")
        .Asset("Res/Knight/Clips.asset", R"({"type": "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationMetadatas",
             "value": {"AnimationMetadatas": [{"AnimationName": "Run", "TotalFrame": 3, "Loop": true,
               "BakedMeshs": [{"NodeName": "Body", "BakedMeshs": ["assets/res/knight/body_0.mesh",
                 "assets/res/knight/body_1.mesh", "assets/res/knight/body_2.mesh"]}]}]}})")
        .Asset("Res/Knight/Bounds.asset", R"({"type": "Vorkelgame.Animation.Runtime.AnimationBoundsManifest",
             "value": {"AnimationBoundsMetadatas": [{"AnimationName": "Run", "ModelBounds": {"center": [0, 1, 0], "size": [1, 2, 3]}}]}})")
        .Asset("Res/Knight/Texture.asset", R"({"type": "Vorkelgame.Animation.Runtime.AnimationTexture",
             "value": {"width": 6, "height": 2, "pixels": [
               [1,0,0,0],[0,1,0,0],[0,0,1,0], [1,0,0,0],[0,1,0,0],[0,0,1,0],
               [1,0,0,0],[0,1,0,0],[0,0,1,2], [0,-1,0,1],[1,0,0,1],[0,0,1,0]]}})")
        .Asset("Res/Knight/Gpu.asset", R"({"type": "Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationMetadatas",
             "value": {"AnimationTexture": "assets/res/knight/texture.asset", "BoneCount": 2,
               "Metadatas": [{"AnimationName": "Bend", "TotalFrame": 2, "StartIndex": 0}]}})");
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(b.Pack(temp_->path() / "out").ok);
    return engine::AssetBundle::LoadFromFile(
        testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "res/knight.gamepak.bytes").string());
  }
};

}  // namespace

TEST_F(BakedContentTest, APackedModelPlaysItsBakedMeshes) {
  engine::AssetBundle* bundle = PackModel();
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  // Resolves the mesh paths inside the clip records against the same bundle.
  AssetLookup lookup = [bundle](const std::string& path) { return bundle->LoadAsset(path); };
  auto* clips = bundle->LoadAsset<engine::DataAsset>("Clips");
  auto records = AnimationContent::MeshClips(clips, lookup);
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0]->BakedMeshs[0].BakedMeshs.size(), 3u);
  EXPECT_EQ(records[0]->BakedMeshs[0].BakedMeshs[2]->vertices()[0], engine::Vector3(0, 2, 0));

  engine::GameObject* root = engine::GameObject::Create("Knight");
  // Stays inactive until the identity, aliases, renderer and records are set, because the player
  // and back end read them when they are set up.
  root->SetActive(false);
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  auto* filter = body->AddComponent<engine::MeshFilter>();
  auto* mr = body->AddComponent<engine::MeshRenderer>();
  mr->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
  auto* renderer = body->AddComponent<MeshAnimationRenderer>();
  renderer->Renderers = {engine::Ref<engine::Renderer>(mr)};
  renderer->AnimationMetadatas = records;
  auto* player = root->AddComponent<AnimationPlayer>();
  player->Identity = "packed";
  player->AnimationType = EAnimationType::MeshAnimation;
  // The alias "run" is what callers pass; "Run" is the name that must match the clip record and
  // the bounds entry.
  player->AnimationAlias = {{"run", "Run"}};
  player->AnimationRenderer = engine::Ref<AnimationRendererBase>(renderer);
  player->animationBoundsManifest = AnimationContent::Bounds(bundle->LoadAsset<engine::DataAsset>("Bounds"));
  root->SetActive(true);
  EXPECT_EQ(player->GetFrameCount("run"), 3);
  // Play has not been called yet, and the overload without an alias still gives the box of "Run".
  EXPECT_EQ(player->GetBounds().size(), engine::Vector3(1, 2, 3));
  player->PlayFrame("run", 3);  // at TotalFrame: the last meshes
  EXPECT_EQ(filter->sharedMesh()->vertices()[0], engine::Vector3(0, 2, 0));
  EXPECT_TRUE(log_->Contains("Body frame : 3 out of Run length : 3")) << log_->Dump();
  // A data asset of another type yields an empty list instead of records.
  EXPECT_EQ(AnimationContent::MeshClips(bundle->LoadAsset<engine::DataAsset>("Bounds"), lookup).size(), 0u);
}

TEST_F(BakedContentTest, GpuSkinnedVerticesFromThePackedAnimationTexture) {
  engine::AssetBundle* bundle = PackModel();
  ASSERT_NE(bundle, nullptr);
  auto* texAsset = bundle->LoadAsset<engine::DataAsset>("Texture");
  engine::Texture2D* tex = AnimationContent::Texture(texAsset);
  ASSERT_NE(tex, nullptr);
  // Hands back the texture already built above for its path, since the bundle holds that entry as
  // a data asset. Other paths go to the bundle.
  AssetLookup lookup = [&](const std::string& path) -> engine::Object* {
    if (path == "assets/res/knight/texture.asset") return tex;
    return bundle->LoadAsset(path);
  };
  auto gpu = AnimationContent::GpuClips(bundle->LoadAsset<engine::DataAsset>("Gpu"), lookup);
  ASSERT_NE(gpu, nullptr);
  EXPECT_EQ(gpu->AnimationTexture.get(), tex);

  auto m = animtest::MakeModel<GPUSkinnedAnimationRenderer>("Unit", "packed-gpu", {{"bend", "Bend"}});
  // Replaces the quad that MakeModel put on the filter with the weighted three-vertex mesh.
  m.mesh->GetComponent<engine::MeshFilter>()->set_sharedMesh(bundle->LoadAsset<engine::Mesh>("Skin"));
  m.mesh->sharedMaterial()->SetTexture("_AnimationTex", gpu->AnimationTexture.get());
  // Two bones times three texels each; it must agree with the packed texture, or frame 1 would be
  // read from the wrong texels.
  m.mesh->sharedMaterial()->SetFloat("_NumPixelsPerFrame", 6.0f);
  m.renderer->AnimationMetadatas = gpu;
  m.root->SetActive(true);
  // Frame 1: bone 0 moved by (0, 0, 2); bone 1 turned 90 degrees about z around (0, 1, 0).
  m.player->PlayFrame("bend", 1);
  // No tick runs after PlayFrame, so this also checks that the frame takes effect at once.
  const auto v = engine::GpuSkinning::WorldVertices(*m.mesh);
  ASSERT_EQ(v.size(), 3u);
  // The third vertex starts at (0, 2, 0). Bone 0 takes it to (0, 2, 2) and bone 1 to (-1, 1, 0);
  // half of each gives (-0.5, 1.5, 1).
  const std::vector<engine::Vector3> want = {{0, 0, 2}, {0, 1, 0}, {-0.5f, 1.5f, 1}};
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(engine::Vector3::Distance(v[i], want[i]), 1e-5f) << i;
  // Both matrices of frame 0 are the identity, so the vertex returns to its place in the mesh.
  m.player->PlayFrame("bend", 0);
  EXPECT_LT(engine::Vector3::Distance(engine::GpuSkinning::WorldVertices(*m.mesh)[2], {0, 2, 0}), 1e-5f);
}

// Here the bundle supplies just the skinned mesh; the motion comes from a clip built in code,
// which turns the arm's transform, and the skin is computed from the live bones.
TEST_F(BakedContentTest, TwoBoneNativeModelSkinnedByTheAnimatorsClip) {
  engine::AssetBundle* bundle = PackModel();
  ASSERT_NE(bundle, nullptr);
  auto* clip = engine::AnimationClip::Create("Bend", 1.0f, false);
  // The path starts below the object that holds the Animator, so it leaves out "Model".
  clip->SetRotationKeys("Hips/Arm", {{0.0f, engine::Quaternion::identity()}, {1.0f, engine::Quaternion::Euler(0, 0, 90)}});
  auto* ctrl = engine::RuntimeAnimatorController::Create("c");
  ctrl->AddState("Idle", engine::AnimationClip::Create("Idle", 1.0f, true));
  ctrl->AddState("Bend", clip);

  engine::GameObject* root = engine::GameObject::Create("Hero");
  root->SetActive(false);
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(root->transform(), false);
  engine::GameObject* hips = engine::GameObject::Create("Hips");
  hips->transform()->SetParent(model->transform(), false);
  engine::GameObject* arm = engine::GameObject::Create("Arm");
  arm->transform()->SetParent(hips->transform(), false);
  // Matches the -1 in the second bind pose, so the unturned arm leaves the mesh undeformed.
  arm->transform()->set_localPosition({0, 1, 0});
  auto* skin = model->AddComponent<engine::SkinnedMeshRenderer>();
  skin->set_sharedMesh(bundle->LoadAsset<engine::Mesh>("Skin"));
  // The order must follow the bone indices and bind poses of the mesh: hips 0, arm 1.
  skin->set_bones({hips->transform(), arm->transform()});
  skin->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
  model->AddComponent<engine::Animator>()->set_runtimeAnimatorController(ctrl);
  auto* native = model->AddComponent<NativeAnimationRenderer>();
  native->Renderers = {engine::Ref<engine::Renderer>(skin)};
  // Thirty frames at the default step of 0.033333 last about one second, like the clips in the
  // controller, and the names match its states.
  native->AnimationMetadatas = {animtest::Clip("Idle", 30), animtest::Clip("Bend", 30)};
  auto* player = root->AddComponent<AnimationPlayer>();
  player->Identity = "native-skin";
  player->AnimationType = EAnimationType::NativeSkinnedAnimation;
  player->AnimationAlias = {{"idle", "Idle"}, {"bend", "Bend"}};
  player->AnimationRenderer = engine::Ref<AnimationRendererBase>(native);
  root->SetActive(true);
  player->Play("bend");
  Tick(1, 0.5f);  // 45 degrees
  const float h = std::sqrt(0.5f);
  auto v = skin->SkinnedWorldVertices();
  ASSERT_EQ(v.size(), 3u);
  // The arm alone would carry the vertex to (-h, 1 + h, 0) and the hips leave it at (0, 2, 0); the
  // even blend is (-0.5h, 1.5 + 0.5h, 0).
  EXPECT_LT(engine::Vector3::Distance(v[2], {-0.5f * h, 1.5f + 0.5f * h, 0}), 1e-4f) << engine::ToText(v[2]);
  Tick(1, 0.5f);  // 90 degrees, the clip's end
  v = skin->SkinnedWorldVertices();
  // The first vertex follows the unmoved hips and the second sits on the arm's pivot, so neither
  // moves. The third is the midpoint of (0, 2, 0) and (-1, 1, 0).
  EXPECT_LT(engine::Vector3::Distance(v[0], {0, 0, 0}), 1e-5f);
  EXPECT_LT(engine::Vector3::Distance(v[1], {0, 1, 0}), 1e-5f);
  EXPECT_LT(engine::Vector3::Distance(v[2], {-0.5f, 1.5f, 0}), 1e-5f);
}
