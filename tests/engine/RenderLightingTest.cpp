// Lit passes on the software device: per-pixel and per-vertex lights by the camera's rendering path
// and the pixel-light count; the reflection pass showing a texture at the pixel's viewport place.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelProgram.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderLightingTest : public testsupport::EngineTest {
 protected:
  // Looks along +z from z = -10 at a 4 x 4 quad facing it at the origin.
  Camera* View() {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 1, 1));
    cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
    return cam;
  }
  static Material* QuadWith(const std::string& program) {
    Shader::Description d;
    d.name = "Test/" + program;
    d.properties.push_back({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
    d.properties.push_back({"_Ref", ShaderPropertyType::Texture});
    d.passPrograms = {program};
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_localScale(Vector3(4, 4, 1));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    Material* m = Material::Create(Shader::Create(d));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    return m;
  }
  // A point light half a unit in front of the quad's centre whose range ends before the corners.
  static Light* Point() {
    GameObject* go = GameObject::Create("Point");
    go->transform()->set_position(Vector3(0, 0, -0.5f));
    auto* l = go->AddComponent<Light>();
    l->set_type(LightType::Point);
    l->set_range(2);
    return l;
  }
  static Light* Sun(float intensity) {
    auto* l = GameObject::Create("Sun")->AddComponent<Light>();  // shines along +z onto the quad
    l->set_type(LightType::Directional);
    l->set_intensity(intensity);
    return l;
  }
  static Color32 Centre(Camera* cam) {
    cam->Render();
    return cam->targetTexture()->pixels()[16 * 32 + 16];
  }
};

TEST_F(RenderLightingTest, ThePathAndThePixelLightCountChooseWhichLightsArePerPixel) {
  Camera* cam = View();
  QuadWith("lit");
  Point();
  // The quad's corners lie outside the light's range: lit per vertex it stays black, per pixel the
  // pixel at the centre (0.18 units off it in x and y, 0.56 from the light) gets n.l 0.89 times the
  // attenuation 0.92: 0.82.
  struct Row {
    RenderingPath path;
    int pixelLights;
    int red;
  } rows[] = {{RenderingPath::UsePlayerSettings, 1, 209}, {RenderingPath::Forward, 0, 0},
              {RenderingPath::VertexLit, 8, 0},         {RenderingPath::DeferredShading, 0, 209},
              {RenderingPath::DeferredLighting, 0, 209}};
  for (const Row& r : rows) {
    cam->set_renderingPath(r.path);
    QualitySettings::set_pixelLightCount(r.pixelLights);
    const Color32 c = Centre(cam);
    EXPECT_NEAR(c.r, r.red, 2) << static_cast<int>(r.path) << " " << r.pixelLights;
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.b, c.g);
  }
  EXPECT_EQ(cam->actualRenderingPath(), RenderingPath::DeferredLighting);
  cam->set_renderingPath(RenderingPath::UsePlayerSettings);
  EXPECT_EQ(cam->actualRenderingPath(), RenderingPath::Forward);
}

TEST_F(RenderLightingTest, DirectionalLightsComeFirstAndTheRestAreLitPerVertex) {
  Camera* cam = View();
  Material* m = QuadWith("lit");
  m->set_color(Color(1, 0.5f, 1, 1));
  Light* point = Point();
  Sun(0.2f);
  QualitySettings::set_pixelLightCount(1);
  EXPECT_NEAR(Centre(cam).r, 51, 1);  // the sun per pixel, the point light per vertex (nothing)
  QualitySettings::set_pixelLightCount(2);
  const Color32 both = Centre(cam);
  EXPECT_EQ(both.r, 255);
  EXPECT_NEAR(both.g, 130, 2);  // (0.2 + 0.82) x 0.5 of "_Color"
  // Lit per vertex, the sun reaches every corner alike.
  cam->set_renderingPath(RenderingPath::VertexLit);
  EXPECT_NEAR(Centre(cam).r, 51, 1);
  // A light whose culling mask leaves the quad's layer out adds nothing.
  cam->set_renderingPath(RenderingPath::Forward);
  point->set_cullingMask(~1);
  EXPECT_NEAR(Centre(cam).r, 51, 1);
  point->set_enabled(false);
  point->set_cullingMask(-1);
  EXPECT_NEAR(Centre(cam).r, 51, 1);
  // A light behind the surface adds nothing.
  point->set_enabled(true);
  point->transform()->set_position(Vector3(0, 0, 0.5f));
  EXPECT_NEAR(Centre(cam).r, 51, 1);
  // A spot light lights what lies in its cone only.
  point->transform()->set_position(Vector3(0, 0, -0.5f));
  point->set_type(LightType::Spot);
  point->set_spotAngle(60);
  EXPECT_EQ(Centre(cam).r, 255);  // facing the quad (+z)
  point->transform()->set_eulerAngles(Vector3(0, 180, 0));
  EXPECT_NEAR(Centre(cam).r, 51, 1);  // facing away
}

TEST_F(RenderLightingTest, TheReflectionPassShowsItsTextureAtTheViewportPlace) {
  Camera* cam = View();
  Material* m = QuadWith("reflection:_Ref");
  EXPECT_EQ(ReflectionTextureOf(m, 0), "_Ref");
  m->set_color(Color(1, 1, 0.5f, 1));
  EXPECT_EQ(Centre(cam), Color32(255, 255, 128, 255));  // no texture: unlit
  // Left half red, right half green; 4 x 4 for a 32 x 32 view.
  Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      t->mutablePixels()[static_cast<size_t>(y) * 4 + x] = x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
  m->SetTexture("_Ref", t);
  cam->Render();
  const auto& px = cam->targetTexture()->pixels();
  // The quad spans the middle of the view; its pixels take the texture's colour at the same place.
  EXPECT_EQ(px[16 * 32 + 14], Color32(255, 0, 0, 255));
  EXPECT_EQ(px[16 * 32 + 17], Color32(0, 255, 0, 255));
  EXPECT_EQ(px[16 * 32 + 1], Color32(0, 0, 255, 255));  // outside the quad: the clear colour
  Shader::Description d;
  d.passPrograms = {"reflection"};
  EXPECT_EQ(ReflectionTextureOf(Material::Create(Shader::Create(d)), 0), "_ReflectionTex");
  EXPECT_EQ(PixelProgramFromName("lit"), PixelProgram::Lit);
}

}  // namespace
