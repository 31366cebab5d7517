#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vorkelgame {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  static std::string Encode(std::string_view bytes);

  // Decodes standard Base64. White space (space, tab, CR, LF) is skipped; the remaining text must be
  // a multiple of four characters with at most two "=" at its end. Invalid text gives nullopt.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace Vorkelgame
