// The three-colour text gradient: band cuts, clamped fractions, colours, leftover vertices and the
// modifier inside a text's mesh rebuild.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"
#include "ui/richtext/TextGradient.h"

using namespace engine;
using namespace engine::ui;
using Vorkelgame::TextGradient;

namespace {

class TextGradientTest : public testsupport::EngineTest {
 protected:
  // One glyph quad 10 wide, 30 high; the bottom slanted 2 to the left (italic).
  static void AddGlyph(VertexHelper& vh) {
    UIVertex c[4];
    const float xy[4][2] = {{0, 30}, {10, 30}, {8, 0}, {-2, 0}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
      c[k].position = Vector3(xy[k][0], xy[k][1], 3);
      c[k].normal = Vector3(1, 2, 3);
      c[k].uv0 = Vector4(uv[k][0], uv[k][1], 0, 0);
      c[k].color = Color32(9, 9, 9, 9);
    }
    vh.AddUIVertexQuad(c);
  }
  TextGradient* Make() {
    auto* g = GameObject::Create("Grad")->AddComponent<TextGradient>();
    g->top = Color(1, 0, 0, 1);
    g->center = Color(0, 1, 0, 0.5f);
    g->bottom = Color(0, 0, 1, 1);
    return g;
  }
};

TEST_F(TextGradientTest, BandsAtTheControlFractions) {
  struct Case {
    float c0, c1;
    float y0, y1;  // left cut heights
  };
  const Case cases[] = {
      {0.333f, 0.666f, 30 - 30 * 0.333f, 30 - 30 * 0.666f},
      {0, 0.5f, 30, 15},    // no upper band
      {0.5f, 1, 15, 0},     // no lower band
      {0.8f, 0.2f, 6, 24},  // the middle band turns over
      {-1, 2, 30, 0},       // clamped
  };
  TextGradient* g = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c0 << " " << c.c1);
    g->control0 = c.c0;
    g->control1 = c.c1;
    VertexHelper vh;
    AddGlyph(vh);
    g->ModifyMesh(vh);
    const auto& v = vh.vertices();
    ASSERT_EQ(v.size(), 12u);
    ASSERT_EQ(vh.indices().size(), 18u);
    // Upper band: c0, c1 in the top colour, then R(c0), L(c0) in the centre colour.
    EXPECT_EQ(v[0].position, Vector3(0, 30, 3));
    EXPECT_EQ(v[0].normal, Vector3(1, 2, 3));
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(v[3].position.y, c.y0);
    EXPECT_FLOAT_EQ(v[3].position.x, 0);   // the upper corner's x
    EXPECT_FLOAT_EQ(v[2].position.x, 10);
    EXPECT_EQ(v[3].position.z, 0);
    EXPECT_EQ(v[3].normal, Vector3(0, 0, 0));
    EXPECT_EQ(v[3].color, Color32(0, 255, 0, 127));
    EXPECT_FLOAT_EQ(v[3].uv0.y, c.y0 / 30);
    // Middle band: L(c0), R(c0), R(c1), L(c1).
    EXPECT_FLOAT_EQ(v[4].position.y, c.y0);
    EXPECT_FLOAT_EQ(v[7].position.y, c.y1);
    // Lower band: L(c1), R(c1), then c2, c3 in the bottom colour.
    EXPECT_FLOAT_EQ(v[8].position.y, c.y1);
    EXPECT_EQ(v[10].position, Vector3(8, 0, 3));
    EXPECT_EQ(v[11].position, Vector3(-2, 0, 3));
    EXPECT_EQ(v[11].color, Color32(0, 0, 255, 255));
  }
}

TEST_F(TextGradientTest, LeftoverVerticesAreDroppedAndAnInactiveModifierChangesNothing) {
  TextGradient* g = Make();
  VertexHelper vh;
  AddGlyph(vh);
  vh.AddVert(UIVertex());
  vh.AddVert(UIVertex());
  g->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 12);  // 6 vertices: one glyph, 3 quads
  VertexHelper few;
  few.AddVert(UIVertex());
  g->ModifyMesh(few);
  EXPECT_EQ(few.currentVertCount(), 0);

  // On a text: each glyph becomes three quads; a disabled modifier leaves the mesh.
  auto* go = CreateUIObject("Label");
  dynamic_cast<RectTransform*>(go->transform())->set_sizeDelta({300, 60});
  auto* text = go->AddComponent<Text>();
  text->set_fontSize(20);
  text->set_text("AB");
  auto* onText = go->AddComponent<TextGradient>();
  onText->top = Color(1, 0, 0, 1);
  text->SetVerticesDirty();
  EXPECT_EQ(text->meshVertices().size(), 24u);
  EXPECT_EQ(text->meshVertices()[0].color, Color32(255, 0, 0, 255));
  onText->set_enabled(false);
  text->SetVerticesDirty();
  EXPECT_EQ(text->meshVertices().size(), 8u);
}

}  // namespace
