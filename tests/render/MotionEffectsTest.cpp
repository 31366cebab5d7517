// Motion effects on the fixed-step clock with the seeded generator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "render/effects/MotionEffects.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Fixture for effect components that move, spawn or animate over time. A test builds objects, sets
// public fields, steps the clock with Tick(frames, seconds per frame) and compares the result with
// figures worked out by hand. The helpers count live objects by name over every scene and make a
// tagged main camera for the effects that need one.
class MotionEffectsTest : public testsupport::EngineTest {
 protected:
  // Destroyed objects and those waiting for destruction are left out, so a copy counts only while
  // it is really alive.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (Scene* s : SceneManager::AllScenes())
      for (GameObject* go : s->AllObjects())
        if (go->name() == name && !go->IsDestroyed() && !go->IsPendingDestroy()) ++n;
    return n;
  }
  // The camera must exist before an effect that looks up the main camera is activated. It draws
  // into a small texture of its own.
  static Camera* MainCamera() {
    GameObject* go = GameObject::Create("cam");
    go->set_tag("MainCamera");
    go->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->set_targetTexture(RenderTexture::Create(16, 16, 0));
    return cam;
  }
};

}  // namespace

TEST_F(MotionEffectsTest, ChainLightningPointsAndBoundedSubdivision) {
  // A fixed seed makes the random displacements the same on each run.
  Random::InitState(7);
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->set_position(Vector3(-3, 0, 0));
  b->transform()->set_position(Vector3(4, 1, 2));
  GameObject* go = GameObject::Create("bolt");
  auto* line = go->AddComponent<LineRenderer>();
  auto* bolt = go->AddComponent<ChainLightning>();
  bolt->StartPosition = a->transform();
  bolt->EndPostion = b->transform();
  struct Case {
    float detail, displacement;
    int points;
  };
  // The counts fit a displacement that halves until it drops below detail: 15, 7.5, 3.75, 1.875,
  // 0.9375 is four halvings, so 2^4 = 16 segments and 17 points. 0.5 is below 1 at once and leaves
  // the two ends. With detail 0 or -1 the halving would not stop by itself, so kMaxDepth bounds
  // it. Infinite and NaN displacements also leave just the ends.
  for (const Case& c : {Case{1, 15, 17}, Case{1, 0.5f, 2}, Case{0, 15, (1 << ChainLightning::kMaxDepth) + 1},
                        Case{-1, 15, (1 << ChainLightning::kMaxDepth) + 1}, Case{1, INFINITY, 2}, Case{1, NAN, 2}}) {
    bolt->detail = c.detail;
    bolt->displacement = c.displacement;
    bolt->Rebuild();
    // Asserted, because the reads below index the last expected point.
    ASSERT_EQ(line->positionCount(), c.points) << c.detail << " " << c.displacement;
    EXPECT_EQ(line->GetPosition(0), Vector3(-3, 0, 0));
    EXPECT_EQ(line->GetPosition(c.points - 1), Vector3(4, 1, 2));
  }
  // Rebuilt each MaxTime and when an end moves; not while the time scale is 0.
  bolt->detail = 1;
  bolt->displacement = 15;
  Tick(1, 0.25f);
  // Point 8 is the middle of 17 and randomly displaced, so a rebuild would move it. The end points
  // could not show this, as they stay on the transforms.
  const Vector3 mid = line->GetPosition(8);
  Tick(1, 0.25f);
  EXPECT_EQ(line->GetPosition(8), mid);
  b->transform()->set_position(Vector3(5, 1, 2));
  Tick(1, 0.25f);
  EXPECT_EQ(line->GetPosition(16), Vector3(5, 1, 2));
  // With the clock stopped, the moved end is ignored: the last point stays at x = 5 although b is
  // now at x = 6.
  Time::set_timeScale(0);
  b->transform()->set_position(Vector3(6, 1, 2));
  Tick(1, 0.25f);
  EXPECT_EQ(line->GetPosition(16), Vector3(5, 1, 2));
  Time::set_timeScale(1);
}

