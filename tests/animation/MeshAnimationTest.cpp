// The baked-mesh back end: frames swap node meshes, duplicate node names, frames past the end, and
// the shared material copies of many models as one sequence of property changes.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "animation/MeshAnimationManager.h"
#include "animation/MeshAnimationRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Builds models whose animation frames are whole meshes and checks what a frame or a property
// change does to their nodes. Playing a frame goes from the player through the renderer to each
// node's MeshFilter. A non-shared property change moves a model off the common origin_ material
// onto a copy, and models with equal values meet on the same copy. The copies live in the
// MeshAnimationManager singleton, filed under the origin's instance id, until no model uses them.
class MeshAnimationTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_fixedDeltaTime(0.02f);
    animtest::MakeCamera();
    // A new white material for each test, so a write that lands on the origin instead of a copy is
    // visible.
    origin_ = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    origin_->set_color(engine::Color::white());
  }
  static engine::Mesh* NamedMesh(const std::string& name) {
    auto* m = engine::ObjectStore::New<engine::Mesh>();
    m->set_name(name);
    return m;
  }
  // Every node starts on the same origin_, which lets the tests compare materials by pointer. The
  // builtin quad gives MeshOf a mesh to name even on a node that is never animated.
  engine::MeshRenderer* Node(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->set_sharedMaterial(origin_);
    return r;
  }
  struct Baked {
    engine::GameObject* root;
    AnimationPlayer* player;
    MeshAnimationRenderer* renderer;
    std::vector<engine::MeshRenderer*> nodes;
  };
  // Root "name" (player) > "Model" (renderer) > "Body", "Head" and a second "Head".
  Baked Make(const std::string& name, const std::string& identity) {
    Baked b;
    b.root = engine::GameObject::Create(name);
    // Activation comes last, because waking starts the player and needs the renderer, metadata and
    // aliases in place.
    b.root->SetActive(false);
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(b.root->transform(), false);
    b.nodes = {Node(model->transform(), "Body"), Node(model->transform(), "Head"), Node(model->transform(), "Head")};
    b.renderer = model->AddComponent<MeshAnimationRenderer>();
    for (auto* n : b.nodes) b.renderer->Renderers.emplace_back(n);
    auto run = std::make_shared<MeshAnimationMetadata>();
    run->AnimationName = "Run";
    run->TotalFrame = 3;
    // Tracks find their nodes by name. Body has a mesh for frames 0 to 2, Head only for 0 and 1,
    // and Ghost matches no node and must do no harm.
    MeshAnimationMeshMetadata body{"Body", {}}, head{"Head", {}}, ghost{"Ghost", {}};
    for (int f = 0; f < 3; ++f) body.BakedMeshs.emplace_back(NamedMesh("body" + std::to_string(f)));
    for (int f = 0; f < 2; ++f) head.BakedMeshs.emplace_back(NamedMesh("head" + std::to_string(f)));  // short
    ghost.BakedMeshs.emplace_back(NamedMesh("ghost"));
    run->BakedMeshs = {body, head, ghost};
    b.renderer->AnimationMetadatas = {run};
    b.player = b.root->AddComponent<AnimationPlayer>();
    b.player->Identity = identity;
    b.player->AnimationType = EAnimationType::MeshAnimation;
    b.player->AnimationAlias = {{"run", "Run"}};
    b.player->AnimationRenderer = engine::Ref<AnimationRendererBase>(b.renderer);
    b.root->SetActive(true);
    return b;
  }
  static std::string MeshOf(engine::MeshRenderer* r) {
    return r->GetComponent<engine::MeshFilter>()->sharedMesh()->name();
  }
  engine::Material* origin_ = nullptr;
};

}  // namespace

