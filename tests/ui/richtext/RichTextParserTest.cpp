// Markup parser: the mask encoding, the patterns in order, parameters and the preload list,
// tags of 100 units or more, and the small class helpers.
#include <gtest/gtest.h>

#include "engine/ui/Utf16.h"
#include "ui/richtext/TezRichTextParser.h"

using Vorkelgame::TezRichTextParser;
using engine::ui::Utf16ToUtf8;
using engine::ui::Utf8ToUtf16;

namespace {

// Holds copies of what one Parse call returns, so they outlive the parser that made them.
struct Parsed {
  std::string text;
  TezRichTextParser::Mask mask;
  TezRichTextParser::ParamMap params;
  TezRichTextParser::PreloadMap preload;
  TezRichTextParser::LongTagMap longTags;
  std::string Param(int i) const {
    auto it = params.find(i);
    return it == params.end() ? "<none>" : Utf16ToUtf8(it->second);
  }
  // Looks in both the mask and longTags, because a mask entry has room for only two digits of
  // length.
  TezRichTextParser::Tag TagAt(int i) const { return TezRichTextParser::TagAt(mask, longTags, i); }
};

// Runs a new parser on each call, so no long tags carry over from the text before. The parser
// works on UTF-16, so indexes and lengths in the result count UTF-16 units, while the text is
// converted back to UTF-8 for comparing.
Parsed Parse(const std::string& s, bool rich = true) {
  TezRichTextParser p;
  Parsed r;
  r.text = Utf16ToUtf8(p.Parse(Utf8ToUtf16(s), r.mask, r.params, r.preload, rich));
  r.longTags = p.longTags();
  return r;
}

// Puts the static path formats into a known state before each test, since a test that sets them
// changes them for later parsers too.
class RichTextParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TezRichTextParser::emotePngPathFormat.clear();
    TezRichTextParser::animEmotePrefabPathFormat.clear();
    TezRichTextParser::cIconPngPathFormat = "Assets/TezRichText/Atlas/Icon/{0}.png";
  }
};

