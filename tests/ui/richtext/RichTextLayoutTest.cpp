// Line layout on fixed metrics: widths, heights, wrapping, truncation, alignment, wires, links,
// colours and styles.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/richtext/RichTextFixture.h"

using Vorkelgame::TezRichText;
using CharType = TezRichText::CharType;
using richtexttest::RichTextTest;

namespace {

class RichTextLayoutTest : public RichTextTest {};

TEST_F(RichTextLayoutTest, GoldenLinesOnFixedMetrics) {
  TezRichText* t = Make();
  // Empty text: no lines, nothing preferred.
  t->set_text("");
  EXPECT_TRUE(t->lines().empty());
  EXPECT_EQ(t->preferredWidth(), 0);
  EXPECT_EQ(t->preferredHeight(), 0);

  // "ab": one line of the minimum height; width = 20 + 8 + 20.
  t->set_text("ab");
  ASSERT_EQ(t->lines().size(), 1u);
  EXPECT_FLOAT_EQ(t->lines()[0]->width, 48);
  EXPECT_FLOAT_EQ(t->lines()[0]->height, 40);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 48);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
  // The glyph quads: top-left, top-right, bottom-right, bottom-left; the descender touches the bottom.
  auto q = Quads(t, CharType::Normal);
  ASSERT_EQ(q.size(), 2u);
  const auto& v = q[1]->vertices;
  EXPECT_FLOAT_EQ(v[0].position.x, 28);
  EXPECT_FLOAT_EQ(v[1].position.x, 48);
  EXPECT_FLOAT_EQ(v[0].position.y, -15);
  EXPECT_FLOAT_EQ(v[2].position.y, -40);
  EXPECT_FLOAT_EQ(v[3].position.x, 28);
  EXPECT_FLOAT_EQ(v[0].uv0.y, 0.2f);
  EXPECT_FLOAT_EQ(v[2].uv0.x, 0.3f);

  // Two lines with a spacing of 5: 40 + 5 + 40; the second line lies 45 below the first.
  t->set_lineSpacing(5);
  t->set_text("a\nb");
  ASSERT_EQ(t->lines().size(), 2u);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 85);
  EXPECT_FLOAT_EQ(t->lines()[0]->y - t->lines()[1]->y, 45);
  t->set_lineSpacing(0);

  // Truncation: 50 high, two lines of 40: one line stays, the preferred height counts both.
  TezRichText* small = Make(400, 50);
  small->set_text("a\nb");
  EXPECT_EQ(small->lines().size(), 1u);
  EXPECT_FLOAT_EQ(small->preferredHeight(), 80);
  small->set_verticalOverflow(1);
  EXPECT_EQ(small->lines().size(), 2u);
}

TEST_F(RichTextLayoutTest, WrapsWhereTheRightEdgeReachesTheLimit) {
  TezRichText* t = Make();
  t->set_isCustomWidthToNewLine(true);
  t->set_customWidthToNewLine(76);  // "c" ends exactly at 76
  t->set_text("abcd");
  ASSERT_EQ(t->lines().size(), 2u);
  EXPECT_FLOAT_EQ(t->lines()[0]->width, 48);
  EXPECT_FLOAT_EQ(t->lines()[1]->width, 48);
  EXPECT_FLOAT_EQ(Quads(t, CharType::Normal)[2]->vertices[0].position.x, 0);  // "c" opens line 2
  t->set_horizontalOverflow(1);
  EXPECT_EQ(t->lines().size(), 1u);
  t->set_horizontalOverflow(0);
  // A glyph wider than the limit: the first line closes empty, then one glyph per line.
  t->set_text("WW");
  ASSERT_EQ(t->lines().size(), 3u);
  EXPECT_FLOAT_EQ(t->lines()[0]->width, 0);
  EXPECT_FLOAT_EQ(t->lines()[1]->width, 150);
  EXPECT_FLOAT_EQ(t->lines()[2]->width, 150);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 150);
}

