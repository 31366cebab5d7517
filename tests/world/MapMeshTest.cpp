#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"
#include "world/MapMeshHelpler.h"

using namespace Vorkelgame;

namespace {

using MapMeshTest = testsupport::EngineTest;

TEST_F(MapMeshTest, OffsetAndTilingSampleTheSpriteAreaOfItsAtlas) {
  auto* atlas = engine::Texture2D::Create(200, 100);
  auto* material = engine::Material::Create(engine::Shader::Create(engine::Shader::Description{"Map/Tile"}));
  struct Case {
    const char* what;
    engine::Rect rect, textureRect;
    engine::Vector2 offsetInRect;
    engine::Vector2 scale, offset;
  };
  const Case cases[] = {
      {"untrimmed", {50, 20, 100, 50}, {}, {}, {0.5f, 0.5f}, {0.25f, 0.2f}},
      {"packed without trimming", {0, 0, 40, 40}, {120, 60, 40, 40}, {}, {0.2f, 0.4f}, {0.6f, 0.6f}},
      // 4 left, 2 bottom, 6 right, 8 top trimmed away: the whole rectangle is sampled, the packed
      // pixels where they lie.
      {"trimmed", {0, 0, 50, 40}, {104, 42, 40, 30}, {4, 2}, {0.25f, 0.4f}, {0.5f, 0.4f}},
  };
  for (const Case& c : cases) {
    engine::Sprite::Data d;
    d.rect = c.rect;
    d.textureRect = c.textureRect;
    d.textureRectOffset = c.offsetInRect;
    engine::Sprite* sprite = engine::Sprite::Create(atlas, d);
    ASSERT_NE(sprite, nullptr) << c.what;
    MapMeshHelpler::SetTextureOffsetAndTill(material, "_MainTex", sprite);
    EXPECT_FLOAT_EQ(material->GetTextureScale("_MainTex").x, c.scale.x) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureScale("_MainTex").y, c.scale.y) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, c.offset.x) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, c.offset.y) << c.what;
  }
  MapMeshHelpler::SetTextureOffsetAndTill(material, "_Other", nullptr);  // nothing happens
  EXPECT_EQ(material->GetTextureScale("_Other"), engine::Vector2(1, 1));
}

}  // namespace