// An entry is the kind's code plus the tag's length in units: "<url=shop>" has 10 units and code
// 20100, giving 20110, and "</url>" at index 12 gives 20300 + 6. The parameter is the captured
// part, without a leading "#" for colours, or the whole tag where nothing is captured, as with
// "<b>".
TEST_F(RichTextParserTest, MaskEntriesHoldCodePlusLengthAtTheTagStart) {
  struct Case {
    const char* text;
    int index;
    int entry;  // 0: no tag there
    const char* param;
  };
  const Case cases[] = {
      {"<b>x</b>", 0, 20703, "<b>"},
      {"<b>x</b>", 4, 20804, "</b>"},
      {"<color=#ff0000>", 0, 20015, "ff0000"},
      {"<color=ff0000>", 0, 20014, "ff0000"},
      {"<color=#ff00007f>", 0, 20017, "ff00007f"},
      {"<color=ff00ff00ff00ff00>", 0, 20024, "ff00ff00ff00ff00"},
      {"<color=#12345>", 0, 0, "<none>"},        // five digits: no tag
      {"<color=1234567890>", 0, 0, "<none>"},    // ten digits: no tag
      {"<color=12345678901234567>", 0, 0, "<none>"},
      {"<emote=007>", 0, 10011, "007"},
      {"<emote=7>", 0, 0, "<none>"},
      {"<emote=1234>", 0, 0, "<none>"},
      {"<url=shop>go</url>", 0, 20110, "shop"},
      {"<url=shop>go</url>", 12, 20306, "</url>"},
      {"<u>a</u>", 0, 20203, "<u>"},
      {"<u>a</u>", 4, 20604, "</u>"},
      {"<i>a</i>", 4, 21004, "</i>"},
      {"<size=40>x</size>", 0, 21109, "40"},
      {"<size=40>x</size>", 10, 21207, "</size>"},
      {"<d>a</d>", 0, 21303, "<d>"},
      {"<d>a</d>", 4, 21404, "</d>"},
      {"<res=a/b.png>", 0, 10213, "a/b.png"},
      {"<B>", 0, 0, "<none>"},
      {"<U>", 0, 0, "<none>"},
      {"</color>", 0, 20408, "</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed r = Parse(c.text);
    ASSERT_GT(r.mask.size(), static_cast<size_t>(c.index));
    EXPECT_EQ(r.mask[static_cast<size_t>(c.index)], c.entry);
    EXPECT_EQ(r.Param(c.index), c.param);
  }
}

// Both patterns need at least one character for the name: "<res=a.png>" gives 10200 + 11, while
// "<res=.png>" has nothing before the extension and is no tag. The res parameter keeps ".png" and
// is itself the preload key; the icon parameter is put into the icon path format.
TEST_F(RichTextParserTest, IconAndImageNamesNeedOneCharacter) {
  struct Case {
    const char* text;
    int entry;
    const char* param;
    const char* preload;  // "": nothing preloaded
  };
  const Case cases[] = {
      {"<icon=>", 0, "<none>", ""},
      {"<res=.png>", 0, "<none>", ""},
      {"<icon=>\n<res=.png>", 0, "<none>", ""},  // "." stops at the line feed
      {"<icon=>>", 10308, ">", "Assets/TezRichText/Atlas/Icon/>.png"},  // the name is ">"
      {"<icon=a>", 10308, "a", "Assets/TezRichText/Atlas/Icon/a.png"},
      {"<res=a.png>", 10211, "a.png", "a.png"},
      {"<res=.png.png>", 10214, ".png.png", ".png.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed r = Parse(c.text);
    EXPECT_EQ(r.mask[0], c.entry);
    EXPECT_EQ(r.Param(0), c.param);
    if (*c.preload) {
      ASSERT_EQ(r.preload.size(), 1u);
      EXPECT_EQ(r.preload[0].first, c.preload);
    } else {
      // The message is evaluated only when the check fails, so preload[0] is not read from an
      // empty list.
      EXPECT_TRUE(r.preload.empty()) << r.preload[0].first;
    }
  }
}

// Covers what parsing does to the text itself: "<r>" turns into a line feed, one more is added at
// the end, and the mask gets an entry for each unit of that result, so "a<r>b" yields four. With
// rich off, tags are plain characters, the mask holds zeros and there are no parameters or
// preloads.
TEST_F(RichTextParserTest, DisplayTextKeepsTagsAndEndsWithALineBreak) {
  Parsed r = Parse("");
  EXPECT_EQ(r.text, "\n");
  EXPECT_EQ(r.mask, TezRichTextParser::Mask({0}));
  r = Parse("a<r>b");
  EXPECT_EQ(r.text, "a\nb\n");
  EXPECT_EQ(r.mask.size(), 4u);
  r = Parse("a<r>b<b>", false);
  EXPECT_EQ(r.text, "a<r>b<b>\n");
  for (int v : r.mask) EXPECT_EQ(v, 0);
  EXPECT_TRUE(r.params.empty());
  EXPECT_TRUE(r.preload.empty());
  // "." stops at a line feed: no tag spans two lines.
  r = Parse("<icon=a\nb>");
  EXPECT_EQ(r.mask[0], 0);
}

TEST_F(RichTextParserTest, TheIconPatternIsGreedyAndLaterPatternsStillMarkTheirTags) {
  const Parsed r = Parse("<icon=a> and <b>x</b>");
  // The match runs to the last ">" of the line: 8 units for "<icon=a>", 5 for " and " and 8 for
  // "<b>x</b>" make 21. The bold tags inside it, at 13 and 17, still get their own entries.
  EXPECT_EQ(r.mask[0], 10300 + 21);
  EXPECT_EQ(r.Param(0), "a> and <b>x</b");
  EXPECT_EQ(r.mask[13], 20703);
  EXPECT_EQ(r.mask[17], 20804);
  ASSERT_EQ(r.preload.size(), 1u);
  EXPECT_EQ(r.preload[0].first, "Assets/TezRichText/Atlas/Icon/a> and <b>x</b.png");
  EXPECT_EQ(r.preload[0].second, 10300);
}

TEST_F(RichTextParserTest, PreloadKeysFollowThePathFormatsAndTheFirstKindStays) {
  Parsed r = Parse("<emote=001><emote=500>");
  ASSERT_EQ(r.preload.size(), 1u);  // both formats empty: one key ""
  EXPECT_EQ(r.preload[0].first, "");
  EXPECT_EQ(r.preload[0].second, 10000);
  TezRichTextParser::emotePngPathFormat = "E/{0}.png";
  TezRichTextParser::animEmotePrefabPathFormat = "A/{0}.prefab";
  r = Parse("<emote=007><emote=500><emote=007><res=x.png>");
  ASSERT_EQ(r.preload.size(), 3u);
  EXPECT_EQ(r.preload[0], std::make_pair(std::string("E/007.png"), 10000));
  EXPECT_EQ(r.preload[1], std::make_pair(std::string("A/500.prefab"), 10100));
  EXPECT_EQ(r.preload[2], std::make_pair(std::string("x.png"), 10200));
  EXPECT_EQ(r.mask[11], 10011);  // the mask never holds 10100
}

// A length of 156 added to 20100 would be 20256, which reads as kind 20200 with length 56. Such
// tags are therefore resolved through longTags by TagAt.
TEST_F(RichTextParserTest, TagsOf100UnitsOrMoreDecodeToTheirOwnKindAndLength) {
  const std::string arg(150, 'q');
  const std::string text = "<url=" + arg + ">go</url>";
  const Parsed r = Parse(text);
  const auto tag = r.TagAt(0);
  EXPECT_EQ(tag.kind, 20100);
  EXPECT_EQ(tag.length, 156);
  EXPECT_EQ(r.Param(0), arg);
  const auto end = r.TagAt(158);
  EXPECT_EQ(end.kind, 20300);
  EXPECT_EQ(end.length, 6);
  // A greedy icon of 100 units or more.
  const Parsed icon = Parse("<icon=" + std::string(120, 'z') + ">");
  EXPECT_EQ(icon.TagAt(0).kind, 10300);
  EXPECT_EQ(icon.TagAt(0).length, 127);
  // Exactly 99 still uses the plain encoding.
  const Parsed short99 = Parse("<url=" + std::string(93, 'a') + ">");
  EXPECT_EQ(short99.mask[0], 20199);
  EXPECT_TRUE(short99.longTags.empty());
}

// Ids 1 to 499 give 10000 and 500 to 999 give 10100; the checks sit on both sides of each limit.
TEST_F(RichTextParserTest, EmoteTypeAndPunctuation) {
  EXPECT_EQ(TezRichTextParser::GetEmoteType(0), TezRichTextParser::RICHTEXT_UNKNOWN);
  EXPECT_EQ(TezRichTextParser::GetEmoteType(1), 10000);
  EXPECT_EQ(TezRichTextParser::GetEmoteType(499), 10000);
  EXPECT_EQ(TezRichTextParser::GetEmoteType(500), 10100);
  EXPECT_EQ(TezRichTextParser::GetEmoteType(999), 10100);
  EXPECT_EQ(TezRichTextParser::GetEmoteType(1000), -9999);
  for (char16_t c : std::u16string(u"[]\u3010\u3011~!\uFF01@#,\uFF0C.\u3002")) EXPECT_TRUE(TezRichTextParser::IsPunctuation(c));
  for (char16_t c : std::u16string(u"a?;\\ ")) EXPECT_FALSE(TezRichTextParser::IsPunctuation(c));
  TezRichTextParser p;
  EXPECT_EQ(p.GetLog(), "");
  ASSERT_EQ(TezRichTextParser::Patterns().size(), 17u);
  EXPECT_STREQ(TezRichTextParser::Patterns().front().text, "<emote=(\\d{3})>");
  EXPECT_STREQ(TezRichTextParser::Patterns().back().text, "</d>");
}

}  // namespace
