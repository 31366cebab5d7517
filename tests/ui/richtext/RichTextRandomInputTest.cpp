// Seeded random markup and UTF-16 text through the parser, layout, mesh and both emoji filters:
// the properties the fuzz targets check, on every test run.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "engine/ui/Utf16.h"
#include "foundation/Logman.h"

#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/RichTextFixture.h"

using Vorkelgame::EmojiUtil;
using Vorkelgame::TezRichText;
using Vorkelgame::TezRichTextParser;

namespace {

// Adds nothing to the rich text fixture; it only gives these tests their own suite name.
class RichTextRandomInputTest : public richtexttest::RichTextTest {};

// One text object is used for all 400 rounds, so leftovers of the previous text and settings are
// part of what is tested. Whole and half tags are mixed, and the emoji piece takes two UTF-16
// units.
TEST_F(RichTextRandomInputTest, MarkupNeverBreaksLayoutOrMesh) {
  static const char* const pieces[] = {"<", ">", "/", "#", "=", "\n", "<r>", "<u>", "</u>", "<d>", "</d>", "<b>",
                                       "</b>", "<i>", "</i>", "<url=", "</url>", "<color=", "</color>", "<size=",
                                       "</size>", "<icon=", "<res=", ".png", "<emote=", "ff", "0", "9", "a", " ",
                                       "W", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD", "x"};
  // The fixed seed and plain remainders give the same texts on each run and platform; the
  // standard's distributions may differ between libraries.
  std::mt19937 rng(1234);
  TezRichText* t = Make(300, 120);
  for (int round = 0; round < 400; ++round) {
    std::string s;
    const int n = static_cast<int>(rng() % 80);
    for (int k = 0; k < n; ++k) s += pieces[rng() % (sizeof pieces / sizeof *pieces)];
    t->set_horizontalOverflow(static_cast<int>(rng() % 2));
    t->set_verticalOverflow(static_cast<int>(rng() % 2));
    t->set_alignment(static_cast<int>(rng() % 9));
    t->set_isNeedOutLine(rng() % 2);
    t->set_maxChars(static_cast<int>(rng() % 120));
    t->set_text(s);
    const auto& mask = t->strMask();  // an empty text keeps the previous products
    if (!t->parsedText().empty()) ASSERT_EQ(mask.size(), t->parsedText().size());
    for (size_t i = 0; i < mask.size() && !t->parsedText().empty(); ++i) {
      const auto tag = TezRichTextParser::TagAt(mask, t->txtParser().longTags(), static_cast<int>(i));
      // A tag may end at the end of the text but never past it, or code that skips by length would
      // leave the text.
      ASSERT_LE(i + static_cast<size_t>(tag.length), t->parsedText().size()) << s;
    }
    for (const auto& v : t->meshVertices()) {
      // Catches a division by zero in layout or scaling, which shows up as infinity or NaN in a
      // vertex.
      ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << s;
      ASSERT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y)) << s;
    }
  }
}

