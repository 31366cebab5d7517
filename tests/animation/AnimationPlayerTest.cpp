// The animation player over a recording back end: fixed-step stepping, callbacks, pause, frozen
// frames, visibility, the identity manifests and alias maps, bounds and attach points.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimationTestSupport.h"
#include "animation/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
using animtest::Clip;
using animtest::RecordingRenderer;

namespace {

class AnimationPlayerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_fixedDeltaTime(0.02f);
    animtest::MakeCamera();
  }
  // A visible model of the identity with clips "Run" (30 frames), "Hit" (3) and "Spin" (4).
  animtest::Model<RecordingRenderer> Make(const std::string& identity, const std::string& name = "Knight") {
    auto m = animtest::MakeModel<RecordingRenderer>(name, identity, {{"run", "Run"}, {"hit", "Hit"}, {"spin", "Spin"}});
    m.renderer->clips = {Clip("Run", 30), Clip("Hit", 3), Clip("Spin", 4)};
    m.root->SetActive(true);
    Step();  // the first render pass makes the model visible
    return m;
  }
  void Step(int n = 1) { Tick(n, 0.02f); }
};

}  // namespace

TEST_F(AnimationPlayerTest, SteppingTable) {
  struct Row {
    const char* what;
    const char* alias;
    bool loop, reverse;
    float speed;
    std::vector<int> frames;  // CurrentFrame after each of five fixed steps
  };
  const std::vector<Row> rows = {
      {"speed 1: three advances in five steps", "run", true, false, 1.0f, {0, 1, 1, 2, 3}},
      {"speed 2: one a step, two on the fifth", "run", true, false, 2.0f, {1, 2, 3, 4, 6}},
      {"reverse starts on the last frame", "run", true, true, 1.0f, {29, 28, 28, 27, 26}},
      {"negative speed freezes", "run", true, false, -1.0f, {0, 0, 0, 0, 0}},
      {"speed 0 never advances", "run", true, false, 0.0f, {0, 0, 0, 0, 0}},
      {"non-loop overshoot stops on the last frame", "hit", false, false, 5.0f, {2, 2, 2, 2, 2}},
      {"non-loop reverse stops on the first", "hit", false, true, 5.0f, {0, 0, 0, 0, 0}},
      {"loop wraps past the end", "spin", true, false, 3.5f, {2, 0, 2, 0, 2}},
      {"reverse loop wraps past the first frame to the last", "spin", true, true, 3.5f, {1, 3, 1, 3, 1}},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto m = Make("step" + std::to_string(n++));
    m.player->SetPlaySpeed(row.speed);
    int calls = 0;
    std::vector<int32_t> got;
    m.player->Play(row.alias, row.loop, row.reverse,
                   [&](const std::vector<int32_t>* args) {
                     ++calls;
                     if (args) got = *args;
                     return false;
                   },
                   {7, 8});
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
      Step();
      frames.push_back(m.player->CurrentFrame);
    }
    EXPECT_EQ(frames, row.frames);
    for (int f : m.renderer->frames) EXPECT_TRUE(f >= 0 && f < 30) << f;  // only frames of the clip shown
    if (std::string(row.alias) == "hit") {
      EXPECT_EQ(calls, 1);  // exactly once, with the integers of the play
      EXPECT_EQ(got, (std::vector<int32_t>{7, 8}));
      EXPECT_FALSE(m.player->hasCallback());
    }
    if (std::string(row.alias) == "spin") EXPECT_EQ(calls, 0);  // never lands on the end frame
    if (row.speed < 0) EXPECT_LT(m.player->timer(), 0.0f);
    engine::Object::DestroyImmediate(m.root);  // its callback counts into this row's `calls`
  }
}

TEST_F(AnimationPlayerTest, LoopCallbacksTrueFalseThrowingAndReplacing) {
  auto m = Make("callbacks");
  m.player->SetPlaySpeed(1.7f);  // one frame a step: the loop of "Hit" lands on its end every third step
  int kept = 0;
  m.player->Play("hit", true, false, [&](const std::vector<int32_t>*) { return ++kept, false; });
  Step(6);
  EXPECT_EQ(kept, 2);
  EXPECT_TRUE(m.player->hasCallback());

  int dropped = 0;
  m.player->Play("hit", true, false, [&](const std::vector<int32_t>*) { return ++dropped, true; });
  Step(6);
  EXPECT_EQ(dropped, 1);
  EXPECT_FALSE(m.player->hasCallback());

  int thrown = 0;
  m.player->Play("hit", true, false, [&](const std::vector<int32_t>*) -> bool {
    ++thrown;
    throw std::runtime_error("callback failed");
  });
  Step(6);
  EXPECT_EQ(thrown, 1);  // logged, and counts as true
  EXPECT_FALSE(m.player->hasCallback());
  EXPECT_TRUE(log_->Contains("callback failed"));

  // A callback that starts a new play and returns true drops only itself.
  int second = 0;
  m.player->Play("hit", false, false, [&](const std::vector<int32_t>*) {
    m.player->Play("run", true, false, [&](const std::vector<int32_t>*) { return ++second, true; });
    return true;
  });
  Step(2);
  EXPECT_EQ(m.player->CurrentName, "run");
  EXPECT_TRUE(m.player->hasCallback());
}

