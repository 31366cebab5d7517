#pragma once
// Text helpers: two-sided prefix and suffix tests, and number parsing independent of the locale.
#include <string_view>

namespace Vorkelgame {

struct StringExpansion {
  // Ordinal: true when `value` is a prefix of `str` or `str` is a prefix of `value`.
  static bool BetterStartsWith(std::string_view str, std::string_view value);
  // Ordinal, from the ends: true when either is a suffix of the other.
  static bool BetterEndsWith(std::string_view str, std::string_view value);
  // Invariant format ("." as decimal point; leading and trailing blanks and a sign allowed; "NaN" and
  // "Infinity" accepted). Throws std::invalid_argument for a text that is not a number and
  // std::out_of_range for an integer outside 32 bits.
  static float ParseInvariantFloat(std::string_view text);
  static int ParseInvariantInt(std::string_view text);
};

}  // namespace Vorkelgame
