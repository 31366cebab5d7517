/*
 * Compares string ends over the shorter of two lengths and parses numbers in a fixed format. Both
 * parsers trim blanks, take the sign off by hand, let std::from_chars read the magnitude, require
 * it to consume the whole rest, and then put the sign back. Format errors go through NotANumber,
 * which quotes the untrimmed input.
 */
#include "foundation/StringExpansion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Vorkelgame {
namespace {

std::string_view Trim(std::string_view s) {
  // A fixed ASCII set instead of isspace, whose answer depends on the C locale.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

[[noreturn]] void NotANumber(std::string_view text) {
  throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

}  // namespace

bool StringExpansion::BetterStartsWith(std::string_view str, std::string_view value) {
  // Comparing only the shorter length makes the test two-sided: "ab" and "abc" compare two
  // characters and match, and an empty string matches anything.
  const size_t n = str.size() < value.size() ? str.size() : value.size();
  return str.substr(0, n) == value.substr(0, n);
}

bool StringExpansion::BetterEndsWith(std::string_view str, std::string_view value) {
  const size_t n = str.size() < value.size() ? str.size() : value.size();
  // n never exceeds either size, so neither subtraction can wrap below zero.
  return str.substr(str.size() - n) == value.substr(value.size() - n);
}

float StringExpansion::ParseInvariantFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() == '+' || s.front() == '-') NotANumber(text);
  if (EqualsNoCase(s, "NaN")) return std::numeric_limits<float>::quiet_NaN();
  if (EqualsNoCase(s, "Infinity") || s == "∞") {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  // Digits, one optional ".", an optional exponent: nothing else (no "inf", no hex).
  const char c0 = s.front();
  if (!((c0 >= '0' && c0 <= '9') || c0 == '.')) NotANumber(text);
  float value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // Rejects trailing text such as "1.5f", and also a lone ".", where nothing is consumed.
  if (end != s.data() + s.size()) NotANumber(text);
  if (ec == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small becomes zero, as the platform parser answers.
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    value = std::fabs(d) > 1 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (ec != std::errc()) {
    NotANumber(text);
  }
  return negative ? -value : value;
}

int StringExpansion::ParseInvariantInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Catches an empty rest and a second sign, so "+-5" is a format error.
  if (s.empty() || s.front() < '0' || s.front() > '9') NotANumber(text);
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Tested before the range, so an overlong run of digits followed by letters is reported as
  // malformed, not as out of range.
  if (end != s.data() + s.size()) NotANumber(text);
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" throws.
  const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
  if (ec == std::errc::result_out_of_range || magnitude > limit)
    throw std::out_of_range("Value was either too large or too small for an Int32: \"" + std::string(text) + "\"");
  // Negated in 64 bits, because 2147483648 does not fit an int until it carries the minus.
  return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

}  // namespace Vorkelgame
