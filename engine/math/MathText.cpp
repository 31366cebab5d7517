/*
 * Formats floats through snprintf, with the tuple form calling the single-number form per value; a
 * count of 0 gives "()".
 */
#include "engine/math/MathText.h"

#include <cstdio>

namespace engine::math_text {

std::string Fixed(float v, int decimals) {
  // The largest float needs 39 digits before the point, so it still fits with 22 decimals and a
  // sign.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

std::string Tuple(const float* values, int count, int decimals) {
  std::string out = "(";
  for (int i = 0; i < count; ++i) {
    if (i) out += ", ";
    out += Fixed(values[i], decimals);
  }
  out += ')';
  return out;
}

}  // namespace engine::math_text
