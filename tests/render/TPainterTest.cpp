// The terrain painter: filling the material once per run, its keywords and the shader's level of detail.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture2DArray.h"
#include "engine/scene/GameObject.h"
#include "render/TPainter.h"
#include "support/EngineFixture.h"

using namespace TPainter::Runtime;

namespace {

class TPainterTest : public testsupport::EngineTest {
 protected:
  // Builds painter data with a shader, an index map and a three-slice albedo array.
  // NormalMapsArray is left unset, so a test that wants normal mapping has to add it itself.
  TPainterData* Data() {
    engine::Shader::Description d;
    d.name = "TPainter/Terrain";
    TPainterData* data = TPainterData::Create();
    data->set_name("Plain");
    data->PaintShader = engine::Shader::Create(d);
    data->IndexMap = engine::Texture2D::Create(4, 4);
    data->Atlas = TPainterAtlas::Create();
    data->Atlas->AlbedoMapsArray = engine::Texture2DArray::Create(8, 8, 3);
    data->TilingOffset[1] = engine::Vector4(2, 2, 0.5f, 0);
    data->SpecualrColor = engine::Color(1, 0, 0, 1);
    return data;
  }
};

TEST_F(TPainterTest, FillsPropertiesAndKeywords) {
  struct Case {
    bool normal, normalArray, specular, height;
    int layers;
    bool expNormal, expSpecular, expThree;
  };
  // Row 1 has a normal array but the switch off, row 2 the switch on but no array, and row 3 both,
  // so the normal keyword is expected in row 3 alone. Row 2 also asks for specular while the
  // normal array is missing, and expects that keyword to stay off. Two layers leave the
  // three-layer keyword off, three turn it on.
  for (const Case& c : {Case{false, true, false, false, 2, false, false, false},
                        Case{true, false, true, true, 3, false, false, true},
                        Case{true, true, false, false, 3, true, false, true}}) {
    TPainterData* data = Data();
    data->EnableNormalMap = c.normal;
    data->EnableSpecular = c.specular;
    data->EnableHeightBasedBlend = c.height;
    data->LayerCount = c.layers;
    if (c.normalArray) data->Atlas->NormalMapsArray = engine::Texture2DArray::Create(8, 8, 3);
    ASSERT_TRUE(data->SyncMaterialData());
    engine::Material* m = data->PainterMaterial.get();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), data->PaintShader.get());
    EXPECT_EQ(m->IsKeywordEnabled("_ENABLE_NORMALMAP"), c.expNormal);
    EXPECT_EQ(m->IsKeywordEnabled("_ENABLE_SPECULAR"), c.expSpecular);
    EXPECT_EQ(m->IsKeywordEnabled("_ENABLE_HEIGHT_BASED_BLEND"), c.height);
    EXPECT_EQ(m->IsKeywordEnabled("_ENABLE_THREELAYER"), c.expThree);
    EXPECT_EQ(m->GetTexture("_IndexMap"), data->IndexMap.get());
    EXPECT_EQ(m->GetTexture("_AlbedoMapsArray"), data->Atlas->AlbedoMapsArray.get());
    EXPECT_EQ(m->GetTexture("_NormalMapsArray") != nullptr, c.expNormal);
    // The array is 16 long whatever LayerCount is, here 2 or 3. The size is asserted because the
    // next line indexes into it.
    ASSERT_EQ(m->GetVectorArray("_TextonTillingOffsets").size(), 16u);
    EXPECT_EQ(m->GetVectorArray("_TextonTillingOffsets")[1], engine::Vector4(2, 2, 0.5f, 0));
    EXPECT_EQ(m->GetColor("_SpecualrColor"), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_HeightBlendWeight"), 0.2f);
  }
}

TEST_F(TPainterTest, OneFillPerRunAndMissingShader) {
  TPainterData* data = Data();
  auto* a = engine::GameObject::Create("TerrainA")->AddComponent<TPainterController>();
  a->PainterData = data;
  Tick();  // Start fills
  ASSERT_TRUE(data->mSync);
  // A marker written by hand into the material: a second fill from b's Start would be expected to
  // replace it.
  data->PainterMaterial->SetFloat("_Metallic", 0.25f);
  auto* b = engine::GameObject::Create("TerrainB")->AddComponent<TPainterController>();
  b->PainterData = data;
  Tick();
  EXPECT_FLOAT_EQ(data->PainterMaterial->GetFloat("_Metallic"), 0.25f);  // not refilled
  TPainterData* none = TPainterData::Create();
  none->set_name("Bare");
  EXPECT_FALSE(none->SyncMaterialData());
  EXPECT_TRUE(log_->Contains("TPainter Bare Shader is null!!")) << log_->Dump();
  // The test adds no MeshRenderer, yet one must be there once the controller exists.
  EXPECT_NE(a->TPainterRenderer(), nullptr);
  EXPECT_EQ(a->TPainterRenderer(), a->GetComponent<engine::MeshRenderer>());
}

TEST_F(TPainterTest, TerrainLevelsSetTheShaderLevelOfDetail) {
  TPainterData* data = Data();
  auto* c = engine::GameObject::Create("Terrain")->AddComponent<TPainterController>();
  EXPECT_EQ(c->Feature(), Vorkelgame::Quality::Runtime::EQualityFeature::Terrain);
  c->PainterData = data;
  // Level 5 gets 200, the same as level 0. It also comes last, so the shader is left at 200 and
  // the later check without data can tell a stored level 2 from an applied one, which would give
  // 500.
  for (auto [level, lod] : {std::pair{0, 200}, {1, 300}, {2, 500}, {5, 200}}) {
    c->set_QualityLevel(level);
    EXPECT_EQ(data->PaintShader->maximumLOD(), lod) << level;
  }
  c->PainterData = nullptr;
  c->set_QualityLevel(2);  // only stored
  EXPECT_EQ(c->QualityLevel(), 2);
  EXPECT_EQ(data->PaintShader->maximumLOD(), 200);
}

TEST_F(TPainterTest, TextureArraySlices) {
  engine::Texture2DArray* t = engine::Texture2DArray::Create(2, 2, 2);
  EXPECT_EQ(t->depth(), 2);
  std::vector<engine::Color32> red(4, engine::Color32(255, 0, 0, 255));
  // A 2 x 2 slice takes exactly 4 pixels and the valid slices are 0 and 1, so slice 2 and the
  // empty list are both refused.
  EXPECT_TRUE(t->SetPixels32(red, 1));
  EXPECT_FALSE(t->SetPixels32(red, 2));
  EXPECT_FALSE(t->SetPixels32({}, 0));
  EXPECT_EQ(t->SampleSlice(0.75f, 0.75f, 1), engine::Color32(255, 0, 0, 255));
  // Slice 0 still holds the 205 fill it was created with, so neither the write to slice 1 nor the
  // refused empty write touched it.
  EXPECT_EQ(t->SampleSlice(0.75f, 0.75f, 0), engine::Color32(205, 205, 205, 205));
  EXPECT_TRUE(t->GetPixels32(3).empty());
}

}  // namespace
