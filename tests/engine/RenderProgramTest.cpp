// Pixel programs, the depth buffer, clip-space clipping and face culling of the software device.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared builders for small scenes drawn in software, so a test can compare exact pixels.
// MakeCamera and MakeQuad place objects in the scene, Programs and ColorMat supply what they are
// drawn with, and At reads the result back after Render or Blit.
class RenderProgramTest : public testsupport::EngineTest {
 protected:
  static Shader* Programs(const std::string& name, std::vector<std::string> passes, CullMode cull = CullMode::Off) {
    Shader::Description d;
    d.name = name;
    d.passPrograms = std::move(passes);
    // Counted from d.passPrograms because `passes` has already been moved from and its size can no
    // longer be relied on.
    d.passCount = static_cast<int>(d.passPrograms.size());
    d.cull = cull;
    d.properties.push_back({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
    return Shader::Create(d);
  }
  // A perspective camera at the origin looking down +z into a 32x32 texture.
  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->set_fieldOfView(60);
    cam->set_nearClipPlane(0.3f);
    cam->set_farClipPlane(100);
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 0, 1));
    cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
    return cam;
  }
  // With the default camera, a quad at depth z must reach z * tan(30°) from the axis to fill the
  // picture, about 2.89 at z = 5.
  MeshRenderer* MakeQuad(Vector3 at, Vector3 scale, Material* m) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_position(at);
    go->transform()->set_localScale(scale);
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(m);
    return r;
  }
  static Material* ColorMat(Shader* s, Color c) {
    Material* m = Material::Create(s);
    m->set_color(c);
    return m;
  }
  // Pixels are stored row by row with row 0 at the bottom of the picture, so (1, 1) in a texture 4
  // wide is index 5. There is no range check; x and y must lie inside the texture.
  static Color32 At(Texture* t, int x, int y) { return t->pixels()[static_cast<size_t>(y) * t->width() + x]; }
};

TEST_F(RenderProgramTest, BlurSpreadsALineAndCopyKeepsIt) {
  Shader* s = Programs("Test/Blur", {"copy", "blur"});
  Material* m = Material::Create(s);
  RenderTexture* src = RenderTexture::Create(16, 8, 0);
  src->EnsureCreated();
  // Column 8 is white on all eight rows. Blurring along the line changes nothing, so the values
  // below show the horizontal weights alone.
  for (int y = 0; y < 8; ++y) src->mutablePixels()[static_cast<size_t>(y) * 16 + 8] = Color32(255, 255, 255, 255);
  RenderTexture* copy = RenderTexture::Create(16, 8, 0);
  RenderTexture* blur = RenderTexture::Create(16, 8, 0);
  Graphics::Blit(src, copy, m, 0);
  Graphics::Blit(src, blur, m, 1);
  EXPECT_EQ(copy->pixels(), src->pixels());
  // The weights are 1/4, 1/2, 1/4: 255 / 2 = 127.5 rounds to 128 and 255 / 4 = 63.75 rounds to 64.
  // Column 5 is three pixels from the line, outside the kernel's reach.
  const Color32 peak = At(blur, 8, 4), side = At(blur, 7, 4), far = At(blur, 5, 4);
  EXPECT_EQ(peak.r, 128);  // half of the 1-2-1 kernel
  EXPECT_EQ(side.r, 64);
  EXPECT_EQ(At(blur, 9, 4).r, 64);
  EXPECT_EQ(far.r, 0);
  // A texel size of two texels reaches two pixels away.
  m->SetVector("_MainTex_TexelSize", Vector4(2.0f / 16, 2.0f / 8, 0, 0));
  Graphics::Blit(src, blur, m, 1);
  // The taps now land at x - 2, x and x + 2. Pixel 6 reads columns 4, 6 and 8 and gets a quarter
  // of the line, while pixel 7 reads 5, 7 and 9 and misses it.
  EXPECT_EQ(At(blur, 6, 4).r, 64);
  EXPECT_EQ(At(blur, 7, 4).r, 0);
  // A pass without a program copies, as does a blit without a material.
  Graphics::Blit(src, blur, Material::Create(Shader::Find("Unlit/Texture")), 0);
  // The target still held the blurred picture, so equality also shows that the copy replaced its
  // pixels.
  EXPECT_EQ(blur->pixels(), src->pixels());
}

