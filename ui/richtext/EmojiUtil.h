#pragma once
// Cleans text typed by players: removes emoji units, or replaces each known emoji (a high surrogate
// with the low surrogate after it) by a marker holding its code point in hexadecimal ("┏1f600┓") and
// each unknown one by a space. Any other emoji unit (a lone surrogate, a control character, U+FFFE,
// U+FFFF) is dropped alone. The known emoji come from "Emoji/Json/emoji.json". Main thread only.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/content/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace Vorkelgame {

class EmojiUtil : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.EmojiUtil")
 public:
  static constexpr const char* kTablePath = "Emoji/Json/emoji.json";

  // The instance scripts reach (the last one to wake), or null.
  static EmojiUtil* Instance();

  std::u16string GetEmoji(const std::u16string& str);
  std::string GetEmoji(const std::string& utf8);
  std::u16string ReplaceEmoji(const std::u16string& str);
  std::string ReplaceEmoji(const std::string& utf8);

  const std::string& patten() const { return patten_; }
  void set_patten(std::string p) {
    patten_ = std::move(p);
    markers_.clear();
  }

  // Loads the table once (an empty or malformed table gives an empty table and one error line).
  void Init();
  // Loads the table from JSON text (an array of objects with a string "key").
  void LoadTable(const std::string& json);

  static bool isNotEmojiCharacter(char16_t codePoint);
  // The lower-case hexadecimal key of a two-unit string; any other string unchanged.
  static std::u16string GetUnicode(const std::u16string& str);
  static int UTF16ToEmoji(int Bint, bool LowHeight);
  // The key text of a packed pair value.
  static std::string KeyText(int v);

  const std::unordered_map<std::string, bool>& emojiDict() const { return emojiDict_; }
  const std::string& defaultEmoji() const { return defaultEmoji_; }

  // Serialized: "patten".
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;

 private:
  // What a pair of key value v becomes: its marker when the table knows its key.
  struct Marker {
    bool known = false;
    std::string key;
    std::u16string text;
  };
  const Marker& MarkerFor(int v);

  std::unordered_map<std::string, bool> emojiDict_;
  std::string defaultEmoji_;
  std::u16string stringCache_;
  std::string patten_ = "\u250F{0}\u2513";
  std::unordered_map<int, Marker> markers_;  // by key value, for the current table and patten
};

// Demonstration: emoji typed into an input field become icon tags of a hypertext label. Its references
// are set in the editor (serialized "txt", "htxt" and the text asset "jsonFile").
class GetEmojiCode : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.GetEmojiCode")
 public:
  engine::Ref<engine::Object> txt;          // the input field
  engine::Ref<engine::Object> htxt;         // the hypertext label
  engine::Ref<engine::TextAsset> jsonFile;  // the key/value table
  std::unordered_map<std::string, std::string> emojiMap;

  // The references once resolved in the object's hierarchy.
  engine::Object* inputField();
  engine::Object* label();
  void Fields(engine::FieldArchive& a) override;

  void OnEndEdit(const std::string& str);
  static bool isNotEmojiCharacter(char16_t c) { return EmojiUtil::isNotEmojiCharacter(c); }
  static std::u16string GetUnicode(const std::u16string& str);
  static int UTF16ToEmoji(int Bint, bool LowHeight) { return EmojiUtil::UTF16ToEmoji(Bint, LowHeight); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
  std::optional<engine::ComponentRef<engine::Object>> pendingTxt_, pendingHtxt_;
};

}  // namespace Vorkelgame
