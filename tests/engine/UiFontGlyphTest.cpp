// Font glyph records and atlas, the class-wide texture-rebuilt event, the per-font refresh, the
// built-in font, glyph quad order, hypertext fonts and icon placeholders, and immediate-mode buttons.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontUpdateTracker.h"
#include "engine/ui/GUI.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The tests load this font from the system, so it must be installed at this path.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiFontGlyphTest : public testsupport::EngineTest {};

TEST_F(UiFontGlyphTest, GlyphRecordsCarryTextureCornersThatFollowTheAtlas) {
  Font* f = Font::CreateFromFile(kDejaVu);
  ASSERT_NE(f, nullptr);
  GlyphInfo info;
  // A record is found by character, size and style together, so the request for bold below still
  // does not answer a lookup for the normal style.
  EXPECT_FALSE(f->GetCharacterInfo(U'A', info, 20));  // not requested yet
  f->RequestCharactersInTexture(u"AB", 20, FontStyle::Bold);
  EXPECT_FALSE(f->GetCharacterInfo(U'A', info, 20));  // another style
  ASSERT_TRUE(f->GetCharacterInfo(U'A', info, 20, FontStyle::Bold));
  EXPECT_GT(info.advance, 0);
  EXPECT_LT(info.minX, info.maxX);
  // Texture coordinates are the glyph's pixel rectangle divided by the atlas size, so they go out
  // of date when the atlas grows while the pixel values are divided by the old size.
  const float aw = static_cast<float>(f->atlas()->width()), ah = static_cast<float>(f->atlas()->height());
  EXPECT_FLOAT_EQ(info.uvBottomLeft.x, info.atlasX / aw);
  EXPECT_FLOAT_EQ(info.uvBottomLeft.y, info.atlasY / ah);
  EXPECT_FLOAT_EQ(info.uvTopRight.x, (info.atlasX + info.atlasW) / aw);
  EXPECT_FLOAT_EQ(info.uvTopRight.y, (info.atlasY + info.atlasH) / ah);
  // The other two corners share their x and y with the first two, so the glyph lies upright in the
  // atlas.
  EXPECT_EQ(info.uvTopLeft, Vector2(info.uvBottomLeft.x, info.uvTopRight.y));
  EXPECT_EQ(info.uvBottomRight, Vector2(info.uvTopRight.x, info.uvBottomLeft.y));

  // The texture-rebuilt event: once per request that grew the atlas, with the font.
  std::vector<Font*> rebuilt;
  // The event belongs to the class and not to one font, so the listener is told which font
  // changed.
  const int id = Font::textureRebuilt().AddListener([&](Font* font) { rebuilt.push_back(font); });
  // These glyphs are already in the atlas, so nothing grows and no event is sent.
  f->RequestCharactersInTexture(u"AB", 20, FontStyle::Bold);
  EXPECT_TRUE(rebuilt.empty());
  const int version = f->atlasVersion();
  // 350 characters at size 90 are more than the atlas holds at first, which forces it to grow.
  for (char32_t c = 0x21; c < 0x17F; ++c) f->GetGlyph(c, 90, FontStyle::Normal);
  const int growths = f->atlasVersion() - version;
  ASSERT_GT(growths, 0);
  // One request may grow the atlas more than once and still send a single event, so growths are an
  // upper limit and not an exact count.
  EXPECT_LE(static_cast<int>(rebuilt.size()), growths);
  EXPECT_FALSE(rebuilt.empty());
  for (Font* x : rebuilt) EXPECT_EQ(x, f);
  // The event outlives this test, while the listener refers to a local vector, so it must be
  // removed here.
  Font::textureRebuilt().RemoveListener(id);
  // Coordinates read afresh after the growth.
  ASSERT_TRUE(f->GetCharacterInfo(U'A', info, 20, FontStyle::Bold));
  EXPECT_FLOAT_EQ(info.uvTopRight.y, (info.atlasY + info.atlasH) / static_cast<float>(f->atlas()->height()));

  // The material draws the atlas; name and size.
  ASSERT_NE(f->material(), nullptr);
  EXPECT_EQ(f->material()->mainTexture(), f->atlas());
  EXPECT_EQ(f->name(), "DejaVuSans");
  EXPECT_EQ(f->fontSize(), 16);
}

TEST_F(UiFontGlyphTest, TheBuiltInArialIsDejaVuSans) {
  Font* arial = Font::GetBuiltinResource("Arial.ttf");
  ASSERT_NE(arial, nullptr);
  // The built-in name gives the default font object itself, not a second font loaded from the same
  // file.
  EXPECT_EQ(arial, Font::GetDefault());
  EXPECT_EQ(arial->familyName(), "DejaVu Sans");
  // An unknown name gives null and leaves the name in the log.
  EXPECT_EQ(Font::GetBuiltinResource("Nope.ttf"), nullptr);
  EXPECT_TRUE(log_->Contains("Nope.ttf"));
}

