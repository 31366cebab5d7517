/*
 * Turns masks into screen clip rectangles and filters ray casts for them. ScreenClipRect climbs
 * the parents, takes the screen rectangle of each effective mask from ScreenRectOf and narrows one
 * running intersection. Ray casts take another path and test the mask's own rectangle through
 * RectTransformUtility. Nothing is cached here, so moved masks count at the next call.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIObject.h"

namespace engine::ui {
namespace {

// Gives the axis-aligned box around the four projected corners, so a rotated mask clips to more
// than its own shape: a 100 by 100 square turned 45 degrees on screen yields about 141 by 141.
Rect ScreenRectOf(const RectTransform* rt, const Camera* cam, const Vector4& inset) {
  const Rect r = rt->rect();
  const Rect inner = Rect::MinMaxRect(r.xMin() + inset.x, r.yMin() + inset.y, r.xMax() - inset.z, r.yMax() - inset.w);
  const Matrix4x4 m = rt->localToWorldMatrix();
  // The bounds start inverted so that the first corner replaces all four.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const Vector3 corners[4] = {{inner.xMin(), inner.yMin(), 0}, {inner.xMin(), inner.yMax(), 0},
                              {inner.xMax(), inner.yMax(), 0}, {inner.xMax(), inner.yMin(), 0}};
  for (const Vector3& c : corners) {
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, m.MultiplyPoint3x4(c));
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Mask::MaskEnabled() const {
  Graphic* g = graphic();
  return isActiveAndEnabled() && g && g->isActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  // True lets the ray through, so a disabled mask blocks nothing.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

void Mask::Fields(FieldArchive& a) { a("showMaskGraphic", showMaskGraphic_); }

void Mask::OnAttached() {
  // Done before the base call, so code run from there already finds a RectTransform.
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

void RectMask2D::OnAttached() {
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectMask2D::canvasRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return Rect();
  const Rect r = rt->rect();
  return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z, r.yMax() - padding_.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam, padding_);
}

void RectMask2D::Fields(FieldArchive& a) { a("padding", padding_); }

std::optional<Rect> ScreenClipRect(const Transform* t, const Camera* cam, bool includeSelf) {
  std::optional<Rect> clip;
  auto intersect = [&](const Rect& r) {
    // The first mask is taken whole, since an unset clip means unlimited, not empty.
    if (!clip) {
      clip = r;
      return;
    }
    const float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
    const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
    // Disjoint masks collapse to zero size instead of inverting: 0..50 with 80..100 gives 80..80,
    // and further masks cannot widen it.
    clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
  };
  for (const Transform* cur = includeSelf ? t : (t ? t->parent() : nullptr); cur; cur = cur->parent()) {
    GameObject* go = cur->gameObject();
    auto* rt = dynamic_cast<const RectTransform*>(cur);
    if (rt) {
      if (auto* m = go->GetComponent<Mask>(); m && m->MaskEnabled()) intersect(ScreenRectOf(rt, cam, Vector4()));
      if (auto* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled())
        intersect(ScreenRectOf(rt, cam, m->padding()));
    }
    // Tested after the masks, so those on the root canvas itself still count; nested canvases do
    // not stop the climb.
    if (auto* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas()) break;
  }
  return clip;
}

}  // namespace engine::ui
