// Planar reflection: the reflection table, the mirror's cameras, texture, guard and image.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/GameObject.h"
#include "render/GodFX_Mirror.h"
#include "render/PlanarReflection.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using engine::Vector4;
using Vorkelgame::PlanarReflection;

namespace {

// Throws from its object's before-draw callback while a reflection renders.
class Thrower : public engine::Behaviour {
  ENGINE_TYPE("Test.MirrorThrower")
 public:
  void OnWillRenderObject() override {
    if (GodFX_Mirror::s_InsideRendering) throw std::runtime_error("boom");
  }
};

class MirrorTest : public testsupport::EngineTest {
 protected:
  engine::Camera* Viewer(const std::string& name, Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    go->transform()->set_eulerAngles(Vector3(90, 0, 0));  // looking straight down
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_fieldOfView(60);
    cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
    cam->set_backgroundColor(engine::Color(0, 0, 0, 1));
    cam->set_targetTexture(engine::RenderTexture::Create(32, 32, 0));
    return cam;
  }
  static engine::GameObject* Quad(const std::string& name, Vector3 at, Vector3 euler, float size, engine::Color c,
                                  engine::Shader* shader = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    go->transform()->set_eulerAngles(euler);
    go->transform()->set_localScale(Vector3(size, size, 1));
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
    engine::Material* m = engine::Material::Create(shader ? shader : engine::Shader::Find("Unlit/Color"));
    m->set_color(c);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
    return go;
  }
  GodFX_Mirror* Mirror() {
    engine::Shader::Description d;
    d.name = "Test/Mirror";
    d.properties.push_back({"_Ref", engine::ShaderPropertyType::Texture});
    d.properties.push_back({"_Color", engine::ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
    // A 40 x 40 floor at y = 0 facing up.
    engine::GameObject* go = engine::GameObject::Create("Mirror");
    go->transform()->set_localScale(Vector3(4, 1, 4));
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Plane));
    engine::Material* m = engine::Material::Create(engine::Shader::Create(d));
    m->set_color(engine::Color(0.2f, 0.2f, 0.2f, 1));
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
    return go->AddComponent<GodFX_Mirror>();
  }
};

TEST_F(MirrorTest, ReflectionTable) {
  const engine::Matrix4x4 m = PlanarReflection::ReflectionMatrix(Vector4(0, 1, 0, -1));  // the plane y = 1
  EXPECT_EQ(m.MultiplyPoint(Vector3(2, 3, 4)), Vector3(2, -1, 4));
  EXPECT_EQ(m.MultiplyPoint(Vector3(0, 1, 7)), Vector3(0, 1, 7));
  // A camera at y = 5 looking down at the plane y = 1: its reflection camera clips at y = 1 + 0.07.
  engine::GameObject* go = engine::GameObject::Create("Cam");
  go->transform()->set_position(Vector3(0, 5, 0));
  go->transform()->set_eulerAngles(Vector3(90, 0, 0));
  auto* cam = go->AddComponent<engine::Camera>();
  const engine::Matrix4x4 mirrored = PlanarReflection::ReflectionMatrix(Vector4(0, 1, 0, -1.07f));
  const engine::Matrix4x4 view = cam->worldToCameraMatrix() * mirrored;
  const Vector4 plane = PlanarReflection::CameraSpacePlane(view, Vector3(0, 1, 0), Vector3(0, 1, 0), 1.0f, 0.07f);
  const engine::Matrix4x4 p = PlanarReflection::ObliqueProjection(cam->projectionMatrix(), plane);
  auto ndcZ = [&](Vector3 world) {
    const Vector3 v = view.MultiplyPoint(world);
    const Vector4 c = p * Vector4(v.x, v.y, v.z, 1);
    return c.z / c.w;
  };
  EXPECT_GE(ndcZ(Vector3(0, 1.5f, 0)), -1.0f);  // above the offset plane: inside
  EXPECT_LE(ndcZ(Vector3(0, 1.5f, 0)), 1.0f);
  EXPECT_LT(ndcZ(Vector3(0, 0.5f, 0)), -1.0f);  // below it: outside the clip range
}

TEST_F(MirrorTest, CamerasTextureAndDisable) {
  GodFX_Mirror* mirror = Mirror();
  engine::Camera* a = Viewer("A", Vector3(0, 10, 0));
  engine::Camera* b = Viewer("B", Vector3(1, 10, 0));
  a->Render();
  b->Render();
  ASSERT_EQ(mirror->reflectionCameraCount(), 2);
  engine::Camera* ra = mirror->ReflectionCameraFor(a);
  ASSERT_TRUE(ra);
  EXPECT_EQ(ra->gameObject()->name(), "GodFX_Mirror Refl Camera id" + std::to_string(mirror->GetInstanceID()) + " for " +
                                          std::to_string(a->GetInstanceID()));
  EXPECT_FALSE(ra->enabled());
  EXPECT_EQ(ra->cullingMask() & (1 << 4), 0);
  engine::RenderTexture* rt = mirror->reflectionTexture();
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 256);
  EXPECT_EQ(rt->name(), "__MirrorReflection" + std::to_string(mirror->GetInstanceID()));
  EXPECT_EQ(mirror->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetTexture("_Ref"), rt);
  EXPECT_FALSE(GodFX_Mirror::s_InsideRendering);
  mirror->m_TextureSize = 64;
  a->Render();
  EXPECT_EQ(mirror->reflectionTexture()->width(), 64);
  engine::Ref<engine::GameObject> raObj(ra->gameObject());
  mirror->set_enabled(false);
  EXPECT_EQ(mirror->reflectionCameraCount(), 0);
  EXPECT_FALSE(mirror->reflectionTexture());
  EXPECT_FALSE(raObj);
}

