/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, and
 * adds what the callers need around them: names for non-finite values, a capital E, outer blanks
 * and a leading plus.
 */
#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::string FormatFixed(double v, int decimals) {
  if (!std::isfinite(v)) return NonFinite(v);
  // Room for a sign, 309 whole digits, the point and 89 decimals.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  return std::string(buf, r.ptr);
}

std::string FormatGeneral(double v, int precision) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (precision < 1) precision = 1;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  std::string s(buf, r.ptr);
  const auto e = s.find('e');
  if (e != std::string::npos) s[e] = 'E';
  return s;
}

bool ParseDouble(std::string_view text, double& out) {
  size_t b = 0, e = text.size();
  while (b < e && Blank(text[b])) ++b;
  while (e > b && Blank(text[e - 1])) --e;
  // from_chars takes a minus but no plus, so the plus is skipped here; the check after it keeps
  // "+-5" from reading as -5.
  if (b < e && text[b] == '+') {
    ++b;
    if (b < e && (text[b] == '-' || text[b] == '+')) return false;
  }
  if (b >= e) return false;
  double v = 0;
  auto r = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
  // "1.5x" stops before the end and "1e999" is out of range; both fail and leave out unchanged.
  if (r.ec != std::errc() || r.ptr != text.data() + e) return false;
  out = v;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  double d = 0;
  if (!ParseDouble(text, d)) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace engine
