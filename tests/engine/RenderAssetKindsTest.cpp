/*
 * Packs a texture, a sprite, a shader, a material and a font into a bundle on disk, then loads
 * each one back by name and compares it with its source. The fixture registers the loaders for
 * these kinds before the test and takes them out afterwards. The assets are checked in the order
 * of their dependencies, since the material must end up holding the very shader and texture
 * objects loaded before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderAssetKindsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::RegisterAssetKinds();
  }
  // Registering a null loader takes a kind out again. The table is reached through static calls
  // and is not owned by the fixture, so the entries are removed here, before the base class tears
  // down the engine.
  void TearDown() override {
    namespace k = bundle::kind;
    for (const char* kind : {k::Texture, k::Sprite, k::Material, k::Shader, k::Font}) AssetBundle::RegisterKind(kind, nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(RenderAssetKindsTest, TexturesSpritesMaterialsShadersAndFontsLoadAsEngineObjects) {
  Texture2D* src = Texture2D::Create(4, 2, TextureFormat::RGBA32, false);
  // The marked pixel is in the last column and last row, so an image flipped either way on its
  // path through the PNG would fail the check below.
  src->SetPixel(3, 1, Color(1, 0, 0, 1));
  const std::string png = src->EncodeToPNG();
  // Read from the host's installed fonts, so the test depends on this file being there. Binary
  // mode keeps the bytes unchanged.
  std::ifstream ttf("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  std::ostringstream ttfBytes;
  ttfBytes << ttf.rdbuf();

  testsupport::BundleBuilder b(temp_->path() / "content");
  // The same PNG goes in twice: without metadata it loads as a texture, and with the sprite
  // metadata as a sprite. The material names its texture by a lower-case path under "assets/",
  // unlike the mixed case used to add it.
  b.Asset("Res/Art/Plain.png", png)
      .Asset("Res/Art/Button.png", png)
      .Meta("Res/Art/Button.png", {{"kind", "sprite"}, {"rect", {0, 0, 4, 2}}, {"pivot", {0.5, 0}},
                                   {"border", {1, 0, 1, 0}}, {"pixelsPerUnit", 50}})
      .Asset("Res/Art/Glow.shader",
             "Shader \"vorkelgame/Effect/Glow\" {\n Properties {\n  _MainTex (\"Tex\", 2D) = \"white\" {}\n"
             "  _Power (\"Power\", Range(0, 4)) = 2\n  _Tint (\"Tint\", Color) = (1, 0.5, 0, 1)\n }\n"
             " SubShader { Tags { \"Queue\" = \"Transparent+10\" } Pass { } Pass { } }\n}\n")
      .Asset("Res/Art/Glow.mat",
             R"({"shader": "vorkelgame/Effect/Glow", "renderQueue": 3100, "keywords": ["GLOW_ON"],
                 "floats": {"_Power": 3}, "colors": {"_Tint": {"r": 0, "g": 1, "b": 0, "a": 1}},
                 "textures": {"_MainTex": {"asset": "assets/res/art/plain.png", "scale": {"x": 2, "y": 2}}}})")
      .Asset("Res/Art/Sans.ttf", ttfBytes.str());
  ASSERT_TRUE(b.Pack(temp_->path() / "out").ok);
  AssetBundle* bundle =
      AssetBundle::LoadFromFile(testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "res/art.gamepak.bytes").string());
  // Stops here on failure, since everything below uses the bundle; the engine log is added to the
  // message to tell why loading failed.
  ASSERT_NE(bundle, nullptr) << log_->Dump();

  auto* plain = bundle->LoadAsset<Texture2D>("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->width(), 4);
  EXPECT_TRUE(Color32(plain->GetPixel(3, 1)) == Color32(255, 0, 0, 255));

  auto* sprite = bundle->LoadAsset<Sprite>("Button");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
  // The metadata gives the pivot as a fraction of the rectangle and the sprite reports it in
  // pixels: 0.5 * 4 = 2 and 0 * 2 = 0.
  EXPECT_EQ(sprite->pivot(), Vector2(2, 0));
  EXPECT_EQ(sprite->border(), Vector4(1, 0, 1, 0));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);

  auto* shader = bundle->LoadAsset<Shader>("Glow");
  ASSERT_NE(shader, nullptr);
  // Loading the shader also makes it known under the name inside its source, which is not its
  // asset name.
  EXPECT_EQ(Shader::Find("vorkelgame/Effect/Glow"), shader);
  EXPECT_EQ(shader->GetPropertyCount(), 3);
  // The Transparent queue is 3000, and the tag adds 10.
  EXPECT_EQ(shader->renderQueue(), 3010);
  EXPECT_EQ(shader->passCount(), 2);

  // The extension is needed because the shader and the material are both called "Glow".
  auto* mat = bundle->LoadAsset<Material>("Glow.mat");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->shader(), shader);
  // The material's own queue wins over the 3010 of its shader. In the same way _Power is 3 and not
  // the default 2, and _Tint is green and not orange.
  EXPECT_EQ(mat->renderQueue(), 3100);
  EXPECT_TRUE(mat->IsKeywordEnabled("GLOW_ON"));
  EXPECT_EQ(mat->GetFloat("_Power"), 3.0f);
  EXPECT_EQ(mat->GetColor("_Tint"), Color(0, 1, 0, 1));
  // Compares pointers: the reference leads to the texture already loaded, not to a second copy of
  // it.
  EXPECT_EQ(mat->mainTexture(), plain);
  EXPECT_EQ(mat->mainTextureScale(), Vector2(2, 2));

  auto* font = bundle->LoadAsset<ui::Font>("Sans");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasCharacter(U'A'));
  // A lower bound, not an exact width, shows that the outline was read without tying the test to
  // the font's metrics.
  EXPECT_GT(font->GetGlyph(U'A', 20, ui::FontStyle::Normal).advance, 5.0f);
}

}  // namespace