TEST_F(RichTextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  struct Case {
    int alignment;
    float x;    // first line's left edge
    float top;  // first line's top
  };
  // 400 x 200 around a centred pivot: left -200, top 100; one line "ab" of 48 x 40.
  const Case cases[] = {{0, -200, 100}, {1, -24, 100}, {2, 152, 100}, {3, -200, 20},
                        {4, -24, 20},   {5, 152, 20},  {6, -200, -60}, {8, 152, -60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    TezRichText* t = Make(400, 200, {0.5f, 0.5f});
    t->set_alignment(c.alignment);
    t->set_text("ab");
    ASSERT_EQ(t->lines().size(), 1u);
    EXPECT_FLOAT_EQ(t->lines()[0]->x, c.x);
    EXPECT_FLOAT_EQ(t->lines()[0]->y, c.top);
  }
  // Right alignment: every line's right end touches the right edge.
  TezRichText* right = Make(400, 200, {0.5f, 0.5f});
  right->set_alignment(2);
  right->set_text("abc\na");
  for (const auto& l : right->lines()) EXPECT_FLOAT_EQ(l->x + l->width, 200);
  // Middle alignment of a text taller than the rectangle starts at its top.
  TezRichText* tall = Make(400, 100, {0.5f, 0.5f});
  tall->set_verticalOverflow(1);
  tall->set_alignment(4);
  tall->set_text("a\nb\nc\nd");
  EXPECT_FLOAT_EQ(tall->lines()[0]->y, 50);
}

TEST_F(RichTextLayoutTest, UnderlinesSplitAtColoursAndWrapsAndStrikeThroughsSitHigher) {
  TezRichText* t = Make();
  t->set_text("<u>ab<color=#ff0000>cd</u></color>");
  auto wires = Quads(t, CharType::UnderWire);
  ASSERT_EQ(wires.size(), 2u);
  EXPECT_FLOAT_EQ(wires[0]->vertices[0].position.x, 0);
  EXPECT_FLOAT_EQ(wires[0]->vertices[1].position.x, 48);
  EXPECT_FLOAT_EQ(wires[1]->vertices[0].position.x, 48);  // meets the first at the colour change
  EXPECT_FLOAT_EQ(wires[1]->vertices[1].position.x, 104);
  EXPECT_EQ(wires[0]->vertices[0].color, engine::Color32(0, 0, 0, 255));
  EXPECT_EQ(wires[1]->vertices[0].color, engine::Color32(255, 0, 0, 255));
  // At the line bottom, 2 high ("_"), sampling the inner half of the block glyph.
  EXPECT_FLOAT_EQ(wires[0]->vertices[3].position.y, -40);
  EXPECT_FLOAT_EQ(wires[0]->vertices[0].position.y, -38);
  EXPECT_FLOAT_EQ(wires[0]->vertices[0].uv0.x, 0.25f);
  EXPECT_FLOAT_EQ(wires[0]->vertices[0].uv0.y, 0.75f);
  EXPECT_FLOAT_EQ(wires[0]->vertices[2].uv0.x, 0.75f);
  EXPECT_FLOAT_EQ(wires[0]->vertices[2].uv0.y, 0.25f);

  t->set_isCustomWidthToNewLine(true);
  t->set_customWidthToNewLine(76);
  t->set_text("<u>abcd</u>");
  ASSERT_EQ(t->lines().size(), 2u);
  wires = Quads(t, CharType::UnderWire);
  ASSERT_EQ(wires.size(), 2u);
  EXPECT_FLOAT_EQ(wires[1]->vertices[0].position.x, 0);  // the later line starts at 0
  EXPECT_FLOAT_EQ(wires[1]->vertices[1].position.x, 48);
  EXPECT_FLOAT_EQ(wires[1]->vertices[3].position.y, -80);

  t->set_isCustomWidthToNewLine(false);
  t->set_text("<color=#ff0000><d>ab</d>");
  auto strikes = Quads(t, CharType::DeleteWire);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->vertices[0].color, engine::Color32(0, 0, 0, 255));  // the default colour
  EXPECT_FLOAT_EQ(strikes[0]->vertices[3].position.y, -40 + 12.5f);         // bottom + charMaxHeight / 2
  // An end tag without its begin: "</u>" and "</url>" show as text, "</d>" draws nothing.
  t->set_text("a</u>");
  EXPECT_EQ(Quads(t, CharType::Normal).size(), 5u);
  t->set_text("a</url>");
  EXPECT_EQ(Quads(t, CharType::Normal).size(), 7u);
  t->set_text("a</d></b></i></size></color>");
  EXPECT_EQ(Quads(t, CharType::Normal).size(), 1u);
  // An emote with no asset shows every character of its tag.
  t->set_text("a <emote=001>");
  EXPECT_EQ(Quads(t, CharType::Normal).size(), 12u);
  t->set_text("<size=40>x</size>");
  EXPECT_EQ(Quads(t, CharType::Normal).size(), 1u);
  EXPECT_EQ(glyphs_.lastSize, 28);
}

