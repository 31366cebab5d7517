/*
 * Replaces surrogate pairs in UTF-16 text with markers chosen by an emoji table, or strips them.
 * EmojiUtil loads the table's keys in Init; GetEmoji then turns each pair into a code point, that
 * into a hex key and, if the table has the key, into a formatted marker that MarkerFor caches.
 * GetEmojiCode does similar work for an input field with a table of its own: it waits for the end
 * of an edit and writes the converted text to a label.
 */
#include "ui/richtext/EmojiUtil.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "content/GameLoader.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf16.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

engine::Ref<EmojiUtil>& InstanceSlot() {
  static engine::Ref<EmojiUtil> slot;
  return slot;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first unit goes in the low 16 bits and the second in the high 16, the layout UTF16ToEmoji
// takes apart: D83D, DE00 gives DE00D83D, which is negative as an int.
int Pack(char16_t u1, char16_t u2) {
  return static_cast<int>(static_cast<uint32_t>(u1) + 65536u * static_cast<uint32_t>(u2));
}

}  // namespace

EmojiUtil* EmojiUtil::Instance() { return InstanceSlot().get(); }

void EmojiUtil::Awake() {
  // Runs before the slot is filled, so Instance() does not hand out this object until its table
  // load has been tried. The latest object to wake holds the slot.
  Init();
  InstanceSlot() = engine::Ref<EmojiUtil>(this);
}

void EmojiUtil::Init() {
  // The dictionary stays empty after a failed load, so a later Init tries again. Without a loader
  // the empty text fails to parse and LoadTable logs the error.
  if (!emojiDict_.empty()) return;
  GameLoader* loader = GameLoader::Instance();
  LoadTable(loader ? loader->LoadTextSync(kTablePath) : std::string());
}

void EmojiUtil::LoadTable(const std::string& json) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    Logman::LogError(std::string("EmojiUtil: the emoji table ") + kTablePath + " is missing or not a JSON array");
    return;
  }
  // Cached markers may hold "not known" answers from before these keys were added. The dictionary
  // itself is extended, not replaced.
  markers_.clear();
  for (const auto& e : doc) {
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) continue;
    // Lower case to match KeyText, which prints with %x: a table key 1F600 is stored as 1f600.
    const std::string key = Lower(e["key"].get<std::string>());
    if (defaultEmoji_.empty()) defaultEmoji_ = key;
    emojiDict_.emplace(key, true);  // a repeated key is kept once
  }
}

const EmojiUtil::Marker& EmojiUtil::MarkerFor(int v) {
  // Each code point is looked up and formatted once; unknown ones are cached too, with known
  // false.
  auto [it, added] = markers_.try_emplace(v);
  Marker& m = it->second;
  if (added) {
    m.key = KeyText(v);
    m.known = emojiDict_.count(m.key) > 0;
    if (m.known) m.text = engine::ui::Utf8ToUtf16(FormatOrText(patten_, {m.key}));
  }
  return m;
}

void EmojiUtil::Fields(engine::FieldArchive& a) {
  Behaviour::Fields(a);
  a("patten", patten_);
  // The cached texts were formatted with the previous patten_.
  if (a.reading()) markers_.clear();
}

// Judges one UTF-16 unit, not a whole character: either half of a surrogate pair fails, as do
// FFFE, FFFF and the control characters below 20 other than 0, tab, line feed and carriage return.
bool EmojiUtil::isNotEmojiCharacter(char16_t c) {
  return c == 0x0 || c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

int EmojiUtil::UTF16ToEmoji(int Bint, bool /*LowHeight*/) {
  const uint32_t n = ~static_cast<uint32_t>(Bint);
  const int32_t hi = static_cast<int32_t>(n) >> 16;  // sign-extending
  // On the inverted bits, the two XORs leave the high unit less D800, shifted by 10, and the low
  // unit less DC00. For D83D, DE00, n is 21FF27C2, the left part gives F400 and the right part
  // 200; together F600, and adding 10000 gives 1F600.
  const uint32_t v = ((((n & 0x7FFFu) << 10) ^ 0x9FFC00u) | (0x23FFu ^ static_cast<uint32_t>(hi))) + 0x10000u;
  return static_cast<int>(v);
}

std::string EmojiUtil::KeyText(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(v));
  return buf;
}

std::u16string EmojiUtil::GetUnicode(const std::u16string& str) {
  if (str.size() != 2) return str;
  return engine::ui::Utf8ToUtf16(KeyText(UTF16ToEmoji(Pack(str[0], str[1]), false)));
}

std::u16string EmojiUtil::GetEmoji(const std::u16string& str) {
  // ReplaceEmoji uses this same member buffer, so both clear it first and return a copy.
  stringCache_.clear();
  const size_t n = str.size();
  size_t i = 0;
  while (i < n) {
    // A run of allowed units in one step.
    size_t j = i;
    while (j < n && isNotEmojiCharacter(str[j])) ++j;
    if (j > i) {
      stringCache_.append(str, i, j - i);
      i = j;
      continue;
    }
    const char16_t c = str[i];
    if (!IsHigh(c) || i + 1 >= n || !IsLow(str[i + 1])) {  // a stray unit is dropped
      ++i;
      continue;
    }
    const Marker& m = MarkerFor(UTF16ToEmoji(Pack(c, str[i + 1]), false));
    i += 2;
    if (m.known) {
      stringCache_ += m.text;
    } else {
      Logman::Info("not find {0}", m.key);
      // An unknown emoji leaves one space, so that a, pair, b becomes "a b".
      stringCache_.push_back(u' ');
    }
  }
  return stringCache_;
}

