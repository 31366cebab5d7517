/*
 * Formats a ray as labelled text through the Vector3 formatter.
 */
#include "engine/math/Ray.h"

namespace engine {

std::string ToText(const Ray& r) {
  return "Origin: " + ToText(r.origin()) + ", Dir: " + ToText(r.direction());
}

}  // namespace engine