TEST_F(RichTextLayoutTest, LinksGiveOneRectanglePerLineWithTheSameArgument) {
  TezRichText* t = Make();
  t->set_isCustomWidthToNewLine(true);
  t->set_customWidthToNewLine(76);
  t->set_text("<url=x>abcd</url>");
  ASSERT_EQ(t->lines().size(), 2u);
  ASSERT_EQ(t->lines()[0]->linkDatas.size(), 1u);
  ASSERT_EQ(t->lines()[1]->linkDatas.size(), 1u);
  const auto& a = t->lines()[0]->linkDatas[0];
  const auto& b = t->lines()[1]->linkDatas[0];
  EXPECT_EQ(a.arg, "x");
  EXPECT_EQ(b.arg, "x");
  EXPECT_FLOAT_EQ(a.rect.x, 0);
  EXPECT_FLOAT_EQ(a.rect.width, 48);
  EXPECT_FLOAT_EQ(a.rect.y, -40);
  EXPECT_FLOAT_EQ(a.rect.height, 25);
  EXPECT_FLOAT_EQ(b.rect.y, -80);
  EXPECT_FLOAT_EQ(b.rect.width, 48);
  t->set_text("<url=a></url>");
  ASSERT_EQ(t->lines()[0]->linkDatas.size(), 1u);
  EXPECT_LT(t->lines()[0]->linkDatas[0].rect.width, 0);
}

TEST_F(RichTextLayoutTest, ColourTagsOfSixToSixteenDigitsWithAndWithoutHash) {
  using C = engine::Color32;
  struct Case {
    const char* digits;
    C top, bottom;
  };
  const C red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
  const Case cases[] = {
      {"ff0000", red, red},
      {"ff00007", red, red},  // a seventh digit is ignored; alpha stays 1
      {"ff000000", C(255, 0, 0, 0), C(255, 0, 0, 0)},
      {"ff000000ff00", red, green},
      {"ff000000ff00a", red, green},
      {"ff000000ff00ab", red, green},
      {"ff000000ff00abc", red, green},  // fifteen: three pairs each
      {"ff0000ff00ff00ff", C(255, 0, 0, 255), C(0, 255, 0, 255)},
      {"ff00000000ff0000", C(255, 0, 0, 0), C(0, 255, 0, 0)},
  };
  TezRichText* t = Make(2000, 200);
  for (const Case& c : cases)
    for (const char* hash : {"", "#"}) {
      const std::string tag = std::string("<color=") + hash + c.digits + ">";
      SCOPED_TRACE(tag);
      t->set_text(tag + "x</color>y");
      auto q = Quads(t, CharType::Normal);
      ASSERT_EQ(q.size(), 2u);
      EXPECT_EQ(q[0]->vertices[0].color, c.top);
      EXPECT_EQ(q[0]->vertices[1].color, c.top);
      EXPECT_EQ(q[0]->vertices[2].color, c.bottom);
      EXPECT_EQ(q[0]->vertices[3].color, c.bottom);
      EXPECT_EQ(q[1]->vertices[0].color, black);
    }
  // Colours do not nest, and a link end returns to the default colour too.
  t->set_text("<color=#ff0000><color=#00ff00>a</color>b<url=q><color=#ff0000>c</url>d");
  auto q = Quads(t, CharType::Normal);
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0]->vertices[0].color, green);
  EXPECT_EQ(q[1]->vertices[0].color, black);
  EXPECT_EQ(q[2]->vertices[0].color, red);
  EXPECT_EQ(q[3]->vertices[0].color, black);
}

TEST_F(RichTextLayoutTest, StylesSelectTheGlyphs) {
  TezRichText* t = Make();
  t->set_text("<b><i>x</i>y</b>z");
  EXPECT_EQ(glyphs_.lastStyle[U'x'], 3);
  EXPECT_EQ(glyphs_.lastStyle[U'y'], 1);
  EXPECT_EQ(glyphs_.lastStyle[U'z'], 0);
  t->set_text("<i><b>x</b>y</i>");
  EXPECT_EQ(glyphs_.lastStyle[U'x'], 3);
  EXPECT_EQ(glyphs_.lastStyle[U'y'], 2);
}

TEST_F(RichTextLayoutTest, NonFiniteSettingsNeverReachTheMesh) {
  TezRichText* t = Make();
  t->set_text("ab");
  t->set_offCharX(std::nanf(""));
  t->set_lineSpacing(INFINITY);
  EXPECT_FLOAT_EQ(t->offCharX(), 8);
  EXPECT_FLOAT_EQ(t->lineSpacing(), 0);
  t->set_offCharX(3e38f);
  t->set_alignment(2);  // right: x = left + width - infinity
  t->set_text("abcdef");
  for (const auto& line : t->lines())
    for (const auto& cd : line->charDatas)
      for (const auto& vtx : cd.vertices) EXPECT_TRUE(std::isfinite(vtx.position.x) && std::isfinite(vtx.position.y));
  for (const auto& vtx : t->meshVertices()) {
    EXPECT_TRUE(std::isfinite(vtx.position.x));
    EXPECT_TRUE(std::isfinite(vtx.position.y));
  }
}

}  // namespace
