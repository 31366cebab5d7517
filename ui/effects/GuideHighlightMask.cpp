/*
 * Builds the overlay as one vertex list: the four frame corners, then rings of points around the
 * target, joined by triangles that leave the innermost ring open. DoUpdate polls the target and
 * copies its position, size and scale into members; a change marks the graphic dirty, and
 * OnPopulateMesh rebuilds from size, curRadius and the target's current position. The corners must
 * stay at indices 0 to 3 with the rings directly after them, because the triangles are addressed
 * by offset.
 */
#include "ui/effects/GuideHighlightMask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "scripting/LuaHelper.h"

namespace engine::ui {
namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void GuideHighlightMask::Start() {
  MaskableGraphic::Start();
  SetFrame();
}

// The frame is the larger of 2000 x 1500 and the canvas, so no strip of the canvas is left uncovered.
void GuideHighlightMask::SetFrame() {
  float w = 2000, h = 1500;
  if (Canvas* c = canvas())
    if (RectTransform* r = c->rootCanvas()->rectTransform()) {
      w = std::max(w, r->rect().width);
      h = std::max(h, r->rect().height);
    }
  // The corners lie around (0, 0): a 2000 x 1500 frame runs from -1000 to 1000 and from -750 to
  // 750.
  resolution = Vector2(w, h);
  topLeft = Vector2(-w / 2, h / 2);
  topRight = Vector2(w / 2, h / 2);
  bottomLeft = Vector2(-w / 2, -h / 2);
  bottomRight = Vector2(w / 2, -h / 2);
}

// Without a target the last size is kept, and a non-zero lightSize overrides the target's own.
// Otherwise a 100 x 40 target at scale 1.5 gives 150 x 60.
Vector2 GuideHighlightMask::TargetSize() const {
  RectTransform* a = arrow.get(this);
  if (!a) return size;
  if (lightSize != Vector2(0, 0)) return lightSize;
  const Vector2 s = a->sizeDelta();
  return Vector2(s.x * a->localScale().x, s.y * a->localScale().y);
}

void GuideHighlightMask::SetArrow(GameObject* target) {
  arrow.set(target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr);
  if (!arrow.get(this)) return;
  size = TargetSize();
  // Starts at twice the radius that DoUpdate shrinks towards, so the circle closes in on the
  // target.
  curRadius = size.x;
}

void GuideHighlightMask::DoUpdate() {
  RectTransform* a = arrow.get(this);
  if (!a) return;
  // An unchanged target costs no rebuild. A non-zero lightSize rules this exit out, so the mesh is
  // then rebuilt on each update.
  if (center == a->anchoredPosition() && scale == a->localScale() && lightSize == Vector2(0, 0)) return;
  center = a->anchoredPosition();
  size = TargetSize();
  scale = a->localScale();
  // Shrinks until the radius is below half the width: for width 120 it goes 120, 100, 83.3, 69.4,
  // 57.9 and stops.
  if (curRadius >= size.x * 0.5f) curRadius /= 1.2f;
  SetAllDirty();
}

Vector2 GuideHighlightMask::GetPos() const {
  RectTransform* a = arrow.get(this);
  if (!a) return Vector2(0, 0);
  Vector2 local(0, 0);
  GameObject* root = Vorkelgame::LuaHelper::UIRoot();
  RectTransform* rootRect = root ? dynamic_cast<RectTransform*>(root->transform()) : nullptr;
  const Vector3 w = a->position();
  if (rootRect)
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, Vector2(w.x, w.y), root->GetComponent<Camera>(),
                                                             local);
  const Vector2 s = a->sizeDelta();
  // Moves from the pivot to the centre: pivot x 0 and width 100 add 50.
  return Vector2(local.x + s.x * (0.5f - a->pivot().x), local.y + s.y * (0.5f - a->pivot().y));
}

bool GuideHighlightMask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
  RectTransform* a = arrow.get(this);
  // With no target the mask takes every hit.
  if (!a) return true;
  return !RectTransformUtility::RectangleContainsScreenPoint(a, screenPoint, eventCamera);
}