TEST_F(RenderProgramTest, MaskWritesItsColourWhereTheSourceIsNotClear) {
  Material* m = ColorMat(Programs("Test/Mask", {"mask"}), Color(1, 0, 0, 1));
  RenderTexture* src = RenderTexture::Create(4, 4, 0);
  src->EnsureCreated();
  std::fill(src->mutablePixels().begin(), src->mutablePixels().end(), Color32(0, 0, 0, 0));
  // Index 5 is pixel (1, 1). Its alpha of 40 is partial, yet the mask writes the full material
  // colour there, neither scaled by that alpha nor mixed with the source colour.
  src->mutablePixels()[5] = Color32(10, 20, 30, 40);
  RenderTexture* dst = RenderTexture::Create(4, 4, 0);
  Graphics::Blit(src, dst, m);
  EXPECT_EQ(At(dst, 1, 1), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(dst, 0, 0), Color32(0, 0, 0, 0));
}

TEST_F(RenderProgramTest, DepthProgramsWriteViewDistance) {
  // Packing spreads one depth fraction over the four colour bytes, hence the tight tolerance; a
  // single byte could only step by 1/255. The value 0.05 is the fraction the quad below produces,
  // 5 / 100.
  EXPECT_NEAR(UnpackDepth(PackDepth(0.05f)), 0.05f, 1e-6f);
  EXPECT_EQ(PackDepth(1.0f), Color32(255, 255, 255, 255));
  Camera* cam = MakeCamera();
  Shader* s = Programs("Test/Depth", {"packeddepth", "lineardepth"});
  Material* m = Material::Create(s);
  MakeQuad(Vector3(0, 0, 5), Vector3(10, 10, 1), m);
  cam->Render();
  EXPECT_NEAR(UnpackDepth(At(cam->targetTexture(), 16, 16)) * 100.0f, 5.0f, 1e-3f);
  // An off-centre pixel reads the same 5 because depth is measured along the view axis. The length
  // of the ray through this pixel would be about 5.9.
  EXPECT_NEAR(UnpackDepth(At(cam->targetTexture(), 3, 28)) * 100.0f, 5.0f, 1e-3f);
  // Linear depth: one byte of depth / far.
  Material* lin = Material::Create(Programs("Test/Linear", {"lineardepth"}));
  lin->set_renderQueue(2000);
  // DrawMesh is called directly, without Camera::Render and its clear, so the packed picture is
  // wiped by hand first.
  cam->targetTexture()->mutablePixels().assign(32 * 32, Color32(0, 0, 0, 255));
  SoftwareRasterizer r(cam->targetTexture());
  SoftwareRasterizer::DrawMesh(r, cam, Mesh::GetBuiltin(PrimitiveType::Quad),
                               Matrix4x4::TRS(Vector3(0, 0, 40), Quaternion::identity(), Vector3(100, 100, 1)), lin);
  EXPECT_NEAR(At(cam->targetTexture(), 16, 16).r, 102, 1);  // 40 / 100 of 255
}

TEST_F(RenderProgramTest, DepthBufferKeepsTheNearerOpaqueSurface) {
  Camera* cam = MakeCamera();
  Shader* unlit = Shader::Find("Unlit/Color");
  // The near red quad is listed first; the far green one may not overwrite it.
  MakeQuad(Vector3(0, 0, 4), Vector3(1, 1, 1), ColorMat(unlit, Color(1, 0, 0, 1)));
  // The green quad fills the view at z = 8. The red one covers only about 3.5 pixels each side of
  // the centre, so (16, 16) tests the overlap and (2, 2) sees green alone.
  MakeQuad(Vector3(0, 0, 8), Vector3(20, 20, 1), ColorMat(unlit, Color(0, 1, 0, 1)));
  cam->Render();
  EXPECT_EQ(At(cam->targetTexture(), 16, 16), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(cam->targetTexture(), 2, 2), Color32(0, 255, 0, 255));
}

