#pragma once
// UTF-8 (scripts, files) and UTF-16 (the UI's text) conversions. Invalid input becomes U+FFFD;
// embedded zeros are kept.
#include <string>
#include <string_view>

namespace engine::ui {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The code point at index i of a UTF-16 text; advances i past it (surrogate pairs take two units).
char32_t NextCodePoint(std::u16string_view s, size_t& i);

}  // namespace engine::ui
