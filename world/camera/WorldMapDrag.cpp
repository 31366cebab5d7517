/*
 * Keeps the distance between the map image and the pointer constant during a drag. A press stores
 * that distance in local coordinates of the canvas rectangle, and a drag event adds the current
 * pointer position to it and clamps the sum. The panel size used by the clamp is read once, in
 * Start.
 */
#include "world/camera/WorldMapDrag.h"

#include "engine/scene/FieldArchive.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "scripting/LuaHelper.h"

namespace Vorkelgame {

void WorldMapDrag::Fields(engine::FieldArchive& a) {
  engine::RefField(a, "canvas", this, canvas, pendingCanvas_);
  engine::RefField(a, "imgRect", this, imgRect, pendingImage_);
}

engine::RectTransform* WorldMapDrag::canvasRect() const {
  return engine::ResolveRef(this, const_cast<engine::Ref<engine::RectTransform>&>(canvas), pendingCanvas_);
}

engine::RectTransform* WorldMapDrag::image() const {
  return engine::ResolveRef(this, const_cast<engine::Ref<engine::RectTransform>&>(imgRect), pendingImage_);
}

void WorldMapDrag::Start() { mPanelSize = LuaHelper::Resolution(); }

bool WorldMapDrag::LocalPoint(engine::ui::PointerEventData& e, engine::Vector2& local) const {
  engine::RectTransform* rect = canvasRect();
  if (!rect) return false;
  return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, e.pressEventCamera(),
                                                                               local);
}

// With the image at (100, 50) and a press at local (30, 20) the offset is (70, 30); dragging to
// (40, 20) then asks for (110, 50). The offset is stored before the script function runs.
void WorldMapDrag::OnPointerDown(engine::ui::PointerEventData& e) {
  engine::Vector2 local;
  engine::RectTransform* img = image();
  if (!img || !LocalPoint(e, local)) return;
  mOffset = img->anchoredPosition() - local;
  if (pointerDown) pointerDown.Call();
}

// Both bounds are tested against p, not out. An image 4000 wide on a panel of 1000 moves between
// -1000 and 1000; at 1000 wide on 800, hiX is -300 and loX is 300, so p.x = 0 ends at 300.
engine::Vector2 WorldMapDrag::Clamp(engine::Vector2 p, engine::Vector2 w, engine::Vector2 panel) {
  engine::Vector2 out = p;
  const float hiX = w.x * 0.5f - panel.x, loX = panel.x - w.x * 0.5f;
  const float hiY = w.y * 0.5f - panel.y, loY = panel.y - w.y * 0.5f;
  if (p.x > hiX) out.x = hiX;
  if (p.x < loX) out.x = loX;
  if (p.y > hiY) out.y = hiY;
  if (p.y < loY) out.y = loY;
  return out;
}

void WorldMapDrag::OnDrag(engine::ui::PointerEventData& e) {
  engine::Vector2 local;
  engine::RectTransform* img = image();
  if (!img || !LocalPoint(e, local)) return;
  img->set_anchoredPosition(Clamp(mOffset + local, img->sizeDelta(), mPanelSize));
}

void WorldMapDrag::OnDestroy() { pointerDown.Dispose(); }

}  // namespace Vorkelgame
