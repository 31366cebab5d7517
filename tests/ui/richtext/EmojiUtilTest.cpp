// The emoji filter: the table packed with valcor-pack and read through the content loader, the two
// filters, stray units, the pair key, malformed tables and the demonstration component.
#include <gtest/gtest.h>

#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIObject.h"
#include "foundation/Logman.h"
#include "ui/richtext/EmojiUtil.h"

using Vorkelgame::EmojiUtil;
using Vorkelgame::GetEmojiCode;

namespace {

const std::u16string kGrin = u"\U0001F600";  // U+1F600 as its two units

class EmojiUtilTest : public contenttest::ContentTest {
 protected:
  // Packs the table, starts the loader and wakes an EmojiUtil that reads it.
  EmojiUtil* WithTable(const std::string& json) {
    builder_->Asset("Emoji/Json/emoji.json", json);
    Pack();
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<Vorkelgame::MobileLoader>();
    loader->Initialize();
    return engine::GameObject::Create("Emoji")->AddComponent<EmojiUtil>();
  }
};

TEST_F(EmojiUtilTest, KnownEmojiBecomeMarkersAndUnknownOnesSpaces) {
  EmojiUtil* e = WithTable(R"([{"key":"1F600","name":"grin"},{"key":"2764"},{"key":"1f600"}])");
  EXPECT_EQ(EmojiUtil::Instance(), e);
  EXPECT_EQ(e->emojiDict().size(), 2u);  // "1F600" and "1f600" are one key
  EXPECT_TRUE(e->emojiDict().count("1f600"));
  EXPECT_EQ(e->defaultEmoji(), "1f600");

  struct Case {
    std::u16string in, emoji, replaced;
  };
  const Case cases[] = {
      {u"a" + kGrin + u"b", u"a\u250F1f600\u2513b", u"ab"},
      {u"a\U0001F601b", u"a b", u"ab"},                      // not in the table
      {u"x" + std::u16string(1, char16_t(0xD83D)), u"x", u"x"},                              // a high surrogate at the end
      {std::u16string(1, char16_t(0xDE00)) + kGrin, u"\u250F1f600\u2513", u""},        // a stray low unit is dropped alone
      {u"\u0001" + kGrin + u"\u0002", u"\u250F1f600\u2513", u""},  // control characters too
      {u"\uFFFE" + kGrin + u"\uFFFF", u"\u250F1f600\u2513", u""},
      {u"t\tn\nr\r", u"t\tn\nr\r", u"t\tn\nr\r"},
      {u"\u2764\uFE0F\u200D!", u"\u2764\uFE0F\u200D!", u"\u2764\uFE0F\u200D!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e->GetEmoji(c.in), c.emoji);
    EXPECT_EQ(e->ReplaceEmoji(c.in), c.replaced);
  }
  EXPECT_TRUE(log_->Contains("not find 1f601"));
  e->set_patten("[e{0}]");
  EXPECT_EQ(e->GetEmoji(kGrin), u"[e1f600]");
  // UTF-8 at the script boundary.
  EXPECT_EQ(e->GetEmoji(std::string("hi\xF0\x9F\x98\x80")), "hi[e1f600]");
  EXPECT_EQ(e->ReplaceEmoji(std::string("hi\xF0\x9F\x98\x80!")), "hi!");
}

TEST_F(EmojiUtilTest, PairKeys) {
  EXPECT_EQ(EmojiUtil::GetUnicode(kGrin), u"1f600");
  EXPECT_EQ(EmojiUtil::GetUnicode(u"\U00010000"), u"10000");
  EXPECT_EQ(EmojiUtil::GetUnicode(u"\U0010FFFF"), u"10ffff");
  EXPECT_EQ(EmojiUtil::GetUnicode(u"abc"), u"abc");  // not two units: unchanged
  for (char32_t cp : {0x1F600u, 0x1F9FFu, 0x20000u})
    for (bool flag : {false, true}) {
      const char16_t hi = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      const char16_t lo = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      const int packed = static_cast<int>(hi + 65536u * lo);
      EXPECT_EQ(EmojiUtil::UTF16ToEmoji(packed, flag), static_cast<int>(cp));
    }
  for (char16_t c : {u'\0', u'\t', u'\n', u'\r', u' ', u'\uD7FF', u'\uE000', u'\uFFFD'})
    EXPECT_TRUE(EmojiUtil::isNotEmojiCharacter(c));
  for (char16_t c : {u'\u0001', u'\u000B', u'\u001F', char16_t(0xD800), char16_t(0xDFFF), u'\uFFFE', u'\uFFFF'})
    EXPECT_FALSE(EmojiUtil::isNotEmojiCharacter(c));
}

TEST_F(EmojiUtilTest, MissingEmptyOrMalformedTablesGiveAnEmptyTableAndOneErrorLine) {
  struct Case {
    const char* name;
    const char* json;  // null: the asset is missing
  };
  const Case cases[] = {{"missing", nullptr}, {"empty", ""}, {"object", R"({"key":"1f600"})"}, {"broken", "[{"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int errors = 0;
    Logman::LogError.Add([&](const std::string&) { ++errors; }, 991);
    auto* e = engine::GameObject::Create("Emoji")->AddComponent<EmojiUtil>();  // no loader: missing
    if (c.json) e->LoadTable(c.json);
    Logman::LogError.RemoveTag(991);
    EXPECT_TRUE(e->emojiDict().empty());
    EXPECT_EQ(errors, c.json ? 2 : 1);  // the wake's missing table, then the table given
    EXPECT_EQ(e->GetEmoji(u"a" + kGrin), u"a ");
  }
  // Elements without a string key are skipped.
  auto* e = engine::GameObject::Create("Emoji")->AddComponent<EmojiUtil>();
  e->LoadTable(R"([{"key":1},{"name":"x"},"1f600",{"key":"1F601"}])");
  EXPECT_EQ(e->emojiDict().size(), 1u);
}

TEST_F(EmojiUtilTest, TheDemonstrationTurnsTypedEmojiIntoIconTags) {
  auto* fieldGo = engine::ui::CreateUIObject("Input");
  auto* field = fieldGo->AddComponent<engine::ui::InputField>();
  auto* label = engine::ui::CreateUIObject("Label")->AddComponent<engine::ui::HyperText>();
  auto* demo = engine::GameObject::Create("Demo")->AddComponent<GetEmojiCode>();
  demo->txt = engine::Ref<engine::Object>(field);
  demo->htxt = engine::Ref<engine::Object>(label);
  demo->jsonFile = engine::Ref<engine::TextAsset>(engine::ObjectStore::New<engine::TextAsset>(R"([{"key":"1F600","value":"grin"}])"));
  Tick();
  ASSERT_EQ(demo->emojiMap.size(), 1u);
  field->set_text(u"typed");
  demo->OnEndEdit("hi\xF0\x9F\x98\x80\xF0\x9F\x98\x81");
  EXPECT_EQ(label->hyperText(), "hi<quad class=\"1f600\">\xF0\x9F\x98\x81");
  EXPECT_EQ(field->text(), u"");
  EXPECT_TRUE(log_->Contains("not find 1f601"));
  ASSERT_EQ(label->quads().size(), 1u);
  EXPECT_EQ(label->quads()[0].cls, "1f600");
}

}  // namespace
