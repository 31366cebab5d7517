// Material property blocks: values by kind, copies in and out of renderers, removal, and the
// rasterizer drawing a block's colour over the shared material's.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
using PropertyBlockTest = testsupport::EngineTest;
}

// Follows one block from its setters to a renderer and back out into a second block, with each
// step checked before the next one changes the state.
TEST_F(PropertyBlockTest, ValuesByKindCopiesAndClear) {
  MaterialPropertyBlock b;
  EXPECT_TRUE(b.isEmpty());
  Texture2D* tex = Texture2D::Create(2, 2);
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3::one());
  b.SetFloat("_FrameIndex", 125.0f);
  b.SetColor("_Color", Color(1, 0, 0, 1));
  // Set by id here and read by name below: both lead to the same entry.
  b.SetVector(Shader::PropertyToID("_Offset"), Vector4(1, 2, 3, 4));
  b.SetMatrix("_Bind", m);
  b.SetTexture("_MainTex", tex);
  b.SetFloat("_FrameIndex", 126.0f);  // overwrites
  EXPECT_EQ(b.GetFloat("_FrameIndex"), 126.0f);
  EXPECT_EQ(b.GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(b.GetVector("_Offset"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(b.GetMatrix("_Bind"), m);
  EXPECT_EQ(b.GetTexture("_MainTex"), tex);
  // A missing entry gives a default for its kind and not an error. For a matrix that is the
  // identity, not all zeros.
  EXPECT_EQ(b.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(b.GetMatrix("_Missing"), Matrix4x4::identity());
  // Kinds are kept apart: a colour stored under a name does not make a float of that name exist.
  EXPECT_FALSE(b.HasFloat(Shader::PropertyToID("_Color")));

  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r->HasPropertyBlock());
  r->SetPropertyBlock(&b);
  b.Clear();  // the renderer holds its own copy
  EXPECT_TRUE(b.isEmpty());
  MaterialPropertyBlock out;
  r->GetPropertyBlock(out);
  EXPECT_EQ(out.GetFloat("_FrameIndex"), 126.0f);
  EXPECT_EQ(out.GetTexture("_MainTex"), tex);
  // A null block removes the renderer's copy, after which propertyBlock() is null again.
  r->SetPropertyBlock(nullptr);
  EXPECT_FALSE(r->HasPropertyBlock());
  EXPECT_EQ(r->propertyBlock(), nullptr);
  // The target still holds the values from the earlier read. Reading from a renderer without a
  // block has to empty it, or a caller reusing the object would go on with stale values.
  r->GetPropertyBlock(out);
  EXPECT_TRUE(out.isEmpty());
}

TEST_F(PropertyBlockTest, TheRasterizerPrefersTheBlockColour) {
  DeviceProfile p;
  p.screenWidth = 32;
  p.screenHeight = 32;
  DeviceProfile::Set(p);
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->set_position(Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<Camera>();
  cam->set_orthographic(true);
  // Half the view height is 1 unit, so 32 pixels show 2 units, 16 pixels each. The left quad spans
  // x from -1 to 0, columns 0 to 15, and the right one columns 16 to 31; both cover rows 8 to 23.
  cam->set_orthographicSize(1);
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
  Material* red = Material::Create(Shader::Find("Unlit/Color"));
  red->set_color(Color(1, 0, 0, 1));
  // Both quads share the one red material, so any difference between them on screen must come from
  // the property block.
  auto quad = [&](float x) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_position(Vector3(x, 0, 0));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(red);
    return r;
  };
  MeshRenderer* left = quad(-0.5f);
  quad(0.5f);
  MaterialPropertyBlock b;
  b.SetColor("_Color", Color(0, 1, 0, 1));
  left->SetPropertyBlock(&b);
  cam->Render();
  const auto& px = cam->targetTexture()->pixels();
  // Row 16, column 8 is the middle of the left quad, and column 24 the middle of the right one.
  EXPECT_TRUE(px[16 * 32 + 8] == Color32(0, 255, 0, 255));   // left: the block's green
  EXPECT_TRUE(px[16 * 32 + 24] == Color32(255, 0, 0, 255));  // right: the material's red
  // The block overrides the colour for a single renderer while drawing; writing it into the shared
  // material would have turned the right quad green too.
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  // With the block gone the material's red returns at the next render, so no green is left behind
  // on the renderer.
  left->SetPropertyBlock(nullptr);
  cam->Render();
  EXPECT_TRUE(cam->targetTexture()->pixels()[16 * 32 + 8] == Color32(255, 0, 0, 255));
  // The profile was set through a static call and does not end with the local variable. The checks
  // above are EXPECTs, which do not return early, so a failed one still reaches this reset.
  DeviceProfile::Reset();
}
