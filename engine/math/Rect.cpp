/*
 * Formats a rectangle as labelled text, passing each number through the shared Fixed helper.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathText.h"

namespace engine {

std::string ToText(const Rect& r) {
  using math_text::Fixed;
  return "(x:" + Fixed(r.x, 2) + ", y:" + Fixed(r.y, 2) + ", width:" + Fixed(r.width, 2) +
         ", height:" + Fixed(r.height, 2) + ")";
}

}  // namespace engine
