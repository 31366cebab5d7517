#pragma once
// Internal: fixed-decimal number text shared by the math types' text forms.
#include <string>

namespace engine::math_text {

// One number with `decimals` digits after the point ("1.00").
std::string Fixed(float v, int decimals);
// "(a, b, c)" with `decimals` digits each.
std::string Tuple(const float* values, int count, int decimals);

}  // namespace engine::math_text
