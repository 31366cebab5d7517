/*
 * Hashes a UTF-8 path through its UTF-16 form. PathHash draws code points from NextCodePoint,
 * which moves the index forward on malformed input too, so the loop ends.
 */
#include "launcher/UrlInfo.h"

namespace Vorkelgame {
namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra;
  uint32_t cp, min;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xe0) == 0xc0) {
    extra = 1, cp = b0 & 0x1f, min = 0x80;
  } else if ((b0 & 0xf0) == 0xe0) {
    extra = 2, cp = b0 & 0x0f, min = 0x800;
  } else if ((b0 & 0xf8) == 0xf0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return 0xfffd;
  }
  // A sequence cut off by the end of the text uses up its lead byte only.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xfffd;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xc0) != 0x80) {
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (b & 0x3f);
  }
  i += static_cast<size_t>(extra) + 1;
  // `min` refuses overlong forms: the bytes C0 AF decode to 0x2F, below 0x80, and give U+FFFD.
  if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0xfffd;
  return cp;
}

}  // namespace

int32_t UrlInfo::PathHash(std::string_view utf8Path) {
  uint32_t h = 0;
  const auto add = [&h](uint32_t unit) { h = h * 31u + unit; };
  for (size_t i = 0; i < utf8Path.size();) {
    const uint32_t cp = NextCodePoint(utf8Path, i);
    if (cp >= 0x10000) {
      // Surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
      add(0xd800 + ((cp - 0x10000) >> 10));
      add(0xdc00 + ((cp - 0x10000) & 0x3ff));
    } else {
      add(cp);
    }
  }
  return static_cast<int32_t>(h);
}

}  // namespace Vorkelgame