TEST_F(MotionEffectsTest, SpawnerMakesOneMoreCopyThanAskedOnePerTrigger) {
  struct Case {
    int times, copies;
  };
  // Asking for 3 gives 4 copies. Asking for 0 gives 2, the same as a request for one.
  for (const Case& c : {Case{3, 4}, Case{0, 2}}) {
    SCOPED_TRACE(c.times);
    GameObject* gen = GameObject::Create("gen");
    // The generator stays inactive until its template child and fields are set, so activation
    // finds them in place.
    gen->SetActive(false);
    GameObject* t = GameObject::Create("t");
    t->transform()->SetParent(gen->transform());
    auto* sm = gen->AddComponent<SM_effectGenerator>();
    sm->thisManyTimes = c.times;
    sm->duration = 100.0f;
    sm->xWidth = 2.0f;
    gen->SetActive(true);
    EXPECT_FALSE(t->activeSelf());  // the template is hidden
    Tick(5, 0.1f);
    // After 0.5 s the first case has made one copy and the second none, so the copies come one by
    // one and not all at activation.
    EXPECT_EQ(CountNamed("t(Clone)"), c.times == 3 ? 1 : 0);
    Tick(40, 0.1f);
    // At 4.5 s in total the count has reached its limit and stays there.
    EXPECT_EQ(CountNamed("t(Clone)"), c.copies);
    for (Scene* s : SceneManager::AllScenes())
      for (GameObject* go : s->AllObjects())
        if (go->name() == "t(Clone)") {
          EXPECT_TRUE(go->activeSelf());
          EXPECT_EQ(go->transform()->parent(), nullptr);  // detached to the world
          // An xWidth of 2 spreads copies at most 1 to either side of the generator, which sits at
          // x = 0.
          EXPECT_LE(std::abs(go->transform()->position().x), 1.0f);
          // Copies are detached, so destroying the generator would not remove them, and they would
          // be counted in the next case.
          Object::DestroyImmediate(go);
        }
    Object::DestroyImmediate(gen);
  }
  // Without templates: nothing spawned, no fault.
  auto* empty = GameObject::Create("empty")->AddComponent<SM_effectGenerator>();
  // The counter still advances to 4 when there is nothing to copy.
  Tick(30, 0.1f);
  EXPECT_EQ(empty->effectCounter, 4.0f);
}

TEST_F(MotionEffectsTest, UvScrollWrapsAndShakeRunsItsTimeline) {
  GameObject* go = GameObject::Create("uv");
  go->SetActive(false);
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(Material::Create(Shader::Find("Unlit/Texture")));
  auto* uv = go->AddComponent<UVAnimation>();
  uv->uvDefaultOffset = Vector2(0.7f, 0);
  uv->uvOffsetSpeed = Vector2(0.5f, 0);
  go->SetActive(true);
  Tick(3, 0.25f);  // 0.7 + 0.5 x 0.75 - 1 (starts in the first frame, then scrolls each frame)
  EXPECT_NEAR(uv->m_offset.x, 0.7f + 0.375f - 1.0f, 1e-5f);
  // One more frame adds 0.5 x 0.25 to 0.075, giving 0.2 with no wrap. The material's texture
  // offset must follow the field.
  Tick(1, 0.25f);
  EXPECT_NEAR(uv->m_offset.x, 0.2f, 1e-5f);
  EXPECT_NEAR(r->material()->GetTextureOffset("_MainTex").x, 0.2f, 1e-5f);
  // Without a renderer the component switches itself off.
  auto* bare = GameObject::Create("bare")->AddComponent<UVAnimation>();
  EXPECT_FALSE(bare->enabled());

  Camera* cam = MainCamera();
  GameObject* shaker = GameObject::Create("shake");
  shaker->SetActive(false);
  auto* shake = shaker->AddComponent<ViewportShakeControl>();
  shaker->SetActive(true);
  EXPECT_EQ(shake->cam.get(), cam);
  // Timeline in frames of 0.25 s: three with the full viewport, three shaking by at most 0.005,
  // then a seventh that ends the shake and restores the viewport.
  Tick(3, 0.25f);
  EXPECT_EQ(cam->rect(), Rect(0, 0, 1, 1));
  // Movement is collected over the three frames, so a single random offset of zero does not fail
  // the test.
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    Tick(1, 0.25f);
    const Rect rc = cam->rect();
    EXPECT_LE(std::abs(rc.x), 0.005f);
    EXPECT_LE(std::abs(rc.y), 0.005f);
    moved = moved || rc.x != 0 || rc.y != 0;
  }
  EXPECT_TRUE(moved);
  Tick(1, 0.25f);
  EXPECT_TRUE(shake->end);
  EXPECT_EQ(cam->rect(), Rect(0, 0, 1, 1));
}