void GuideHighlightMask::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  SetFrame();
  const Color32 mask(color_);
  const Color32 clear(0, 0, 0, 0);
  const Vector2 uv(0, 0);
  auto add = [&](Vector2 p, Color32 c) { vh.AddVert(Vector3(p.x, p.y, 0), c, uv); };
  add(topRight, mask);
  add(topLeft, mask);
  add(bottomLeft, mask);
  add(bottomRight, mask);
  Vector2 P(0, 0);
  if (RectTransform* a = arrow.get(this)) {
    Canvas* c = canvas();
    RectTransform* cr = c ? c->rectTransform() : nullptr;
    const Vector3 w = a->position();
    if (cr)
      RectTransformUtility::ScreenPointToLocalPointInRectangle(cr, Vector2(w.x, w.y), c->GetComponent<Camera>(), P);
  }
  if (lightType == 1) {
    segements = 20;
    for (int k = 0; k < 20; ++k) {
      const float t = k * kPi / 10;
      add(Vector2(P.x + curRadius * std::cos(t), P.y + curRadius * std::sin(t)), mask);
    }
    for (int k = 0; k < 20; ++k) {
      const float t = k * kPi / 10;
      add(Vector2(P.x + curRadius / 2 * std::cos(t), P.y + curRadius / 2 * std::sin(t)), clear);
    }
    // Vertices 4 to 23 are the outer ring and 24 to 43 the transparent inner one, so the colour
    // fades out between curRadius and half of it. The separate triangles after each loop close the
    // ring from its last point to its first.
    for (int i = 4; i <= 22; ++i) vh.AddTriangle(i, i + 1, i + 20);
    vh.AddTriangle(23, 4, 43);
    for (int i = 24; i <= 42; ++i) vh.AddTriangle(i, i + 1, i - 19);
    vh.AddTriangle(43, 24, 4);
  } else {
    segements = 4;
    const Vector2 dirs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Three rings, 4 units apart on each side, start at indices 4, 8 and 12: mask colour, white,
    // transparent. Their corner order matches the frame's, as drawMesh needs.
    for (const Vector2& d : dirs) add(Vector2(P.x + d.x * (size.x + 8) / 2, P.y + d.y * (size.y + 8) / 2), mask);
    for (const Vector2& d : dirs) add(Vector2(P.x + d.x * size.x / 2, P.y + d.y * size.y / 2), Color32(255, 255, 255, 255));
    for (const Vector2& d : dirs) add(Vector2(P.x + d.x * (size.x - 8) / 2, P.y + d.y * (size.y - 8) / 2), clear);
    drawMesh(vh, 4);
    drawMesh(vh, 8);
  }
  drawMesh(vh, 0);
}

void GuideHighlightMask::drawMesh(VertexHelper& vh, int start) {
  const int n = segements;
  // Ring points per corner: 20 / 4 = 5 for the circle, 1 for the rectangle. It divides below, so
  // zero must leave here.
  angleIndex = number != 0 ? n / number : 0;
  if (angleIndex <= 0) return;
  for (int k = 0; k <= n - 2; ++k) vh.AddTriangle(start + 4 + k, start + k / angleIndex, start + 5 + k);
  vh.AddTriangle(start + n + 3, start + 3, start + 4);
  // Fills the gap along each side between two neighbouring corners. For the circle, k = 0 joins
  // corners 0 and 1 to vertex 9, the ring's topmost point.
  for (int k = 0; k < 4; ++k) {
    const int j = k < 3 ? angleIndex * (k + 1) : 0;
    vh.AddTriangle(start + k, start + 4 + j, start + (k + 1) % 4);
  }
}

void GuideHighlightMask::Fields(FieldArchive& a) {
  MaskableGraphic::Fields(a);
  AssetField(a, "image", image);
  arrow.Field(a, "arrow", this);
  a("maskColor", maskColor);
  a("lightType", lightType);
  a("lightSize", lightSize);
}

}  // namespace engine::ui
