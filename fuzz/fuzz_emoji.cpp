// libFuzzer target for the two emoji filters over UTF-16 text: no crash; ReplaceEmoji gives only
// allowed units; GetEmoji gives only allowed units (markers and spaces included).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "ui/richtext/EmojiUtil.h"

using Vorkelgame::EmojiUtil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static EmojiUtil* util = [] {
    engine::Debug::SetConsoleEcho(false);
    auto* e = engine::GameObject::Create("Emoji")->AddComponent<EmojiUtil>();
    e->LoadTable(R"([{"key":"1f600"},{"key":"1f601"},{"key":"2764"}])");
    return e;
  }();
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  for (char16_t c : util->ReplaceEmoji(text))
    if (!EmojiUtil::isNotEmojiCharacter(c)) __builtin_trap();
  for (char16_t c : util->GetEmoji(text))
    if (!EmojiUtil::isNotEmojiCharacter(c)) __builtin_trap();
  return 0;
}