// The parser against the tag patterns run one after another by std::regex, on ASCII markup (so byte
// and unit indexes agree; "\r" is left out: there "." differs).
TEST_F(RichTextRandomInputTest, ParserAgreesWithTheRegularExpressions) {
  static const char* const pieces[] = {"<", ">", "/", "#", "=", "\n", "<r>", "<u>", "</u>", "<d>", "</d>", "<b>",
                                       "</b>", "<i>", "</i>", "<url=", "</url>", "<color=", "</color>", "<size=",
                                       "</size>", "<icon=", "<res=", ".png", "<emote=", "ff", "0", "12", "9", "a",
                                       " ", "x", "<B>", "<emote=007>", "<emote=500>", "<icon=>", "<res=.png>"};
  // Two different formats keep the two emote kinds apart in the keys; the reference below repeats
  // the same strings.
  TezRichTextParser::emotePngPathFormat = "E/{0}.png";
  TezRichTextParser::animEmotePrefabPathFormat = "A/{0}.prefab";
  std::vector<std::regex> rx;
  // The expressions come from the parser's own list and in its order, so the test compares how
  // they are carried out and not what they say.
  for (const auto& p : TezRichTextParser::Patterns()) rx.emplace_back(p.text);
  std::mt19937 rng(4321);
  TezRichTextParser parser;
  for (int round = 0; round < 1500; ++round) {
    std::string s;
    const int n = static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k) s += pieces[rng() % (sizeof pieces / sizeof *pieces)];
    TezRichTextParser::Mask mask;
    TezRichTextParser::ParamMap params;
    TezRichTextParser::PreloadMap preload;
    const std::string text = engine::ui::Utf16ToUtf8(parser.Parse(engine::ui::Utf8ToUtf16(s), mask, params, preload, true));
    // The reference.
    std::vector<std::pair<int, int>> tags(text.size(), {0, 0});  // kind, length
    std::map<int, std::string> refParams;
    TezRichTextParser::PreloadMap refPreload;
    // Each pattern runs over the whole text before the next starts, so where two match at the same
    // index the later one replaces kind, length and parameter.
    for (size_t k = 0; k < rx.size(); ++k) {
      const int code = TezRichTextParser::Patterns()[k].code;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), rx[k]); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const int at = static_cast<int>(m.position(0));
        tags[static_cast<size_t>(at)] = {code, static_cast<int>(m.length(0))};
        // m.size() counts the whole match too: with a group the value is the last group, "007" for
        // "<emote=007>", and without one it is the tag itself, as for "<b>".
        const std::string value = m.size() > 1 ? m.str(m.size() - 1) : m.str(0);
        refParams[at] = value;
        std::string key;
        int kind = 0;
        if (code == 10000) {
          const int v = std::stoi(value);
          kind = v >= 500 && v <= 999 ? 10100 : 10000;
          key = FormatOrText(kind == 10100 ? "A/{0}.prefab" : "E/{0}.png", {value});
        } else if (code == 10200) {
          key = value, kind = 10200;
        } else if (code == 10300) {
          key = FormatOrText(TezRichTextParser::cIconPngPathFormat, {value}), kind = 10300;
        }
        // Kind 0 means a tag that loads nothing, so it counts as known and is not added. A key
        // already listed keeps its first kind and place.
        bool known = kind == 0;
        for (const auto& e : refPreload) known = known || e.first == key;
        if (!known) refPreload.emplace_back(key, kind);
      }
    }
    ASSERT_EQ(mask.size(), text.size()) << s;
    for (size_t i = 0; i < text.size(); ++i) {
      const auto tag = TezRichTextParser::TagAt(mask, parser.longTags(), static_cast<int>(i));
      ASSERT_EQ(tag.kind, tags[i].first) << s << " at " << i;
      ASSERT_EQ(tag.length, tags[i].second) << s << " at " << i;
    }
    ASSERT_EQ(params.size(), refParams.size()) << s;
    // The sizes are compared first because params[at] would add a missing index.
    for (const auto& [at, v] : refParams) ASSERT_EQ(engine::ui::Utf16ToUtf8(params[at]), v) << s << " at " << at;
    ASSERT_EQ(preload, refPreload) << s;
  }
  TezRichTextParser::emotePngPathFormat.clear();
  TezRichTextParser::animEmotePrefabPathFormat.clear();
}

// The table knows only 1f600, the pair D83D DE00. The units also form pairs that are not in it,
// such as D83D DE01, and halves without a partner. Only the kind of units let out is checked, not
// which text remains.
TEST_F(RichTextRandomInputTest, FiltersLetOnlyAllowedUnitsOut) {
  auto* e = engine::GameObject::Create("Emoji")->AddComponent<EmojiUtil>();
  e->LoadTable(R"([{"key":"1f600"}])");
  std::mt19937 rng(99);
  const char16_t units[] = {u'a', u'\t', 0x1, 0x1F, 0xD83D, 0xDE00, 0xDE01, 0xDBFF, 0xDFFF, 0xFFFE, 0xFFFF, 0x4E2D};
  for (int round = 0; round < 500; ++round) {
    std::u16string s;
    const int n = static_cast<int>(rng() % 40);
    for (int k = 0; k < n; ++k) s.push_back(units[rng() % (sizeof units / sizeof *units)]);
    for (char16_t c : e->ReplaceEmoji(s)) ASSERT_TRUE(EmojiUtil::isNotEmojiCharacter(c));
    for (char16_t c : e->GetEmoji(s)) ASSERT_TRUE(EmojiUtil::isNotEmojiCharacter(c));
  }
}

}  // namespace
