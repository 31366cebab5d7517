// Seeded random markup and UTF-16 text through the parser, layout, mesh and both emoji filters:
// the properties the fuzz targets check, on every test run.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/RichTextFixture.h"

using Vorkelgame::EmojiUtil;
using Vorkelgame::TezRichText;
using Vorkelgame::TezRichTextParser;

namespace {

class RichTextRandomInputTest : public richtexttest::RichTextTest {};

TEST_F(RichTextRandomInputTest, MarkupNeverBreaksLayoutOrMesh) {
  static const char* const pieces[] = {"<", ">", "/", "#", "=", "\n", "<r>", "<u>", "</u>", "<d>", "</d>", "<b>",
                                       "</b>", "<i>", "</i>", "<url=", "</url>", "<color=", "</color>", "<size=",
                                       "</size>", "<icon=", "<res=", ".png", "<emote=", "ff", "0", "9", "a", " ",
                                       "W", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD", "x"};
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
      ASSERT_LE(i + static_cast<size_t>(tag.length), t->parsedText().size()) << s;
    }
    for (const auto& v : t->meshVertices()) {
      ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << s;
      ASSERT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y)) << s;
    }
  }
}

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
