// CPU skinning: float textures, linear blend by bones and bind poses, the GPU-skinning program
// reading a frame's bone matrices from an animation texture, and skinned renderers drawn skinned.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skinning.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using SkinningTest = testsupport::EngineTest;

// Vertices up the y axis: one on bone 0, one on bone 1, one shared half and half.
Mesh* TwoBoneMesh() {
  auto* m = ObjectStore::New<Mesh>();
  m->set_vertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  m->set_triangles({0, 1, 2});
  BoneWeight a, b, ab;
  a.weight0 = 1;
  b.boneIndex0 = 1;
  b.weight0 = 1;
  ab.boneIndex1 = 1;
  ab.weight0 = 0.5f;
  ab.weight1 = 0.5f;
  EXPECT_TRUE(m->set_boneWeights({a, b, ab}));
  EXPECT_FALSE(m->set_boneWeights({a}));  // one entry per vertex
  m->set_bindposes({Matrix4x4::identity(), Matrix4x4::Translate(Vector3(0, -1, 0))});
  return m;
}

void ExpectNear(const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << i;
  }
}

void WriteMatrix(Texture2D* t, int pixel, const Matrix4x4& m) {
  for (int r = 0; r < 3; ++r) {
    const Vector4 c0 = m.GetColumn(0), c1 = m.GetColumn(1), c2 = m.GetColumn(2), c3 = m.GetColumn(3);
    const float row[3][4] = {{c0.x, c1.x, c2.x, c3.x}, {c0.y, c1.y, c2.y, c3.y}, {c0.z, c1.z, c2.z, c3.z}};
    const int i = pixel + r;
    t->SetPixel(i % t->width(), i / t->width(), Color(row[r][0], row[r][1], row[r][2], row[r][3]));
  }
}

}  // namespace

TEST_F(SkinningTest, FloatTexturesKeepValues) {
  Texture2D* f = Texture2D::Create(2, 2, TextureFormat::RGBAFloat, false);
  EXPECT_TRUE(f->isFloatFormat());
  f->SetPixel(1, 1, Color(-3.5f, 12.25f, 0.1f, 2));
  EXPECT_EQ(f->GetPixel(1, 1), Color(-3.5f, 12.25f, 0.1f, 2));
  f->SetPixels(0, 0, 1, 1, {Color(7, 8, 9, 10)});
  EXPECT_EQ(f->GetPixels(0, 0, 1, 1)[0], Color(7, 8, 9, 10));
  Texture2D* b = Texture2D::Create(1, 1);
  b->SetPixel(0, 0, Color(2, -1, 0.5f, 1));
  EXPECT_FALSE(b->isFloatFormat());
  EXPECT_EQ(b->GetPixel(0, 0).r, 1.0f);  // 8-bit formats clamp
}

TEST_F(SkinningTest, SkinnedRendererBlendsByBonesAndBindPoses) {
  GameObject* model = GameObject::Create("Model");
  model->transform()->set_position({1, 0, 0});
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(model->transform(), false);
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(hips->transform(), false);
  arm->transform()->set_localPosition({0, 1, 0});
  auto* r = model->AddComponent<SkinnedMeshRenderer>();
  Mesh* mesh = TwoBoneMesh();
  r->set_sharedMesh(mesh);
  r->set_bones({hips->transform(), arm->transform()});
  r->set_rootBone(hips->transform());
  EXPECT_EQ(r->rootBone(), hips->transform());
  // The bind pose is relative to the world origin; the model's offset moves every vertex by +1 x.
  ExpectNear(r->SkinnedWorldVertices(), {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}});
  arm->transform()->set_localRotation(Quaternion::Euler(0, 0, 90));
  ExpectNear(r->SkinnedWorldVertices(), {{1, 0, 0}, {1, 1, 0}, {0.5f, 1.5f, 0}});
  Mesh* baked = ObjectStore::New<Mesh>();
  r->BakeMesh(baked);
  ExpectNear(baked->vertices(), {{0, 0, 0}, {0, 1, 0}, {-0.5f, 1.5f, 0}});
}

TEST_F(SkinningTest, TheGpuProgramReadsTheFrameFromTheAnimationTexture) {
  // Two frames of two bones: three pixels a bone, six a frame.
  Texture2D* tex = Texture2D::Create(4, 3, TextureFormat::RGBAFloat, false);
  WriteMatrix(tex, 0, Matrix4x4::identity());
  WriteMatrix(tex, 3, Matrix4x4::identity());
  const Matrix4x4 bend = Matrix4x4::Translate(Vector3(0, 1, 0)) *
                         Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)) * Matrix4x4::Translate(Vector3(0, -1, 0));
  WriteMatrix(tex, 6, Matrix4x4::Translate(Vector3(0, 0, 2)));
  WriteMatrix(tex, 9, bend);
  auto frames = GpuSkinning::FrameMatrices(*tex, 1, 6);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], bend);

  GameObject* go = GameObject::Create("Unit");
  go->AddComponent<MeshFilter>()->set_sharedMesh(TwoBoneMesh());
  auto* r = go->AddComponent<MeshRenderer>();
  Material* m = Material::Create(Shader::Find("Unlit/Color"));
  m->SetTexture("_AnimationTex", tex);
  m->SetFloat("_NumPixelsPerFrame", 6);
  r->set_sharedMaterial(m);
  ExpectNear(GpuSkinning::WorldVertices(*r), {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});  // no slot: unskinned
  MaterialPropertyBlock b;
  b.SetFloat("_FrameIndex", 1);
  r->SetPropertyBlock(&b);
  ExpectNear(GpuSkinning::WorldVertices(*r), {{0, 0, 2}, {0, 1, 0}, {-0.5f, 1.5f, 1}});
}

TEST_F(SkinningTest, SkinnedRenderersAreDrawnSkinned) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->set_position({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->set_orthographic(true);
  cam->set_orthographicSize(2);
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
  // A quad on bone 1, moved by the bone from the left half of the view to the right half.
  auto* quad = ObjectStore::New<Mesh>();
  quad->set_vertices({{-1.5f, -0.5f, 0}, {-1.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}});
  quad->set_triangles({0, 1, 2, 0, 2, 3});
  BoneWeight w;
  w.boneIndex0 = 1;
  w.weight0 = 1;
  quad->set_boneWeights({w, w, w, w});
  quad->set_bindposes({Matrix4x4::identity(), Matrix4x4::identity()});
  GameObject* go = GameObject::Create("Skin");
  GameObject* bone = GameObject::Create("Bone");
  bone->transform()->SetParent(go->transform(), false);
  auto* r = go->AddComponent<SkinnedMeshRenderer>();
  r->set_sharedMesh(quad);
  r->set_localBounds(Bounds(Vector3::zero(), Vector3(4, 4, 1)));
  r->set_bones({go->transform(), bone->transform()});
  Material* green = Material::Create(Shader::Find("Unlit/Color"));
  green->set_color(Color(0, 1, 0, 1));
  r->set_sharedMaterial(green);
  bone->transform()->set_localPosition({2, 0, 0});
  cam->Render();
  const auto& px = cam->targetTexture()->pixels();
  EXPECT_TRUE(px[16 * 32 + 24] == Color32(0, 255, 0, 255));  // right of centre: drawn where the bone put it
  EXPECT_TRUE(px[16 * 32 + 8] == Color32(0, 0, 0, 255));     // not where the bind pose has it
}