TEST_F(AnimationPlayerTest, ACallbackThatDestroysTheModel) {
  auto m = Make("destroyer");
  m.player->SetPlaySpeed(1.7f);
  engine::Ref<engine::GameObject> root(m.root);
  int read = 0;
  m.player->Play("hit", true, false,
                 [&](const std::vector<int32_t>* args) {
                   engine::Object::DestroyImmediate(m.root);
                   read = args->at(0);  // its integers outlive the model
                   return false;
                 },
                 {4});
  Step(2);
  EXPECT_FALSE(root);
  EXPECT_EQ(read, 4);
  Step(2);
  EXPECT_TRUE(AnimationRendererBase::Manifests().count("destroyer") == 0);
}

TEST_F(AnimationPlayerTest, PausePlayFrameAndVisibility) {
  auto m = Make("states");
  m.player->Pause();
  m.player->Play("run");
  Step(4);
  EXPECT_EQ(m.player->CurrentFrame, 0);  // a new play keeps the pause
  EXPECT_TRUE(m.player->paused());
  m.player->Continue();
  Step(2);
  EXPECT_EQ(m.player->CurrentFrame, 1);

  m.player->Play("run", true, false, [](const std::vector<int32_t>*) { return false; });
  m.player->PlayFrame("run", 5);
  EXPECT_EQ(m.player->CurrentFrame, 5);
  EXPECT_EQ(m.renderer->frames.back(), 5);
  EXPECT_FALSE(m.player->hasCallback());
  Step(5);
  EXPECT_EQ(m.player->CurrentFrame, 5);  // frozen until the next play
  m.player->Play("run");
  Step(2);
  EXPECT_EQ(m.player->CurrentFrame, 1);

  // Off screen (forced, then out of the camera's view): no advance and no catching up.
  m.player->SetVisible(false);
  Step(10);
  EXPECT_EQ(m.player->CurrentFrame, 1);
  m.player->SetVisible(true);
  Step();
  EXPECT_EQ(m.player->CurrentFrame, 1);
  Step();
  EXPECT_EQ(m.player->CurrentFrame, 2);
  m.root->transform()->set_position(engine::Vector3(100, 0, 0));
  Step();  // the pass of this frame finds it gone
  const int left = m.player->CurrentFrame;
  Step(10);
  EXPECT_EQ(m.player->CurrentFrame, left);
  EXPECT_FALSE(m.renderer->Visible());
}

TEST_F(AnimationPlayerTest, ManifestsAreSharedPerIdentityAndRebuilt) {
  auto a = Make("shared", "A");
  a.renderer->clips.clear();
  EXPECT_EQ(a.player->GetFrameCount("run"), 30);
  // The second model of the identity has other clips and aliases: it plays the first one's.
  auto b = animtest::MakeModel<RecordingRenderer>("B", "shared", {{"walk", "Walk"}});
  b.renderer->clips = {Clip("Walk", 5), Clip("Run", 12)};
  b.root->SetActive(true);
  EXPECT_EQ(b.player->GetFrameCount("run"), 30);
  EXPECT_EQ(b.player->GetFrameCount("walk"), -1);
  EXPECT_EQ(b.renderer->manifest(), a.renderer->manifest());
  EXPECT_EQ(a.renderer->manifest()->ReferenceCount(), 2);
  auto all = b.renderer->GetAllAnimationMetadata();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->AnimationName, "Run");
  EXPECT_EQ(all[2]->AnimationName, "Spin");

  engine::Object::DestroyImmediate(a.root);
  EXPECT_EQ(AnimationRendererBase::Manifests().count("shared"), 1u);
  engine::Object::DestroyImmediate(b.root);
  EXPECT_EQ(AnimationRendererBase::Manifests().count("shared"), 0u);

  // Rebuilt from the next model's records (first record of a name wins).
  auto c = animtest::MakeModel<RecordingRenderer>("C", "shared", {{"x", "X"}});
  c.renderer->clips = {Clip("Run", 7), Clip("Run", 9)};
  c.root->SetActive(true);
  EXPECT_EQ(c.player->GetFrameCount("run"), 7);  // the alias map of the identity stays the first one's
  log_->Clear();
  EXPECT_EQ(c.player->GetFrameCount("hit"), -1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Body 动画 Hit 未找到!") +
                log_->Count(engine::LogType::Error, "C 动画 Hit 未找到!"),
            1)
      << log_->Dump();
  EXPECT_EQ(c.player->GetFrameCount("nope"), -1);
}

