/*
 * Maps screen points onto the plane of a rectangle and tests whether they fall inside it. The
 * containment test builds on the local-point conversion, which builds on the world-point
 * conversion, which intersects a ray from ScreenPointToRay with the plane. A failure at any step
 * passes up as false, with the output point left at zero.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& p) {
  if (!cam) return Vector2(p.x, p.y);
  const Vector3 s = cam->WorldToScreenPoint(p);
  return Vector2(s.x, s.y);
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 sp) {
  if (cam) return cam->ScreenPointToRay(Vector3(sp.x, sp.y, 0.0f));
  // Overlay rays start at z -100 and run along +z, so an unrotated rectangle is reached only at z
  // -100 or beyond.
  return Ray(Vector3(sp.x, sp.y, -100.0f), Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& worldPoint) {
  worldPoint = Vector3::zero();
  if (!rect) return false;
  const Ray ray = ScreenPointToRay(cam, sp);
  const Plane plane(rect->rotation() * Vector3::back(), rect->position());
  float enter = 0.0f;
  // Hits from behind count too: the plane has no front for UI.
  const float denom = Vector3::Dot(ray.direction(), plane.normal);
  if (denom == 0.0f) return false;
  // For an overlay ray and an unrotated rectangle at z 0, the normal is (0, 0, -1) and denom is
  // -1, so enter is -(100 + 0) / -1 = 100, which lands on z 0.
  enter = -(Vector3::Dot(ray.origin(), plane.normal) + plane.distance) / denom;
  // The plane lies behind the start of the ray.
  if (enter < 0.0f) return false;
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  // Going through the inverse transform accounts for rotation and scale, so the result can be
  // compared directly with rect().
  const Vector3 local = rect->InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam) {
  return RectangleContainsScreenPoint(rect, sp, cam, Vector4());
}

// Insets are in the rectangle's local units, and positive values shrink the area: with x from -50
// to 50 and a left inset of 10, a point needs x of at least -40.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                        const Vector4& offset) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  const Rect r = rect->rect();
  // offset: left, bottom, right, top insets.
  return local.x >= r.xMin() + offset.x && local.x <= r.xMax() - offset.z && local.y >= r.yMin() + offset.y &&
         local.y <= r.yMax() - offset.w;
}

}  // namespace engine::ui
