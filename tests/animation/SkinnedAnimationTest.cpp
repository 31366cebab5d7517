// The GPU-skinned and native back ends: render queues and instancing by device, frame slots in the
// renderers' override blocks, native plays through the animator and attach nodes on bones.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Checks how the GPU-skinned and native renderers turn a player's request into engine state. On
// the GPU path a frame becomes a slot number in each renderer's property block, while models of
// one identity share a material and its render queue. On the native path the player hands the clip
// to the Animator, which keeps the time itself. The device profile and the managers are
// process-wide, so a test that changes the profile must reset the cached managers before building
// models, and teardown puts the profile back.
class SkinnedAnimationTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_fixedDeltaTime(0.02f);
    // Clears what earlier tests left in the manager, so queue numbers and the instancing choice
    // start afresh.
    GPUSkinnedAnimationManager::ResetInstancing();
    GPUSkinnedAnimationManager::Destroy();
    animtest::MakeCamera();
  }
  void TearDown() override {
    // The profile goes back first, so nothing decided after the reset is based on a test's made-up
    // device.
    engine::DeviceProfile::Reset();
    GPUSkinnedAnimationManager::ResetInstancing();
    EngineTest::TearDown();
  }
  static std::shared_ptr<GPUSkinnedAnimationMetadatas> GpuClips() {
    auto all = std::make_shared<GPUSkinnedAnimationMetadatas>();
    auto run = std::make_shared<GPUSkinnedAnimationMetadata>();
    run->AnimationName = "Run";
    run->TotalFrame = 10;
    // The clip owns slots 120 to 129: a slot is StartIndex plus the frame, with frames 0 to 9.
    run->StartIndex = 120;
    all->Metadatas = {run};
    return all;
  }
  animtest::Model<GPUSkinnedAnimationRenderer> Gpu(const std::string& name, const std::string& identity) {
    auto m = animtest::MakeModel<GPUSkinnedAnimationRenderer>(name, identity, {{"run", "Run"}});
    // The clips must be in place before activation, which wakes the player and starts its first
    // alias.
    m.renderer->AnimationMetadatas = GpuClips();
    m.root->SetActive(true);
    return m;
  }
};

}  // namespace

TEST_F(SkinnedAnimationTest, RenderQueuesByDevice) {
  struct Row {
    const char* version;
    std::vector<std::string> identities;
    std::vector<int> queues;
    bool instancing;
  };
  // Without instancing all models stay on queue 2000. With it each new identity takes the next
  // queue from 2100 up: both orcs share 2100 and the elf gets 2101.
  const std::vector<Row> rows = {
      {"OpenGL ES 3.0", {"orc", "orc", "elf"}, {2000, 2000, 2000}, false},
      {"OpenGL ES 3.2", {"orc", "orc", "elf"}, {2100, 2100, 2101}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    engine::DeviceProfile p;
    p.graphicsDeviceVersion = row.version;
    engine::DeviceProfile::Set(p);
    // Reset after the new profile is set, so the choice is made for this row's device and the
    // queues count from 2100 again.
    GPUSkinnedAnimationManager::ResetInstancing();
    GPUSkinnedAnimationManager::Destroy();
    for (size_t i = 0; i < row.identities.size(); ++i) {
      // Models of the previous row are still alive, so the version is added to the identity to
      // keep the rows from sharing anything.
      auto m = Gpu("M" + std::to_string(i), row.identities[i] + row.version);
      EXPECT_EQ(m.mesh->sharedMaterial()->renderQueue(), row.queues[i]);
      EXPECT_EQ(m.mesh->sharedMaterial()->enableInstancing(), row.instancing);
    }
  }
}

TEST_F(SkinnedAnimationTest, FrameSlotsGoIntoEachRenderersBlock) {
  auto m = Gpu("Orc", "gpu-slots");
  engine::Material* shared = m.mesh->sharedMaterial();
  // Frame 5 lands in slot 120 + 5 = 125.
  m.player->PlayFrame("run", 5);
  engine::MaterialPropertyBlock block;
  m.mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetFloat("_FrameIndex"), 125.0f);
  EXPECT_EQ(m.renderer->CurrentAnimationframe, 125);
  EXPECT_FALSE(shared->HasProperty("_FrameIndex"));  // the shared material stays untouched
  ASSERT_NE(m.renderer->GetCurrentAnimationMetadata(), nullptr);
  EXPECT_EQ(m.renderer->GetCurrentAnimationMetadata()->AnimationName, "Run");
  // Frame 12 is held at the last frame, 9, which gives slot 120 + 9 = 129.
  m.player->PlayFrame("run", 12);  // past the end: the last frame
  m.mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetFloat("_FrameIndex"), 129.0f);
  // A non-shared colour keeps the frame slot of the block.
  m.player->SetColor("_Color", engine::Color::red(), false);
  // The block is a local that holds what was last read, so it is fetched again after each change.
  m.mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetFloat("_FrameIndex"), 129.0f);
  EXPECT_EQ(block.GetColor("_Color"), engine::Color::red());
  m.player->SetTexture("_MainTex", nullptr, false);
  EXPECT_TRUE(log_->Contains("Orc 动画纹理为空!!"));
}