TEST_F(AnimationPlayerTest, SetUpFailuresAndUnknownAliases) {
  auto* go = engine::GameObject::Create("Nameless");
  go->SetActive(false);
  auto* p = go->AddComponent<AnimationPlayer>();
  go->SetActive(true);
  EXPECT_TRUE(log_->Contains("Nameless 标识符为空, 如果是输出GPU动画操作，无视此错误!"));
  p->Play("run");
  EXPECT_TRUE(log_->Contains("Nameless 渲染器为空！"));

  auto* go2 = engine::GameObject::Create("NoRenderer");
  go2->SetActive(false);
  auto* p2 = go2->AddComponent<AnimationPlayer>();
  p2->Identity = "norenderer";
  go2->SetActive(true);
  EXPECT_TRUE(log_->Contains("NoRenderer 渲染器为空!"));
  EXPECT_EQ(p2->GetFrameCount("x"), -1);

  auto m = Make("aliases");
  m.player->Play("run");
  m.player->Play("missing");
  EXPECT_TRUE(log_->Contains("Knight alias missing 未找到！"));
  EXPECT_EQ(m.player->CurrentName, "run");  // nothing of the play changed
  EXPECT_EQ(m.player->GetAllAnimationName(), (std::vector<std::string>{"run", "hit", "spin"}));
}

TEST_F(AnimationPlayerTest, BoundsFallBackToZero) {
  auto m = Make("bounds");
  EXPECT_TRUE(log_->Contains("Knight AnimationBoundsManifest 为空!"));
  EXPECT_EQ(m.player->GetBounds().size(), engine::Vector3::zero());
  EXPECT_TRUE(log_->Contains(" AnimationBoundsManifest 为空!"));
  EXPECT_EQ(m.player->GetBounds("run").size(), engine::Vector3::zero());

  auto manifest = std::make_shared<AnimationBoundsManifest>();
  manifest->AnimationBoundsMetadatas = std::vector<AnimationBoundsMetadata>{
      {"Run", engine::Bounds({0, 1.5f, 0}, {2, 3, 4})}, {"Run", engine::Bounds({0, 0, 0}, {9, 9, 9})}};
  m.player->animationBoundsManifest = manifest;
  m.player->Play("run");
  EXPECT_EQ(m.player->GetBounds().size(), engine::Vector3(2, 3, 4));  // the first entry of a name wins
  EXPECT_EQ(m.player->GetBounds().center, engine::Vector3(0, 1.5f, 0));
  EXPECT_EQ(m.player->GetBounds("hit").size(), engine::Vector3::zero());
  EXPECT_TRUE(log_->Contains("Knight 动画 : Hit 边界信息未找到!"));
  EXPECT_EQ(m.player->GetBounds("nope").size(), engine::Vector3::zero());
  m.player->Play("hit");
  EXPECT_EQ(m.player->GetBounds().size(), engine::Vector3::zero());
}

