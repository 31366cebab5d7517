// Line renderers drawn as camera-facing strips; trail widths and the legacy particle data kept
// through Instantiate.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/LegacyParticles.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Renders into a small texture and probes single pixels. The centre of pixel p lies at (p + 0.5) /
// 16 - 1 in world units, so pixel 28 is at 0.78 and pixel 21 at 0.34.
class LineRendererTest : public testsupport::EngineTest {
 protected:
  // Orthographic camera at z = -10 seeing x, y in [-1, 1] on 32x32 pixels (16 pixels a unit).
  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("cam");
    go->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(1);
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 0, 1));
    cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
    return cam;
  }
  static bool Red(Camera* cam, int x, int y) {
    const Texture* t = cam->targetTexture();
    // Pixels are stored row by row, and a higher y is higher in the scene. The match is exact, so
    // a blended or shaded red would fail.
    return t->pixels()[static_cast<size_t>(y) * t->width() + x] == Color32(255, 0, 0, 255);
  }
};

}  // namespace

TEST_F(LineRendererTest, StripWidthsRunFromStartToEnd) {
  Camera* cam = MakeCamera();
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  Material* m = Material::Create(Shader::Find("Unlit/Color"));
  m->set_color(Color(1, 0, 0, 1));
  line->set_sharedMaterial(m);
  // The count comes first, because SetPosition ignores indices beyond it.
  line->set_positionCount(2);
  line->SetPosition(0, Vector3(-1, 0, 0));
  line->SetPosition(1, Vector3(1, 0, 0));
  line->SetPosition(5, Vector3(9, 9, 9));  // out of range: ignored
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
  line->startWidth = 0.1f;
  line->endWidth = 1.0f;
  // Width is interpolated along the line. At x = 0.78, 89% of the way, it is 0.1 + 0.9 * 0.89 =
  // 0.9, half of which is 0.45. At x = -0.72 it is 0.1 + 0.9 * 0.14 = 0.23, half of which is 0.11.
  cam->Render();
  EXPECT_TRUE(Red(cam, 16, 16));
  EXPECT_TRUE(Red(cam, 28, 21));   // x 0.78, y 0.34: inside the wide end (half width 0.45)
  EXPECT_FALSE(Red(cam, 4, 21));   // x -0.72, y 0.34: outside the narrow end (half width 0.11)
  EXPECT_FALSE(Red(cam, 16, 28));  // above the strip

  // Object space: the points follow the object.
  line->useWorldSpace = false;
  line->transform()->set_position(Vector3(0, 0.5f, 0));
  // The strip now covers y from 0.375 to 0.625. Pixel row 24 (y 0.53) is inside, row 16 (y 0.03)
  // is not.
  line->startWidth = line->endWidth = 0.25f;
  cam->Render();
  EXPECT_TRUE(Red(cam, 16, 24));
  EXPECT_FALSE(Red(cam, 16, 16));

  // Fewer than two points: nothing drawn.
  line->set_positionCount(1);
  // The camera clears its target on each render, so the pixel that was red a moment ago must turn
  // black again.
  cam->Render();
  EXPECT_FALSE(Red(cam, 16, 24));
  // A negative count is clamped to zero.
  line->set_positionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

// Related fields get different values, so a copy that mixes up minimum and maximum size, or world
// and local velocity, is caught.
TEST_F(LineRendererTest, TrailWidthsAndLegacyParticleDataAreCopied) {
  GameObject* src = GameObject::Create("fx");
  auto* trail = src->AddComponent<TrailRenderer>();
  trail->set_startWidth(0.4f);
  trail->set_endWidth(0.05f);
  auto* em = src->AddComponent<ParticleEmitter>();
  em->minSize = 0.2f;
  em->maxSize = 0.6f;
  em->worldVelocity = Vector3(0, 1, 0);
  em->localVelocity = Vector3(1, 0, 0);
  em->rndVelocity = Vector3(0, 0, 2);
  auto* an = src->AddComponent<ParticleAnimator>();
  an->force = Vector3(0, -9, 0);
  an->rndForce = Vector3(1, 1, 1);
  auto* line = src->AddComponent<LineRenderer>();
  // SetPositions also sets the count; the copy is expected to hold two points.
  line->SetPositions({Vector3(0, 0, 0), Vector3(1, 2, 3)});
  line->endWidth = 0.3f;

  GameObject* copy = GameObject::Instantiate(src);
  auto* t = copy->GetComponent<TrailRenderer>();
  // Exact comparison is right here: the floats are copied, not computed.
  EXPECT_EQ(t->startWidth(), 0.4f);
  EXPECT_EQ(t->endWidth(), 0.05f);
  auto* e = copy->GetComponent<ParticleEmitter>();
  EXPECT_EQ(e->minSize, 0.2f);
  EXPECT_EQ(e->maxSize, 0.6f);
  EXPECT_EQ(e->worldVelocity, Vector3(0, 1, 0));
  EXPECT_EQ(e->localVelocity, Vector3(1, 0, 0));
  EXPECT_EQ(e->rndVelocity, Vector3(0, 0, 2));
  auto* a = copy->GetComponent<ParticleAnimator>();
  EXPECT_EQ(a->force, Vector3(0, -9, 0));
  EXPECT_EQ(a->rndForce, Vector3(1, 1, 1));
  auto* l = copy->GetComponent<LineRenderer>();
  ASSERT_EQ(l->positionCount(), 2);
  EXPECT_EQ(l->GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(l->endWidth, 0.3f);
}
