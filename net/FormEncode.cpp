/*
 * Percent-encodes one form value byte by byte. A space becomes %20, not "+", and a UTF-8 character
 * of several bytes becomes several escapes: "é" gives %C3%A9.
 */
#include "net/FormEncode.h"

namespace Vorkelgame {

std::string FormEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace Vorkelgame
