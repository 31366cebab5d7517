#pragma once
// Conversions between screen points and rectangles. A null camera means a screen-space overlay, where
// world x and y are screen pixels.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class RectTransformUtility {
 public:
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
  static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
  // The point of the rectangle's plane under the screen point; false when the ray misses the plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  // Edges count as inside.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                           const Vector4& offset);
};

}  // namespace engine::ui