TEST_F(RenderProgramTest, NearPlaneClipsATriangleCrossingIt) {
  Camera* cam = MakeCamera();
  // A floor strip from behind the camera to far ahead, below the eye: only its part in front is drawn.
  Material* m = ColorMat(Shader::Find("Unlit/Color"), Color(1, 1, 1, 1));
  GameObject* go = GameObject::Create("Floor");
  go->transform()->set_position(Vector3(0, -1, 10));
  go->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
  // After the 90 degree turn the length of 40 lies along z, so the floor runs from z = -10 to z =
  // 30. Corners behind the eye have a negative w and cannot simply be divided through, so the
  // triangles must be cut at the near plane first.
  go->transform()->set_localScale(Vector3(4, 40, 1));
  go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
  go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
  cam->Render();
  // The bottom rows show the floor (close to the camera), the upper half the background.
  EXPECT_EQ(At(cam->targetTexture(), 16, 1), Color32(255, 255, 255, 255));
  EXPECT_EQ(At(cam->targetTexture(), 16, 30), Color32(0, 0, 0, 255));
  // An oblique projection whose near plane is z = 6 in view space drops what lies nearer.
  const Matrix4x4 p = cam->CalculateObliqueMatrix(Vector4(0, 0, -1, -6));  // view space: -z - 6 >= 0
  cam->set_projectionMatrix(p);
  cam->Render();
  // Row 1 looks down at the floor about 1.9 ahead, nearer than 6, so the background shows. Row 13
  // meets it about 11 ahead, beyond the plane.
  EXPECT_EQ(At(cam->targetTexture(), 16, 1), Color32(0, 0, 0, 255));
  EXPECT_EQ(At(cam->targetTexture(), 16, 13), Color32(255, 255, 255, 255));  // the floor beyond z = 6 stays
}

TEST_F(RenderProgramTest, BackFacesAreCulledAndTheSwitchReversesWinding) {
  Camera* cam = MakeCamera();
  Material* back = ColorMat(Programs("Test/CullBack", {""}, CullMode::Back), Color(1, 0, 0, 1));
  MeshRenderer* quad = MakeQuad(Vector3(0, 0, 5), Vector3(4, 4, 1), back);
  cam->Render();
  EXPECT_EQ(At(cam->targetTexture(), 16, 16), Color32(255, 0, 0, 255));  // the quad faces the camera
  GL::set_invertCulling(true);
  cam->Render();
  // Black here also relies on Render clearing the target, which held the red quad from the call
  // before.
  EXPECT_EQ(At(cam->targetTexture(), 16, 16), Color32(0, 0, 0, 255));
  // The switch is static state and must be put back before the quad turns. Left on, it would
  // cancel the half turn and the quad would be drawn.
  GL::set_invertCulling(false);
  quad->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
  cam->Render();
  EXPECT_EQ(At(cam->targetTexture(), 16, 16), Color32(0, 0, 0, 255));
  // The quad stays turned away and only the cull mode changes, so red here shows that culling, not
  // position, had hidden it.
  quad->set_sharedMaterial(ColorMat(Programs("Test/CullOff", {""}), Color(1, 0, 0, 1)));
  cam->Render();
  EXPECT_EQ(At(cam->targetTexture(), 16, 16), Color32(255, 0, 0, 255));
}

}  // namespace

namespace {

TEST_F(RenderProgramTest, VectorArraysAndRenderTextureFlags) {
  Material* m = Material::Create(Shader::Find("Unlit/Color"));
  m->SetVectorArray("_Offsets", {Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8)});
  ASSERT_EQ(m->GetVectorArray("_Offsets").size(), 2u);
  // The array travels with a material created from another one.
  EXPECT_EQ(Material::Create(m)->GetVectorArray("_Offsets")[1], Vector4(5, 6, 7, 8));
  // Setting an empty array replaces the stored one instead of being ignored.
  m->SetVectorArray("_Offsets", {});
  EXPECT_TRUE(m->GetVectorArray("_Offsets").empty());
  RenderTexture* rt = RenderTexture::Create(8, 8, 0);
  EXPECT_TRUE(rt->autoGenerateMips());
  // This is a stored flag, not derived from the size: an 8x8 texture still starts out false. Both
  // flags are then set to the opposite of their defaults, so a setter without effect would fail.
  EXPECT_FALSE(rt->isPowerOfTwo());
  rt->set_isPowerOfTwo(true);
  rt->set_autoGenerateMips(false);
  EXPECT_TRUE(rt->isPowerOfTwo());
  EXPECT_FALSE(rt->autoGenerateMips());
}

}  // namespace