TEST_F(MirrorTest, TheGuardKeepsMirrorsOutOfReflectionsAndClearsOnThrow) {
  GodFX_Mirror* first = Mirror();
  GodFX_Mirror* second = Mirror();
  second->transform()->set_position(Vector3(0, 0.5f, 0));
  engine::Camera* a = Viewer("A", Vector3(0, 10, 0));
  a->Render();
  // Each mirror reflects once for the viewer, never for the other's reflection camera.
  EXPECT_EQ(first->reflectionCameraCount(), 1);
  EXPECT_EQ(second->reflectionCameraCount(), 1);
  // A throwing callback inside the reflection's render leaves the guard, winding and light count restored.
  engine::QualitySettings::set_pixelLightCount(3);
  Quad("Bad", Vector3(0, 2, 0), Vector3(90, 0, 0), 1, engine::Color(1, 1, 1, 1))->AddComponent<Thrower>();
  a->Render();
  EXPECT_FALSE(GodFX_Mirror::s_InsideRendering);
  EXPECT_FALSE(engine::GL::invertCulling());
  EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 3);
}

TEST_F(MirrorTest, ACubeAboveShowsInTheReflectionAndOneBelowDoesNot) {
  GodFX_Mirror* mirror = Mirror();
  mirror->m_TextureSize = 32;
  engine::Camera* a = Viewer("A", Vector3(0, 10, 0));
  // Red above the plane at x = 2, green below it at x = -2; both face up.
  Quad("Red", Vector3(2, 3, 0), Vector3(90, 0, 0), 2, engine::Color(1, 0, 0, 1));
  Quad("Green", Vector3(-2, -3, 0), Vector3(90, 0, 0), 2, engine::Color(0, 1, 0, 1));
  a->Render();
  engine::RenderTexture* rt = mirror->reflectionTexture();
  ASSERT_TRUE(rt);
  // The reflection camera looks up from y = -10 through the plane; the red quad lies 13 units away.
  engine::Camera* r = mirror->ReflectionCameraFor(a);
  const Vector3 s = r->WorldToScreenPoint(Vector3(2, 3, 0));
  const auto& px = rt->pixels();
  const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
  ASSERT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << s.x << " " << s.y;
  EXPECT_EQ(px[static_cast<size_t>(y) * 32 + x], engine::Color32(255, 0, 0, 255));
  int green = 0;
  for (const auto& c : px) green += c == engine::Color32(0, 255, 0, 255);
  EXPECT_EQ(green, 0);
}

TEST_F(MirrorTest, TheReflectionHasNoPixelLightsUnlessAskedAndTheViewersPath) {
  GodFX_Mirror* mirror = Mirror();
  mirror->m_TextureSize = 32;
  engine::Camera* a = Viewer("A", Vector3(0, 10, 0));
  // A 4 x 4 lit quad at y = 3 facing the mirror, a point light half a unit under it whose range ends
  // before the quad's corners: lit per vertex it is black, per pixel its centre is bright.
  engine::Shader::Description d;
  d.name = "Test/Lit";
  d.properties.push_back({"_Color", engine::ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
  d.passPrograms = {"lit"};
  Quad("Lit", Vector3(0, 3, 0), Vector3(-90, 0, 0), 4, engine::Color(1, 1, 1, 1), engine::Shader::Create(d));
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  lamp->transform()->set_position(Vector3(0, 2.5f, 0));
  lamp->AddComponent<engine::Light>()->set_range(2);
  engine::QualitySettings::set_pixelLightCount(2);
  auto centre = [&] {
    a->Render();
    engine::Camera* r = mirror->ReflectionCameraFor(a);
    const Vector3 s = r->WorldToScreenPoint(Vector3(0, 3, 0));
    return mirror->reflectionTexture()->pixels()[static_cast<size_t>(s.y) * 32 + static_cast<size_t>(s.x)].r;
  };
  EXPECT_EQ(centre(), 0);  // m_DisablePixelLights: no pixel lights in the reflection
  EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 2);
  mirror->m_DisablePixelLights = false;
  EXPECT_GT(centre(), 150);
  // The reflection renders with the viewer's path: vertex lit, the quad stays black.
  a->set_renderingPath(engine::RenderingPath::VertexLit);
  EXPECT_EQ(centre(), 0);
  EXPECT_EQ(mirror->ReflectionCameraFor(a)->renderingPath(), engine::RenderingPath::VertexLit);
}

}  // namespace