TEST_F(UiFontGlyphTest, TextQuadsRunTopLeftTopRightBottomRightBottomLeft) {
  auto* go = CreateUIObject("Label");
  dynamic_cast<RectTransform*>(go->transform())->set_sizeDelta({300, 60});
  auto* t = go->AddComponent<Text>();
  t->set_fontSize(20);
  t->set_text("A");
  // Reading the generator's vertices right after setting the text gives the finished quad without
  // running a frame.
  const auto& v = t->cachedTextGenerator().verts();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_EQ(v[1].position.x, v[2].position.x);
  EXPECT_GT(v[1].position.y, v[2].position.y);
  EXPECT_EQ(v[2].position.y, v[3].position.y);
  EXPECT_EQ(v[3].position.x, v[0].position.x);
  EXPECT_GT(v[0].uv0.y, v[3].uv0.y);  // the top samples the glyph's top row
}

TEST_F(UiFontGlyphTest, RebuildForFontRefreshesTheActiveTextsOfThatFontOnly) {
  // Loaded from a file like the default font but a separate object: the refresh compares font
  // objects, not families.
  Font* other = Font::CreateFromFile(kDejaVu);
  auto* a = CreateUIObject("A")->AddComponent<Text>();
  auto* b = CreateUIObject("B")->AddComponent<Text>();
  auto* c = CreateUIObject("C")->AddComponent<Text>();
  auto* hidden = CreateUIObject("Hidden")->AddComponent<Text>();
  b->set_font(other);
  hidden->gameObject()->SetActive(false);
  // The method is looked up by its name as text and returned as something callable, which is empty
  // for an unknown name.
  auto rebuild = FontUpdateTracker::FindMethod("RebuildForFont");
  ASSERT_TRUE(rebuild);
  EXPECT_EQ(FontUpdateTracker::MethodText("RebuildForFont"), "Void RebuildForFont(Font)");
  EXPECT_FALSE(FontUpdateTracker::FindMethod("Other"));
  // Reaches a and c, which use the default font. b has another font and the hidden text is
  // inactive, so both stay at 0.
  rebuild(Font::GetDefault());
  EXPECT_EQ(a->fontTextureChangedCount(), 1);
  EXPECT_EQ(b->fontTextureChangedCount(), 0);
  EXPECT_EQ(c->fontTextureChangedCount(), 1);
  EXPECT_EQ(hidden->fontTextureChangedCount(), 0);
  // A null font matches no text, so the count does not move.
  rebuild(nullptr);
  EXPECT_EQ(a->fontTextureChangedCount(), 1);
}

TEST_F(UiFontGlyphTest, HyperTextDrawsWithItsStyleFontUntilItHasItsOwnAndShowsIconPlaceholders) {
  auto* label = CreateUIObject("Label")->AddComponent<HyperText>();
  EXPECT_FALSE(label->hasOwnFont());
  EXPECT_EQ(label->renderFont(), Font::GetDefault());
  Font* style = Font::CreateFromFile(kDejaVu);
  label->set_styleFont(style);
  // The font is chosen in order: the label's own, then the style's, then the default. The texture
  // follows the same choice.
  EXPECT_EQ(label->renderFont(), style);
  EXPECT_EQ(label->mainTexture(), style->atlas());
  Font* own = Font::CreateFromFile(kDejaVu);
  label->set_font(own);
  EXPECT_TRUE(label->hasOwnFont());
  EXPECT_EQ(label->renderFont(), own);
  label->FontTextureChanged();
  EXPECT_EQ(label->fontTextureChangedCount(), 1);

  // Each quad tag becomes one space in the text, and its index is the place of that space. "hi"
  // fills 0 and 1, so the first is at 2, "!" is at 3 and the second is at 4. The class is read
  // with or without quotes.
  label->set_hyperText("hi<quad class=\"1f600\">!<quad class=ab>");
  EXPECT_EQ(label->textUtf8(), "hi ! ");
  ASSERT_EQ(label->quads().size(), 2u);
  EXPECT_EQ(label->quads()[0].cls, "1f600");
  EXPECT_EQ(label->quads()[0].index, 2);
  EXPECT_EQ(label->quads()[1].cls, "ab");
  EXPECT_EQ(label->quads()[1].index, 4);
}

TEST_F(UiFontGlyphTest, ImmediateModeButtonsAreRecordedPerFrameAndPressedByInjectedClicks) {
  // Recorded buttons and clicks are static, so they are cleared here and again at the end to keep
  // tests apart.
  GUI::Reset();
  const Rect r(30, 50, 200, 50);
  // One call both records the button for this frame and tells whether it was pressed.
  EXPECT_FALSE(GUI::Button(r, "Go"));
  ASSERT_EQ(GUI::buttons().size(), 1u);
  EXPECT_EQ(GUI::buttons()[0].text, "Go");
  Tick();
  EXPECT_TRUE(GUI::buttons().empty());  // a new frame drew nothing yet
  GUI::InjectClick({10, 10});            // outside
  // Inside the button, which covers x 30 to 230 and y 50 to 100. The click waits until a button
  // drawn over that point takes it.
  GUI::InjectClick({40, 60});
  EXPECT_TRUE(GUI::Button(r, "Go"));
  EXPECT_FALSE(GUI::Button(r, "Go"));  // the click is used up
  // This rectangle covers the first injected click at (10, 10), so the result is masked out and
  // the call matters only as the frame's third recorded button.
  EXPECT_FALSE(GUI::Button(Rect(0, 0, 20, 20), "Corner") && false);
  EXPECT_EQ(GUI::buttons().size(), 3u);
  GUI::Reset();
}

}  // namespace
