/*
 * Turns a pointer position into a list of hits on the graphics of one canvas. Enabled raycasters
 * register themselves in a shared list, and All returns those that are active.
 * GraphicRaycaster::Raycast first rejects points outside the view, then collects the graphics
 * under the point, sorts them front first and appends a result for each that passes the facing and
 * distance tests. The priority and scope methods supply the values by which hits of different
 * raycasters can be ordered.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

using Registry = LiveList<BaseRaycaster>;
Registry& R() { return Registry::Get(); }

}  // namespace

// Returns raw pointers without ownership, so the result is for immediate use rather than for
// storing.
std::vector<BaseRaycaster*> BaseRaycaster::All() {
  std::vector<BaseRaycaster*> out;
  for (auto& r : R().list)
    if (r->isActiveAndEnabled()) out.push_back(r.get());
  return out;
}

void BaseRaycaster::OnEnable() {
  auto& r = R();
  // The search keeps a raycaster from being listed twice, which would report its hits twice.
  if (std::find(r.list.begin(), r.list.end(), Ref<BaseRaycaster>(this)) == r.list.end()) r.list.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase_if(R().list, [this](const Ref<BaseRaycaster>& x) { return x.get() == this; });
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

// Only an overlay canvas ranks by its sorting order; other modes fall back to INT_MIN, the lowest
// value.
int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingCanvas()->sortingOrder();
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return 0;
  return BaseRaycaster::renderOrderPriority();
}

// Canvases that share a sorting canvas take their depths from the same draw list, so those depths
// can be compared.
const Object* GraphicRaycaster::depthScope() const {
  Canvas* c = canvas();
  return c ? static_cast<const Object*>(c->sortingCanvas()) : this;
}

// Appends to results without clearing them, so several raycasters can fill one list.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  Camera* cam = eventCamera();
  const Vector2 pos = data.position;
  // Outside the camera's view (or the screen) nothing of this canvas can be hit.
  Vector3 vp;
  if (!cam) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Pixels become a 0 to 1 fraction: x 960 on a 1920 wide screen gives 0.5. A zero-sized screen
    // gives 0 instead of dividing by zero.
    vp = Vector3(w > 0 ? pos.x / w : 0, h > 0 ? pos.y / h : 0, 0);
  } else {
    vp = cam->ScreenToViewportPoint(Vector3(pos.x, pos.y, 0));
  }
  if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
  // The default ray is never read: without a camera the distance stays 0 and the world position
  // comes from the pixels.
  const Ray ray = cam ? cam->ScreenPointToRay(Vector3(pos.x, pos.y, 0)) : Ray();
  const bool overlay = !cam || c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;

  const std::vector<Graphic*> order = c->sortingCanvas()->GetDrawOrder();
  struct Hit {
    Graphic* g;
    int depth;
  };
  std::vector<Hit> hits;
  for (size_t i = 0; i < order.size(); ++i) {
    Graphic* g = order[i];
    // The draw order can hold graphics of other canvases under the same sorting canvas. They are
    // skipped here but still count in i, which keeps depths comparable between raycasters.
    if (g->canvas() != c || !g->raycastTarget()) continue;
    if (auto* mg = dynamic_cast<MaskableGraphic*>(g); mg && mg->culled()) continue;
    // The rectangle test comes before the graphic's own Raycast, which then runs only for graphics
    // under the point.
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), pos, cam)) continue;
    if (cam && cam->WorldToScreenPoint(g->transform()->position()).z > cam->farClipPlane()) continue;
    if (g->Raycast(pos, cam)) hits.push_back({g, static_cast<int>(i)});
  }
  // Later in the draw order means in front, so depths 2 and 5 are reported as 5, then 2.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
  const float maxDistance = std::numeric_limits<float>::max();
  int appended = 0;
  for (const Hit& h : hits) {
    GameObject* go = h.g->gameObject();
    const Transform* t = go->transform();
    const Vector3 forward = t->forward();
    if (ignoreReversed_) {
      bool facing;
      if (!cam) {
        facing = Vector3::Dot(Vector3::forward(), forward) > 0;
      } else {
        const Vector3 camForward = cam->transform()->forward() * cam->nearClipPlane();
        // Measured from a point on the near plane; a graphic counts as facing when its forward
        // axis does not point back towards that point.
        facing = Vector3::Dot(t->position() - cam->transform()->position() - camForward, forward) >= 0;
      }
      if (!facing) continue;
    }
    float distance = 0.0f;
    if (!overlay) {
      const float denom = Vector3::Dot(forward, ray.direction());
      // Ray against the graphic's plane: with forward and ray both along +z, the origin at z 0 and
      // the graphic at z 10, the distance is 10 / 1 = 10. A ray parallel to the plane gets 0, and
      // a negative distance lies behind the origin and is dropped.
      distance = denom != 0.0f ? Vector3::Dot(forward, t->position() - ray.origin()) / denom : 0.0f;
      if (distance < 0) continue;
    }
    if (distance >= maxDistance) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(go);
    r.module = Ref<BaseRaycaster>(this);
    r.distance = distance;
    r.screenPosition = pos;
    // Counts only the hits kept in this call, starting at 0, so skipped graphics leave no gaps.
    r.index = static_cast<float>(appended++);
    r.depth = h.depth;
    r.sortingLayer = c->sortingCanvas()->sortingLayerID();
    r.sortingOrder = c->sortingCanvas()->sortingOrder();
    r.worldPosition = cam ? ray.GetPoint(distance) : Vector3(pos.x, pos.y, 0);
    r.worldNormal = -forward;
    results.push_back(r);
  }
}

void GraphicRaycaster::Fields(FieldArchive& a) {
  a("ignoreReversedGraphics", ignoreReversed_);
  a("blockingObjects", blocking_);
}

}  // namespace engine::ui