TEST_F(MeshAnimationTest, FramesSwapNodeMeshes) {
  Baked k = Make("Knight", "baked");
  EXPECT_EQ(MeshOf(k.nodes[0]), "body0");  // woke playing the first alias
  EXPECT_EQ(MeshOf(k.nodes[1]), "head0");
  EXPECT_NE(MeshOf(k.nodes[2]), "head0");  // same name as an earlier node: never animated
  k.player->PlayFrame("run", 1);
  EXPECT_EQ(MeshOf(k.nodes[1]), "head1");
  k.player->PlayFrame("run", 2);
  EXPECT_EQ(MeshOf(k.nodes[0]), "body2");
  EXPECT_EQ(MeshOf(k.nodes[1]), "head1");  // the short track leaves the node's mesh
  // Valid frames are 0 to 2, so 3 is the first one outside. It is logged and the meshes stay as
  // frame 2 left them; it neither wraps nor clears them.
  k.player->PlayFrame("run", 3);
  EXPECT_EQ(MeshOf(k.nodes[0]), "body2");
  EXPECT_TRUE(log_->Contains("Model frame : 3 out of Run length : 3")) << log_->Dump();

  // Without renderers or metadata Init reports false, and playing a frame only logs. The log names
  // the game object "Lone", not the identity "lone" passed to Init.
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<MeshAnimationRenderer>();
  EXPECT_FALSE(lone->Init("lone", 1));
  EXPECT_TRUE(log_->Contains("Lone meshRenderer is null!"));
  lone->PlayAnimationFrame(0);
  EXPECT_TRUE(log_->Contains("Lone current animation metadata is null!"));
}