std::string EmojiUtil::GetEmoji(const std::string& utf8) {
  return engine::ui::Utf16ToUtf8(GetEmoji(engine::ui::Utf8ToUtf16(utf8)));
}

std::u16string EmojiUtil::ReplaceEmoji(const std::u16string& str) {
  stringCache_.clear();
  const size_t n = str.size();
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && isNotEmojiCharacter(str[j])) ++j;
    stringCache_.append(str, i, j - i);
    // A pair takes two rounds, the second with an empty run: for a, D83D, DE00, b, i goes 0, 2, 3,
    // 5 and the result is "ab". Ending at n + 1 is harmless because the loop tests i < n.
    i = j + 1;  // the unit at j (if any) is an emoji unit
  }
  return stringCache_;
}

std::string EmojiUtil::ReplaceEmoji(const std::string& utf8) {
  return engine::ui::Utf16ToUtf8(ReplaceEmoji(engine::ui::Utf8ToUtf16(utf8)));
}

// ---- GetEmojiCode ----

std::u16string GetEmojiCode::GetUnicode(const std::u16string& str) {
  const std::u16string key = EmojiUtil::GetUnicode(str);
  if (str.size() == 2) Logman::Log(engine::ui::Utf16ToUtf8(key));
  return key;
}

engine::Object* GetEmojiCode::inputField() { return engine::ResolveRef(this, txt, pendingTxt_); }
engine::Object* GetEmojiCode::label() { return engine::ResolveRef(this, htxt, pendingHtxt_); }

void GetEmojiCode::Fields(engine::FieldArchive& a) {
  Behaviour::Fields(a);
  engine::RefField(a, "txt", this, txt, pendingTxt_);
  engine::RefField(a, "htxt", this, htxt, pendingHtxt_);
  engine::AssetField(a, "jsonFile", jsonFile);
}

void GetEmojiCode::Start() {
  if (auto* field = dynamic_cast<engine::ui::InputField*>(inputField())) {
    engine::Ref<GetEmojiCode> self(this);
    // Added before the table is read, so edits are still handled when the table is missing or bad;
    // each pair then counts as not found.
    listener_ = field->onEndEdit().AddListener([self](std::string s) {
      if (GetEmojiCode* g = self.get()) g->OnEndEdit(s);
    });
  }
  const std::string_view table = jsonFile ? jsonFile->text() : std::string_view();
  const nlohmann::json doc = nlohmann::json::parse(table, nullptr, false);
  if (!doc.is_array()) {
    Logman::LogError("GetEmojiCode: the emoji table is not a JSON array");
    return;
  }
  for (const auto& e : doc) {
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) continue;
    const std::string value = e.contains("value") && e["value"].is_string() ? e["value"].get<std::string>() : "";
    // A repeated key keeps its first value. OnEndEdit asks only whether the key exists.
    emojiMap.emplace(Lower(e["key"].get<std::string>()), value);
  }
}

void GetEmojiCode::OnDestroy() {
  if (auto* field = dynamic_cast<engine::ui::InputField*>(inputField()); field && listener_)
    field->onEndEdit().RemoveListener(listener_);
  listener_ = 0;
}

void GetEmojiCode::OnEndEdit(const std::string& utf8) {
  const std::u16string str = engine::ui::Utf8ToUtf16(utf8);
  Logman::Log(utf8 + "," + std::to_string(str.size()));
  std::u16string out;
  for (size_t i = 0; i < str.size(); ++i) {
    const char16_t c = str[i];
    if (EmojiUtil::isNotEmojiCharacter(c)) {
      out.push_back(c);
      continue;
    }
    if (!IsHigh(c) || i + 1 >= str.size() || !IsLow(str[i + 1])) continue;
    const std::u16string pair = str.substr(i, 2);
    // Moves to the low unit, so that the loop's own increment leaves the pair behind.
    ++i;
    const std::string key = engine::ui::Utf16ToUtf8(GetUnicode(pair));
    if (emojiMap.count(key)) {
      out += u"<quad class=\"" + engine::ui::Utf8ToUtf16(key) + u"\">";
    } else {
      Logman::Log("not find " + key);
      // Unlike EmojiUtil::GetEmoji, an unknown pair stays in the text instead of turning into a
      // space.
      out += pair;
    }
  }
  // The field is emptied whether or not there is a HyperText label to take the result.
  if (auto* field = dynamic_cast<engine::ui::InputField*>(inputField())) field->set_text(std::u16string());
  if (auto* text = dynamic_cast<engine::ui::HyperText*>(label())) text->set_hyperText(engine::ui::Utf16ToUtf8(out));
}

}  // namespace Vorkelgame