TEST_F(AnimationPlayerTest, AttachNodesFollowTheirTracks) {
  auto m = animtest::MakeModel<RecordingRenderer>("Knight", "attach", {{"run", "Run"}, {"hit", "Hit"}});
  m.renderer->clips = {Clip("Run", 30), Clip("Hit", 3)};
  auto hand = std::make_shared<AttachMetadata>();
  hand->AttachAlias = {"Hand", "Bip/Hand"};
  AttachAnimationMetadata run{"Run", {}, {}};
  for (int i = 0; i < 30; ++i) run.Positions.push_back(engine::Vector3(static_cast<float>(i), 0, 0));
  AttachAnimationMetadata hitShort{"Hit", {{0, 1, 0}}, {}};  // one entry for three frames
  hand->AnimationMetadatas = std::vector<AttachAnimationMetadata>{run, hitShort};
  auto dup = std::make_shared<AttachMetadata>();
  dup->AttachAlias = {"Hand", "Other"};
  dup->AnimationMetadatas = std::vector<AttachAnimationMetadata>{{"Run", {}, {}}};  // neither positions nor rotations
  auto manifest = std::make_shared<AttachManifest>();
  manifest->AttachMetadatas = std::vector<std::shared_ptr<AttachMetadata>>{hand, dup};
  m.player->attachManifest = manifest;
  m.root->SetActive(true);
  Step();
  ASSERT_EQ(m.player->attachCount(), 1u);  // the second "Hand" is skipped
  EXPECT_TRUE(log_->Contains("Hand 位置数据不匹配!"));
  EXPECT_EQ(manifest->AttachMetadataDict->size(), 1u);  // the first entry of an alias wins
  const auto* node = m.player->getAttachNode("Hand");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Node->parent(), m.renderer->transform());  // made under the renderer
  EXPECT_EQ(node->Node->gameObject()->name(), "Hand");

  m.player->Play("run");
  Step(5);
  EXPECT_EQ(m.player->CurrentFrame, 3);
  EXPECT_EQ(node->Node->localPosition(), engine::Vector3(3, 0, 0));
  m.player->PlayFrame("run", 40);  // past the end: the last frame of the track
  EXPECT_EQ(node->Node->localPosition(), engine::Vector3(29, 0, 0));
  m.player->Play("run");
  Step(5);

  auto* sword = engine::GameObject::Create("Sword");
  m.player->Attach("Hand", sword);
  EXPECT_EQ(sword->transform()->parent(), node->Node.get());
  auto [pos, rot] = m.player->GetAttachPosition("Hand");
  EXPECT_EQ(pos, node->Node->position());
  auto [none, noRot] = m.player->GetAttachPosition("Foot");
  EXPECT_EQ(none, engine::Vector3::zero());
  EXPECT_TRUE(log_->Contains("Knight 挂载点 Foot 未找到!"));
  m.player->Detach("Hand", sword);
  EXPECT_EQ(sword->transform()->parent(), nullptr);

  // A short track leaves the node in place for the frames it lacks; PlayFrame past the end
  // shows the last frame.
  m.player->SetPlaySpeed(2.0f);
  m.player->Play("hit");
  EXPECT_EQ(node->Node->localPosition(), engine::Vector3(0, 1, 0));
  Step(2);
  EXPECT_EQ(m.player->CurrentFrame, 2);
  EXPECT_EQ(node->Node->localPosition(), engine::Vector3(0, 1, 0));
}

TEST_F(AnimationPlayerTest, DefaultSettersAndVisibilityOverEveryRenderer) {
  auto a = Make("setters", "A");
  auto b = Make("setters", "B");
  engine::Material* shared = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  shared->set_color(engine::Color::white());
  a.mesh->set_sharedMaterial(shared);
  b.mesh->set_sharedMaterial(shared);
  a.player->SetColor("_Color", engine::Color::red(), false);
  engine::MaterialPropertyBlock block;
  a.mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), engine::Color::red());
  EXPECT_FALSE(b.mesh->HasPropertyBlock());
  EXPECT_EQ(shared->color(), engine::Color::white());  // the other model is unchanged
  a.player->SetFloat("_Fade", 0.5f, false);
  a.mesh->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), engine::Color::red());  // earlier overrides stay
  EXPECT_EQ(block.GetFloat("_Fade"), 0.5f);
  b.player->SetColor("_Color", engine::Color::green(), true);
  EXPECT_EQ(shared->color(), engine::Color::green());  // a shared change reaches both
  log_->Clear();
  a.player->SetTexture("_MainTex", nullptr, true);
  EXPECT_EQ(log_->Count("Knight 动画纹理为空!!") + log_->Count("A 动画纹理为空!!"), 1) << log_->Dump();

  // A second renderer off screen makes the model invisible: no stepping.
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->transform()->set_position({100, 0, 0});
  far->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  auto* farRenderer = far->AddComponent<engine::MeshRenderer>();
  a.renderer->Renderers.emplace_back(farRenderer);
  a.player->Play("run");
  Step(5);
  EXPECT_FALSE(a.renderer->Visible());
  EXPECT_EQ(a.player->CurrentFrame, 0);
  a.renderer->Renderers.pop_back();
  a.renderer->ForceVisible = false;
  Step(5);
  EXPECT_EQ(a.player->CurrentFrame, 0);
  a.renderer->Renderers.clear();
  EXPECT_FALSE(a.renderer->Visible());
}