// The steps form one story on four models and one origin, each starting from the materials the
// step before left. They can't be reordered or run alone.
TEST_F(MeshAnimationTest, SharedMaterialCopiesSequence) {
  const int color = engine::Shader::PropertyToID("_Color");
  const int fade = engine::Shader::PropertyToID("_Fade");
  const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1), yellow(1, 1, 0, 1);
  Baked a = Make("A", "copies"), b = Make("B", "copies"), c = Make("C", "copies"), d = Make("D", "copies");
  // The first node's material stands for the whole model.
  auto mat = [](const Baked& m) { return m.nodes[0]->sharedMaterial(); };
  auto& mgr = MeshAnimationManager::Instance();
  const int originId = origin_->GetInstanceID();
  auto copies = [&] {
    auto* buf = mgr.FindBuffers(originId);
    // A container can be listed under several properties, for example one holding both colour and
    // fade. The set of pointers counts it once. No buffers at all counts as zero.
    std::set<const MaterialPropertyContainer*> alive;
    if (buf)
      for (auto& [unit, list] : buf->Containers)
        for (auto& ctr : list) alive.insert(ctr.get());
    return alive.size();
  };

  struct Step {
    const char* what;
    std::function<void()> act;
    size_t containers;
    std::function<bool()> check;
  };
  // Carries a copy from a step's act to its check, to tell whether the model changed material or
  // came back to the same one.
  engine::Ref<engine::Material> firstCopy;
  // The container counts add up like this: red for A and B makes 1, blue for C makes 2, and green
  // overwrites the red one in place. A then needs green with fade (3) and blue with fade (4). C's
  // red makes 5, since no red container is left after the overwrite. From there on C finds its old
  // blue one again, and shared changes create nothing.
  const std::vector<Step> steps = {
      {"two models with one colour share a copy", [&] { a.player->SetColor(color, red, false), b.player->SetColor("_Color", red, false); },
       1, [&] { return mat(a) == mat(b) && mat(a) != origin_ && mat(a)->GetColor(color) == red; }},
      {"another colour gets another copy", [&] { firstCopy = mat(a), c.player->SetColor(color, blue, false); }, 2,
       [&] { return mat(c) != mat(a) && mat(c)->GetColor(color) == blue && origin_->color() == engine::Color::white(); }},
      {"a shared change on a copy changes every model on it", [&] { b.player->SetColor(color, green, true); }, 2,
       [&] { return mat(a) == mat(b) && mat(a)->GetColor(color) == green && mat(c)->GetColor(color) == blue; }},
      {"colour then float: a copy with both", [&] { a.player->SetFloat(fade, 0.5f, false); }, 3,
       [&] { return mat(a) != mat(b) && mat(a)->GetColor(color) == green && mat(a)->GetFloat(fade) == 0.5f; }},
      {"switching away and back finds the earlier container", [&] { a.player->SetColor(color, blue, false); }, 4,
       [&] { return mat(a) != mat(c) && mat(a)->GetFloat(fade) == 0.5f; }},
      {"a model leaves its colour", [&] { firstCopy = mat(c), c.player->SetColor(color, red, false); }, 5,
       [&] { return mat(c) != firstCopy.get() && mat(c)->GetColor(color) == red; }},
      {"and switches back to the earlier container", [&] { c.player->SetColor(color, blue, false); }, 5,
       [&] { return mat(c) == firstCopy.get() && mat(c)->GetColor(color) == blue; }},
      {"a shared change of a property the copy lacks keeps the copy",
       [&] { firstCopy = mat(c), c.player->SetFloat(fade, 1.0f, true); }, 5,
       [&] { return mat(c) == firstCopy.get() && mat(c)->GetColor(color) == blue; }},
      {"a shared change without a copy changes the origin", [&] { d.player->SetColor(color, yellow, true); }, 5,
       [&] { return mat(d) == origin_ && origin_->color() == yellow; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(copies(), s.containers);
    EXPECT_TRUE(s.check());
  }
  // The fade change on C is shared, but its copy holds no fade, so there is no container list to
  // change.
  EXPECT_EQ(log_->Count("Container list not found!"), 2);  // once per node of the model

  // This reference tests false once the copy is destroyed, so it shows when the material really
  // goes away.
  engine::Ref<engine::Material> copyOfC(mat(c));
  engine::Object::DestroyImmediate(a.root);
  engine::Object::DestroyImmediate(b.root);
  EXPECT_TRUE(copyOfC);  // one model still uses the copies
  EXPECT_NE(mgr.FindBuffers(originId), nullptr);
  // D is still alive, but it sits on the origin and not on a copy. C is therefore the last user,
  // and its end takes the copies and the buffers with it.
  engine::Object::DestroyImmediate(c.root);
  EXPECT_FALSE(copyOfC);
  EXPECT_EQ(mgr.FindBuffers(originId), nullptr);
  // The manifest is kept per identity and goes with the last of the four models that share it.
  engine::Object::DestroyImmediate(d.root);
  EXPECT_EQ(AnimationRendererBase::Manifests().count("copies"), 0u);
}

// Each non-shared change must carry over the values set before it, so the last copy has to hold
// all five kinds together.
TEST_F(MeshAnimationTest, EveryValueKindReachesTheCopy) {
  Baked e = Make("E", "kinds");
  engine::Texture2D* tex = engine::Texture2D::Create(2, 2);
  const engine::Matrix4x4 m = engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::identity(), {1, 1, 1});
  e.player->SetColor("_Color", engine::Color(0.25f, 0.5f, 0.75f, 1), false);
  e.player->SetFloat("_Fade", 0.3f, false);
  e.player->SetVector("_Offset", engine::Vector4(1, 2, 3, 4), false);
  e.player->SetMatrix("_Bind", m, false);
  e.player->SetTexture("_MainTex", tex, false);
  // Fetched only after the last change, because every change may move the model to another copy.
  engine::Material* copy = e.nodes[0]->sharedMaterial();
  ASSERT_NE(copy, origin_);
  EXPECT_EQ(copy->GetColor("_Color"), engine::Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(copy->GetFloat("_Fade"), 0.3f);
  EXPECT_EQ(copy->GetVector("_Offset"), engine::Vector4(1, 2, 3, 4));
  EXPECT_EQ(copy->GetMatrix("_Bind"), m);
  EXPECT_EQ(copy->GetTexture("_MainTex"), tex);
  EXPECT_EQ(e.nodes[1]->sharedMaterial(), copy);  // every node of the model

  // A container write of another value type for a held property is refused.
  MaterialPropertyContainer ctr(origin_);
  // Property 7 is first stored as a float, which fixes its type. The colour write is logged with
  // the property id and dropped, so the float still reads 1.
  ctr.SetValue<float>(7, 1.0f);
  ctr.SetValue<engine::Color>(7, engine::Color::red());
  EXPECT_TRUE(log_->Contains("7 单元重写失败!"));
  EXPECT_EQ(ctr.GetValue<float>(7), 1.0f);
}
