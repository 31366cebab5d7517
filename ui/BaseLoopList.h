#pragma once
// The recycled scroll list: a scroll view whose content holds only as many cells as the viewport
// shows (plus one), copied from a template cell and re-filled as the content scrolls. Cells are named
// by their entry index counted from 0; the fill callback receives the cell and the entry index
// counted from 1.
//
// The template (`cellTemplate`, below the content, kept inactive) gives the cell size along the
// scroll axis and the place of the first entry; each further entry lies `spacing` plus one cell
// further on (downwards for a vertical list, to the right for a horizontal one).
//
// Drag hand-over: when a drag begins on the list and the panel's drag bar (`dragComponent`, else the
// first LuaDragComponent on the list's ancestors or their direct children) answers OnBeginDragFunc
// with true, the drag moves the panel instead of the list, which stops its own scrolling.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Vorkelgame {

class LuaDragComponent;

class BaseLoopList : public engine::ui::ScrollRect {
  ENGINE_TYPE("Vorkelgame.BaseLoopList")
 public:
  using CallBackFunc = std::function<void(engine::GameObject* cell, int index)>;

  // Stores the native fill callback and prepares the list (no script callbacks).
  void Init(CallBackFunc func);
  // Back to the content's original position, `num` entries (0: an empty list), cells laid out and
  // every visible cell filled.
  void ShowList(int num);

  int count() const { return mCount; }
  // The active cells, in entry order.
  std::vector<engine::GameObject*> visibleCells() const;
  // The entry index (from 0) of the first active cell.
  int firstIndex() const { return mFirst; }

  engine::ui::ComponentRef<engine::RectTransform> cellTemplate;
  engine::ui::ComponentRef<LuaDragComponent> dragComponent;
  float spacing = 0.0f;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void LateUpdate() override;

 private:
  float Step() const;
  int VisibleSlots() const;
  int FirstFromContent() const;
  // Places and fills the cells for entries first.. (all of them when `refill`, else only moved ones).
  void Layout(int first, bool refill);
  engine::GameObject* CellAt(size_t slot);
  LuaDragComponent* FindDragComponent() const;

  CallBackFunc mCallback;
  bool mInited = false;
  engine::Vector2 mOrigin;  // content's original anchored position
  engine::Vector2 mTemplatePos;
  int mCount = 0;
  int mFirst = 0;
  std::vector<engine::Ref<engine::GameObject>> mCells;
  std::vector<int> mCellEntry;  // entry shown by each cell, -1 when hidden
  engine::Ref<LuaDragComponent> mHanded;  // the drag bar that took over the current drag
};

}  // namespace Vorkelgame