TEST_F(SkinnedAnimationTest, NativePlaysThroughTheAnimatorAndAttachesToBones) {
  auto clip = engine::AnimationClip::Create("Run", 1.0f, true);
  auto* controller = engine::RuntimeAnimatorController::Create("ctl");
  // State names match the clip names in the metadata, since an alias leads to the clip name and
  // that name selects the state: "run" to "Run" to the Run state.
  controller->AddState("Stand", engine::AnimationClip::Create("Stand", 1.0f, true));
  controller->AddState("Run", clip);

  engine::GameObject* root = engine::GameObject::Create("Hero");
  root->SetActive(false);
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  engine::GameObject* bip = engine::GameObject::Create("Bip");
  bip->transform()->SetParent(body->transform(), false);
  hand->transform()->SetParent(bip->transform(), false);
  auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
  auto* animator = body->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);
  auto* native = body->AddComponent<NativeAnimationRenderer>();
  native->Renderers = {engine::Ref<engine::Renderer>(skinned)};
  auto stand = animtest::Clip("Stand", 30);
  auto run = animtest::Clip("Run", 30);
  native->AnimationMetadatas = {stand, run};
  auto* player = root->AddComponent<AnimationPlayer>();
  player->Identity = "native";
  player->AnimationType = EAnimationType::NativeSkinnedAnimation;
  player->AnimationAlias = {{"stand", "Stand"}, {"run", "Run"}};
  player->AnimationRenderer = engine::Ref<AnimationRendererBase>(native);
  auto weapon = std::make_shared<AttachMetadata>();
  // The pair is the attach name and a bone path. The path starts below Body, the object with the
  // renderer, and not at the root Hero.
  weapon->AttachAlias = {"Weapon", "Bip/Hand"};
  auto attach = std::make_shared<AttachManifest>();
  attach->AttachMetadatas = std::vector<std::shared_ptr<AttachMetadata>>{weapon};
  player->attachManifest = attach;
  root->SetActive(true);
  // The skinned renderer was given no material. That is logged, yet the model still wakes and
  // plays.
  EXPECT_TRUE(log_->Contains("Body : Hero 材质球为空!!"));

  // Waking plays the first alias, so Stand runs without a Play call.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Stand");
  player->Play("run");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
  Tick(5, 0.1f);
  const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_GT(t, 0.0f);
  EXPECT_EQ(player->CurrentFrame, 0);  // the player never steps a native model
  // Speed 0 has to reach the animator itself, since it keeps the time: after another half second
  // the time is exactly t.
  player->SetPlaySpeed(0);
  Tick(5, 0.1f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);

  // The attach node is the bone; attached objects follow it.
  const auto* node = player->getAttachNode("Weapon");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Node.get(), hand->transform());
  auto* sword = engine::GameObject::Create("Sword");
  player->Attach("Weapon", sword);
  // The bone moves after the sword is attached, so equal positions prove that it follows and was
  // not just placed once.
  hand->transform()->set_localPosition({0, 2, 0});
  EXPECT_EQ(sword->transform()->position(), hand->transform()->position());

  auto* bare = engine::GameObject::Create("Bare");
  auto* lone = engine::GameObject::Create("Lone");
  // The log names the parent, "Bare", and Init returns false when there is no Animator.
  lone->transform()->SetParent(bare->transform(), false);
  EXPECT_FALSE(lone->AddComponent<NativeAnimationRenderer>()->Init("bare", 1));
  EXPECT_TRUE(log_->Contains("Bare Animator 组件为空!"));
}

TEST_F(SkinnedAnimationTest, InstancingSupportCopiesAndMaterialContainers) {
  engine::DeviceProfile p;
  p.supportsInstancing = false;
  engine::DeviceProfile::Set(p);
  // Drops any earlier instance, so the next one asks the profile set just above.
  AnimationUtil::Destroy();
  EXPECT_FALSE(AnimationUtil::Instance().SupportGPUInstancing());
  EXPECT_FALSE(AnimationUtil::Instance().SupportGPUInstancing());
  EXPECT_EQ(log_->Count("硬件不支持GPUInstancing"), 1);  // asked once, then cached
  // The cached "no" must not reach later tests.
  AnimationUtil::Destroy();

  auto& mgr = GPUSkinnedAnimationManager::Instance();
  // A null source gives null back and a log line, with no copy made.
  EXPECT_EQ(mgr.getMaterial(nullptr), nullptr);
  EXPECT_TRUE(log_->Contains("GPUSkinnedAnimationManager.getMaterial 源材质球为空!"));
  mgr.enableInstancing(nullptr, true);
  EXPECT_TRUE(log_->Contains("GPUSkinnedAnimationManager.enableInstancing 材质球为空!!"));
  engine::Material* origin = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  origin->set_enableInstancing(true);
  origin->set_color(engine::Color::red());
  // The copy takes over the origin's colour but not its instancing flag, which starts off even
  // though the origin has it on.
  engine::Material* copy = mgr.getMaterial(origin);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->enableInstancing());
  EXPECT_EQ(copy->color(), engine::Color::red());
  MaterialContainer c;
  c.OriginMat = engine::Ref<engine::Material>(origin);
  c.Mat = engine::Ref<engine::Material>(copy);
  // A reference of its own, so the check sees the material's destruction whatever Release does to
  // c.Mat.
  engine::Ref<engine::Material> watch(copy);
  c.Reference();
  // One Reference and one Release bring the count back to zero, which ends the copy.
  c.Release();
  EXPECT_FALSE(watch);  // cleared at zero: the copy is destroyed at once
}
