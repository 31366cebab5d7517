// Rich text and text gradient drawn by the software rasterizer, written to PNG and read back:
// gradient glyph colours, an underline drawn from the block glyph, a three-band gradient on a text.
#include <gtest/gtest.h>

#include "engine/render/DeviceProfile.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"
#include "ui/richtext/TextGradient.h"
#include "ui/richtext/TezRichText.h"

using namespace engine;
using namespace engine::ui;
using Vorkelgame::TezRichText;

namespace {

// Works on a 200 by 100 screen with one Canvas, so positions found in a mesh can be turned into
// pixels of the rendered image.
class RichTextPixelTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceProfile p;
    p.screenWidth = 200;
    p.screenHeight = 100;
    DeviceProfile::Set(p);
    root_ = CreateUIObject("Canvas");
    root_->AddComponent<Canvas>();
  }
  void TearDown() override {
    TezRichText().set_font(nullptr);
    EngineTest::TearDown();
  }
  // A child covering the whole canvas, its pivot at the top left.
  GameObject* Stretch(const char* name) {
    GameObject* go = CreateUIObject(name, root_->transform());
    auto* r = dynamic_cast<RectTransform*>(go->transform());
    r->set_anchorMin({0, 0});
    r->set_anchorMax({1, 1});
    // With the anchors in opposite corners of the parent, sizeDelta is the difference to the
    // parent's size, so zero gives exactly that size.
    r->set_sizeDelta({0, 0});
    r->set_pivot({0, 1});
    return go;
  }
  // Renders the screen, round-trips it through PNG and returns the decoded image.
  Texture2D* Shot() {
    // The tick lets layout and meshes follow the last changes before the screen is drawn.
    Tick();
    SoftwareRasterizer::RenderScreen();
    const std::string png = SoftwareRasterizer::ScreenTexture()->EncodeToPNG();
    Texture2D* back = Texture2D::Create(1, 1);
    EXPECT_TRUE(back->LoadImage(png));
    return back;
  }
  // The pixel under a local point of the object.
  static Color32 At(Texture2D* shot, Component* c, float lx, float ly) {
    // World coordinates are used as pixel coordinates without scaling, and the cast cuts off the
    // fraction.
    const Vector3 w = c->transform()->TransformPoint(Vector3(lx, ly, 0));
    return Color32(shot->GetPixel(static_cast<int>(w.x), static_cast<int>(w.y)));
  }
  GameObject* root_ = nullptr;
};

// Twelve colour digits hold two colours, the first for the top edge and the second for the bottom
// edge of the glyph. The full block U+2588 is used because it fills its quad, so samples near the
// edges hit colour.
TEST_F(RichTextPixelTest, GradientGlyphAndUnderlineReachThePixels) {
  auto* t = Stretch("Rich")->AddComponent<TezRichText>();
  t->set_fontSize(60);
  t->set_lineHeght(70);
  t->set_text("<color=#ff00000000ff>\u2588</color> <u><color=#00ff00>ab</color></u>");
  Tick();
  ASSERT_FALSE(t->lines().empty());
  const auto& glyph = t->lines()[0]->charDatas[0].vertices;  // the block
  const float left = glyph[0].position.x, right = glyph[1].position.x;
  const float top = glyph[0].position.y, bottom = glyph[3].position.y;
  ASSERT_GT(right - left, 10);
  // Keeps the samples meaningful: with a height over 30, three units are less than a tenth of it,
  // so red at the upper sample stays above about 229 and blue below about 26.
  ASSERT_GT(top - bottom, 30);
  Texture2D* shot = Shot();
  const float mx = (left + right) / 2;
  const Color32 high = At(shot, t, mx, top - 3), low = At(shot, t, mx, bottom + 3);
  EXPECT_GT(high.r, 200);
  EXPECT_LT(high.b, 60);
  EXPECT_GT(low.b, 200);
  EXPECT_LT(low.r, 60);
  EXPECT_EQ(At(shot, t, right + 4, (top + bottom) / 2), Color32(0, 0, 0, 255));  // the gap after it

  const TezRichText::CharData* wire = nullptr;
  for (const auto& cd : t->lines()[0]->charDatas)
    if (cd.cType == TezRichText::CharType::UnderWire && !wire) wire = &cd;  // the green segment
  ASSERT_NE(wire, nullptr);
  const float wx = (wire->vertices[0].position.x + wire->vertices[1].position.x) / 2;
  const float wy = (wire->vertices[0].position.y + wire->vertices[3].position.y) / 2;
  EXPECT_EQ(At(shot, t, wx, wy), Color32(0, 255, 0, 255));
}

// One glyph becomes three quads, 12 vertices, with v[0] at its top and v[11] at its bottom. The
// upper band mixes only red and green and the lower one only green and blue, so the third colour
// must stay near zero in each.
TEST_F(RichTextPixelTest, TextGradientColoursTheThreeBands) {
  auto* label = Stretch("Label")->AddComponent<Text>();
  label->set_fontSize(80);
  label->set_text("\u2588");
  auto* g = label->gameObject()->AddComponent<Vorkelgame::TextGradient>();
  g->top = Color(1, 0, 0, 1);
  g->center = Color(0, 1, 0, 1);
  g->bottom = Color(0, 0, 1, 1);
  // The colours are plain fields and tell the text nothing, so the mesh has to be marked for a
  // rebuild by hand.
  label->SetVerticesDirty();
  const auto& v = label->meshVertices();
  ASSERT_EQ(v.size(), 12u);
  const float x = (v[0].position.x + v[1].position.x) / 2;
  const float top = v[0].position.y, bottom = v[11].position.y;
  const float h = top - bottom;
  ASSERT_GT(h, 40);
  Texture2D* shot = Shot();
  const Color32 t = At(shot, label, x, top - 3), m = At(shot, label, x, top - h / 2), b = At(shot, label, x, bottom + 3);
  EXPECT_GT(t.r, 180);
  EXPECT_LT(t.b, 10);
  EXPECT_GT(m.g, 240);
  EXPECT_LT(m.r, 10);
  EXPECT_LT(m.b, 10);
  EXPECT_GT(b.b, 180);
  EXPECT_LT(b.r, 10);
}

}  // namespace