TEST_F(MotionEffectsTest, BillboardHaloDriftLineAndWalker) {
  Camera* cam = MainCamera();
  // Only the main camera is rotated. Had the billboard turned to the camera that draws it, the
  // angle below would be about 22 degrees.
  cam->transform()->set_rotation(Quaternion::Euler(10, 20, 0));
  GameObject* side = GameObject::Create("side");
  side->transform()->set_position(Vector3(0, 0, -10));
  auto* other = side->AddComponent<Camera>();
  other->set_targetTexture(RenderTexture::Create(16, 16, 0));
  GameObject* bb = GameObject::Create("bb");
  bb->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
  bb->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(Shader::Find("Unlit/Color")));
  bb->AddComponent<Billboard>();
  other->Render();  // drawn by another camera: turned like the main one
  EXPECT_LT(Quaternion::Angle(bb->transform()->rotation(), cam->transform()->rotation()), 0.01f);

  auto* halo = GameObject::Create("halo")->AddComponent<HaloAutoRotation>();
  Tick(3, 0.5f);
  // 45 degrees in 1.5 s is 30 degrees per second about y.
  EXPECT_NEAR(halo->transform()->localRotation().eulerAngles().y, 45.0f, 1e-2f);

  auto* drift = GameObject::Create("drift")->AddComponent<RandomPosition>();
  Tick(1, 0.5f);
  // Taken after the first frame, so the difference covers exactly one step, and the time read
  // afterwards is the one that step used.
  const Vector3 p0 = drift->transform()->position();
  Tick(1, 0.5f);
  const float t = static_cast<float>(Time::time());
  const Vector3 step = drift->transform()->position() - p0;
  EXPECT_NEAR(step.y, std::sin(t + drift->rangeY) * 2.0f * 0.25f, 1e-5f);  // dt squared

  // A line of fewer than 2 points is only placed at the object; a full one runs to the far end.
  GameObject* lgo = GameObject::Create("line");
  lgo->transform()->set_position(Vector3(1, 1, 1));
  auto* lr = lgo->AddComponent<LineRenderer>();
  auto* ani = lgo->AddComponent<LineRebdererAni>();
  ani->lengthOfLineRenderer = 1;
  Tick(2, 0.1f);
  ASSERT_EQ(lr->positionCount(), 1);
  EXPECT_EQ(lr->GetPosition(0), Vector3(1, 1, 1));
  GameObject* l2 = GameObject::Create("line2");
  auto* lr2 = l2->AddComponent<LineRenderer>();
  auto* ani2 = l2->AddComponent<LineRebdererAni>();
  ani2->lengthOfLineRenderer = 5;
  // Five points over 4 units lie 1 apart, so point 2 is at z = 2 and point 4 at the far end.
  ani2->DingDian = Vector3(0, 0, 4);
  Tick(1, 0.1f);
  ASSERT_EQ(lr2->positionCount(), 5);
  EXPECT_NEAR(lr2->GetPosition(4).z, 4.0f, 1e-4f);
  EXPECT_NEAR(lr2->GetPosition(2).z, 2.0f, 1e-4f);

  GameObject* walker = GameObject::Create("walker");
  auto* camAnim = GameObject::Create("ca")->AddComponent<Animator>();
  auto* gunAnim = GameObject::Create("ga")->AddComponent<Animator>();
  auto* fps = walker->AddComponent<FPSController>();
  fps->CamAnimator = camAnim;
  fps->WeaponAnimator = gunAnim;
  // Speed 2 for a frame of 0.5 s moves the walker 1 unit along z.
  fps->moveSpeed = 2.0f;
  Input::InjectKey(KeyCode::W, true);
  Tick(1, 0.5f);
  EXPECT_TRUE(camAnim->GetBool("Running"));
  EXPECT_FALSE(gunAnim->GetBool("Fire"));
  EXPECT_NEAR(walker->transform()->position().z, 1.0f, 1e-5f);
  Input::InjectKey(KeyCode::W, false);
  // W is released before the same frame, so Space fires without moving: z stays at 1.
  Input::InjectKey(KeyCode::Space, true);
  Tick(1, 0.5f);
  EXPECT_FALSE(camAnim->GetBool("Running"));
  EXPECT_TRUE(gunAnim->GetBool("Fire"));
  EXPECT_NEAR(walker->transform()->position().z, 1.0f, 1e-5f);
  Input::InjectKey(KeyCode::Space, false);
  Tick(1);
}
