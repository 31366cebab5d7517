// The rich-text component: start with the built-in font, clamps, link clicks through the event
// system, the outline order, the class-wide font and re-layout after a real atlas growth.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Raycaster.h"
#include "ui/richtext/RichTextFixture.h"

using Vorkelgame::TezRichText;
using richtexttest::RichTextTest;
using namespace engine;

namespace {

class RichTextComponentTest : public RichTextTest {
 protected:
  void TearDown() override {
    TezRichText().set_font(nullptr);
    RichTextTest::TearDown();
  }
  // A rich text under an overlay canvas with an event system, 400 x 200, pivot at the top left.
  TezRichText* MakeOnCanvas() {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<ui::EventSystem>();
    es->AddComponent<ui::StandaloneInputModule>();
    GameObject* cgo = ui::CreateUIObject("Canvas");
    cgo->AddComponent<Canvas>();
    cgo->AddComponent<ui::GraphicRaycaster>();
    GameObject* go = ui::CreateUIObject("Rich", cgo->transform());
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->set_sizeDelta({400, 200});
    rt->set_pivot({0, 1});
    auto* t = go->AddComponent<TezRichText>();
    t->set_glyphSource(&glyphs_);
    return t;
  }
  void Click(TezRichText* t, Vector2 local) {
    auto* rt = dynamic_cast<RectTransform*>(t->transform());
    const Vector3 world = rt->TransformPoint(Vector3(local.x, local.y, 0));
    const Vector2 screen(world.x, world.y);  // overlay canvas: world units are pixels
    Input::InjectMouse(screen, 0, true);
    Tick();
    Input::InjectMouse(screen, 0, false);
    Tick();
  }
};

TEST_F(RichTextComponentTest, StartsWithTheBuiltInFontAndAnEmptyLayout) {
  TezRichText::Font* builtin = ui::Font::GetBuiltinResource("Arial.ttf");
  ASSERT_NE(builtin, nullptr) << "DejaVu Sans stands for Arial.ttf";
  auto* go = ui::CreateUIObject("Rich");
  auto* t = go->AddComponent<TezRichText>();
  EXPECT_EQ(TezRichText::font(), nullptr);
  Tick();
  EXPECT_EQ(TezRichText::font(), builtin);
  EXPECT_TRUE(t->lines().empty());
  EXPECT_EQ(t->preferredWidth(), 0);
  EXPECT_EQ(t->preferredHeight(), 0);
  EXPECT_EQ(t->mainTexture(), builtin->material()->mainTexture());
  EXPECT_EQ(t->mainTexture(), builtin->atlas());
  EXPECT_EQ(t->minWidth(), 0);
  EXPECT_EQ(t->flexibleWidth(), -1);
  EXPECT_EQ(t->layoutPriority(), 0);
}

TEST_F(RichTextComponentTest, SettersClampAndTheOutlineColourWaitsForTheOutline) {
  TezRichText* t = Make();
  t->set_text("abc");
  t->set_maxChars(0);
  EXPECT_EQ(t->parsedText(), u"\n");
  EXPECT_TRUE(t->meshVertices().empty());
  t->set_maxChars(-5);
  EXPECT_EQ(t->maxChars(), 0);
  t->set_fontSize(0);
  EXPECT_EQ(t->fontSize(), 1);
  // A cut never keeps half of a surrogate pair.
  t->set_maxChars(3);
  t->set_text("ab\xF0\x9F\x98\x80");
  EXPECT_EQ(t->parsedText(), u"ab\n");
  t->set_maxChars(4);
  EXPECT_EQ(t->parsedText(), u"ab\U0001F600\n");

  t->set_text("a");
  const int before = t->layoutCount();
  t->set_outLineColor(Color(1, 0, 0, 1));
  EXPECT_EQ(t->layoutCount(), before);  // outline off: no layout
  t->set_isNeedOutLine(true);
  const auto& verts = t->meshVertices();
  ASSERT_EQ(verts.size(), 20u);
  EXPECT_EQ(verts[0].color, Color32(255, 0, 0, 255));
}

TEST_F(RichTextComponentTest, OutlineCopiesComeBeforeTheirGlyphAndWiresHaveNone) {
  TezRichText* t = Make();
  t->set_isNeedOutLine(true);
  t->set_outLineColor(Color(0, 0, 1, 1));
  t->set_text("<u>a</u>");
  const auto& v = t->meshVertices();
  const auto& idx = t->meshIndices();
  ASSERT_EQ(v.size(), 24u);  // four outline copies, the glyph, the underline
  const auto& glyph = t->lines()[0]->charDatas[0].vertices;
  const float offsets[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < 4; ++k) {
      const auto& o = v[static_cast<size_t>(q * 4 + k)];
      EXPECT_FLOAT_EQ(o.position.x, glyph[k].position.x + offsets[q][0]);
      EXPECT_FLOAT_EQ(o.position.y, glyph[k].position.y + offsets[q][1]);
      EXPECT_EQ(o.color, Color32(0, 0, 255, 255));
      EXPECT_EQ(o.uv0, glyph[k].uv0);
    }
  EXPECT_EQ(v[16].position, glyph[0].position);
  EXPECT_EQ(v[16].color, Color32(0, 0, 0, 255));
  EXPECT_EQ(v[20].color, Color32(0, 0, 0, 255));  // the underline, once
  ASSERT_EQ(idx.size(), 36u);
  EXPECT_EQ(std::vector<int>(idx.begin() + 6, idx.begin() + 12), (std::vector<int>{4, 5, 6, 4, 6, 7}));
}

TEST_F(RichTextComponentTest, ClicksOnALinkCallTheCallbackWithItsArgument) {
  TezRichText* t = MakeOnCanvas();
  std::vector<std::string> clicked;
  t->set_onLinkClick([&](const std::string& arg) { clicked.push_back(arg); });
  t->set_text("see <url=shop>this</url> now");
  Tick();
  // "see " takes 0..112; "this" 112..216 between y -40 and -15.
  Click(t, {150, -30});
  EXPECT_EQ(clicked, (std::vector<std::string>{"shop"}));
  Click(t, {20, -30});   // on "see"
  Click(t, {150, -60});  // below the line
  EXPECT_EQ(clicked.size(), 1u);
  // A press that turned into a drag does not fire.
  ui::PointerEventData e;
  t->OnBeginDrag(e);
  Click(t, {150, -30});
  EXPECT_EQ(clicked.size(), 1u);
  t->OnEndDrag(e);
  Click(t, {150, -30});
  EXPECT_EQ(clicked.size(), 2u);

  // A 150-character argument reaches the callback unchanged (it is outside input: scripts check it).
  std::string arg = "id=7&x='a b'";
  arg += std::string(150 - arg.size(), 'z');
  t->set_text("<url=" + arg + ">go</url>");
  Tick();
  Click(t, {10, -30});
  ASSERT_EQ(clicked.size(), 3u);
  EXPECT_EQ(clicked.back(), arg);
  // A link broken over two lines fires from either part.
  t->set_isCustomWidthToNewLine(true);
  t->set_customWidthToNewLine(76);
  t->set_text("<url=w>abcd</url>");
  Tick();
  Click(t, {10, -30});
  Click(t, {10, -70});
  EXPECT_EQ(std::vector<std::string>(clicked.end() - 2, clicked.end()), (std::vector<std::string>{"w", "w"}));
  // A callback that changes the text during the click is safe.
  t->set_onLinkClick([&](const std::string& a) {
    clicked.push_back(a);
    t->set_text("");
  });
  EXPECT_TRUE(t->ClickAt({10, -30}));
  EXPECT_TRUE(t->lines().empty());
}

TEST_F(RichTextComponentTest, DestroyDropsTheCallbackAndTheFontSubscription) {
  auto& event = ui::Font::textureRebuilt();
  const int base = event.GetListenerCount();
  TezRichText* t = Make();
  t->set_onLinkClick([](const std::string&) {});
  Tick();
  EXPECT_EQ(event.GetListenerCount(), base + 1);
  Object::DestroyImmediate(t);
  EXPECT_EQ(event.GetListenerCount(), base);
}

TEST_F(RichTextComponentTest, TheFontIsSharedAndARealAtlasGrowthRelaysEveryRichTextNextFrame) {
  ui::Font* font = ui::Font::CreateFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  auto* a = ui::CreateUIObject("A")->AddComponent<TezRichText>();
  auto* b = ui::CreateUIObject("B")->AddComponent<TezRichText>();
  for (auto* t : {a, b}) dynamic_cast<RectTransform*>(t->transform())->set_sizeDelta({400, 200});
  a->set_font(font);
  EXPECT_EQ(TezRichText::font(), font);
  a->set_text("hello");
  b->set_text("world");
  Tick();
  ASSERT_FALSE(a->lines().empty());
  const int la = a->layoutCount(), lb = b->layoutCount();
  const int atlasBefore = font->atlas()->height();
  // Another text fills the atlas until it grows.
  std::u16string many;
  for (char16_t c = 0x21; c < 0x17F; ++c) many.push_back(c);
  font->RequestCharactersInTexture(many, 90);
  ASSERT_GT(font->atlas()->height(), atlasBefore);
  EXPECT_TRUE(a->isFontTextureDirty());
  EXPECT_TRUE(b->isFontTextureDirty());
  Tick();
  EXPECT_EQ(a->layoutCount(), la + 1);
  EXPECT_EQ(b->layoutCount(), lb + 1);
  EXPECT_FALSE(a->isFontTextureDirty());
  // The glyph quads read the grown atlas's coordinates.
  const ui::GlyphInfo h = font->GetGlyph(U'h', 28, ui::FontStyle::Normal);
  const auto& q = a->lines()[0]->charDatas[0].vertices;
  EXPECT_FLOAT_EQ(q[0].uv0.x, h.uvTopLeft.x);
  EXPECT_FLOAT_EQ(q[0].uv0.y, h.uvTopLeft.y);
  EXPECT_FLOAT_EQ(q[2].uv0.y, h.uvBottomRight.y);
  // Setting the font lays out only the component written to.
  const int la2 = a->layoutCount(), lb2 = b->layoutCount();
  b->set_font(ui::Font::GetDefault());
  EXPECT_EQ(a->layoutCount(), la2);
  EXPECT_EQ(b->layoutCount(), lb2 + 1);
}

}  // namespace

namespace {

// A layout group that sizes its children re-lays out when a rich text's preferred size changes.
TEST_F(RichTextComponentTest, ALayoutGroupFollowsThePreferredSizeOfItsRichText) {
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* column = engine::ui::CreateUIObject("Column", canvas->transform());
  dynamic_cast<engine::RectTransform*>(column->transform())->set_sizeDelta({400, 600});
  auto* group = column->AddComponent<engine::ui::VerticalLayoutGroup>();
  group->set_childControlHeight(true);
  group->set_childControlWidth(true);
  group->set_childForceExpandHeight(false);
  engine::GameObject* go = engine::ui::CreateUIObject("Line", column->transform());
  auto* t = go->AddComponent<Vorkelgame::TezRichText>();
  t->set_glyphSource(&glyphs_);
  t->set_verticalOverflow(1);  // the height is the group's to give
  t->set_text("one");
  Tick(2);
  auto* r = dynamic_cast<engine::RectTransform*>(go->transform());
  EXPECT_FLOAT_EQ(r->rect().height, 40);
  t->set_text("one<r>two<r>three");
  Tick();
  EXPECT_FLOAT_EQ(t->preferredHeight(), 120);
  EXPECT_FLOAT_EQ(r->rect().height, 120);
}

}  // namespace
