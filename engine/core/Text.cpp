#include "engine/core/Text.h"

#include <charconv>
#include <cmath>

namespace engine {

// Shortest text that reads back as the same value ("1.5", "0.1", "3").
template <class T>
static std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string ToText(double v) { return Shortest(v); }
std::string ToText(float v) { return Shortest(v); }

}  // namespace engine
