#pragma once
// The recycled list: a component beside its object's scroll view. It keeps one position record per
// item but gives cell objects only to the items in view; cells leaving the view go to a pool (scaled
// to zero, also deactivated in active mode) and are handed to items coming into view. Each time a
// cell is given to an item a fill function runs. A cell is named by its item index counted from 0;
// fill functions receive the index counted from 1.
//
// Script calls: fill (self, cell, index, true) when a cell is filled by UpdateList, (self, cell,
// index) while scrolling; movement end (self, last window index, its cell, the previous cell).
// Every script handle is released exactly once: when replaced, by DisposeAll and at destroy.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/EventInterfaces.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace Vorkelgame {

// Items a recycled list holds at most. Every item keeps a record, so a count from a script is checked
// against this before anything changes: a million records (some 30 MB) is far beyond any real list.
inline constexpr int kMaxListItems = 1000000;
// Throws std::invalid_argument for a count below 0 or above kMaxListItems; `who` names the list.
void CheckListCount(const std::string& who, const char* op, long long num);

class LuaDragComponent;
class UIScrollRect;

// A serialized reference to a scene object (kept as its transform).
class ObjectField {
 public:
  engine::GameObject* get(const engine::Component* owner) const;
  void set(engine::GameObject* go);
  void Field(engine::FieldArchive& a, const char* name, const engine::Component* owner) {
    ref_.Field(a, name, owner);
  }

 private:
  engine::ComponentRef<engine::Transform> ref_;
};

class BaseLoopList : public engine::Behaviour,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  ENGINE_TYPE("Vorkelgame.BaseLoopList")
 public:
  using CallBackFunc = std::function<void(engine::GameObject* cell, int index)>;

  struct CellInfo {
    engine::Vector2 pos;
    engine::Ref<engine::GameObject> obj;
  };

  // Configuration.
  int m_Row = 1;
  bool m_IsVertical = true;
  float m_Spacing = 0.0f;
  ObjectField m_CellGameObject;
  bool cellWillChange = false;
  ObjectField m_PointingFirstArrow;
  ObjectField m_PointingEndArrow;
  bool m_IsControlShowScrollBar = true;
  bool m_IsCloseLowPerformanceMode = false;
  bool m_IsOpenParentDrag = false;
  bool m_IsActiveMode = false;
  engine::Vector2 ForcedRefreshOffset;
  engine::ComponentRef<LuaDragComponent> DragPanel;
  bool mTransmit = false;

  // Script callbacks and the table passed first to them.
  lua::LuaTable m_LuaSelf;
  lua::LuaFunction m_LuaCallBackFunc;
  lua::LuaFunction m_LuaOnClickCallBackFunc;
  lua::LuaFunction m_LuaOnButtonClickCallBackFunc;
  lua::LuaFunction m_LuaOnMovementEndCallBackFunc;
  CallBackFunc m_CallBackFunc;

  // Runtime state.
  std::vector<CellInfo> m_CellInfos;
  std::vector<engine::Ref<engine::GameObject>> poolsObj;  // a stack: the cell hidden last is reused first
  int m_MaxCount = -1;
  int m_startIndex = -1;
  int m_endIndex = -1;
  int m_InViewCount = 0;
  float m_ContentPos = 0.0f;
  float m_CellObjectWidth = 0.0f, m_CellObjectHeight = 0.0f;
  float m_ContentWidth = 0.0f, m_ContentHeight = 0.0f;
  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<engine::RectTransform> m_ContentRectTrans;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Ref<engine::ui::ScrollRect> m_ScrollRect;
  engine::Ref<UIScrollRect> m_UIScrollRect;
  engine::Ref<engine::GameObject> m_VerticalScrollBar, m_HorizontalScrollBar;
  bool m_isInited = false;
  bool m_IsInited = false;

  // Initialisation (the four forms).
  virtual void Init(CallBackFunc func);
  virtual void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable luaSelf);
  virtual void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                    lua::LuaFunction OnButtonClickCallBackFunc, lua::LuaTable luaSelf);
  virtual void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc, lua::LuaTable luaSelf);
  virtual void ShowList(const std::string& numStr) {}
  virtual void RefreshList(const std::string& numStr, int buttonIndex, int cellIndex) {}
  virtual void RefreshList(int buttonIndex) {}
  virtual void ShowList(int num);
  virtual void ResetCount(int num);
  virtual void InitCellList();
  virtual void UpdateList();
  virtual void ScrollRectListener(engine::Vector2 value);
  virtual engine::GameObject* GetPoolsObj();
  virtual void SetPoolsObj(engine::GameObject* cell);
  virtual void OnClickCell(engine::GameObject* cell) {}
  virtual void OnClickExpand(int index) {}
  virtual void SetToPageIndex(int index) {}
  virtual void OnBeginDrag(engine::ui::PointerEventData& data) override;
  virtual void OnEndDrag(engine::ui::PointerEventData& data) override;
  virtual void ScrollInViewRange(int index);
  virtual void ForcedRefresh(int index);

  void OnDrag(engine::ui::PointerEventData& data) override;

  void SetMovementEndCallBackFunc(lua::LuaFunction luaFunction);
  // Releases the fill, click and movement-end callbacks and the table; the header-button callback
  // stays set (a new four-function Init replaces it; it is released when the list is destroyed).
  void DisposeAll();
  // Index counted from 1; an item without a shown cell is left alone.
  void UpdateCell(int index);
  void SetOriginalPos();

  void Fields(engine::FieldArchive& a) override;

 protected:
  // DisposeAll, and the header-button callback that DisposeAll keeps.
  void OnDestroy() override;

  // The "<type> "<object>"" prefix of error messages.
  std::string Describe() const;
  void CheckCount(const char* op, int num) const;
  void CheckAnchor(engine::RectTransform* rt) const;
  void ComputeStartIndex();
  bool IsOutRange(engine::Vector2 pos) const;
  // The cell at `pos` overlaps the view (strictly).
  bool InView(engine::Vector2 pos) const;
  void ScrollUp();
  void ScrollDown();
  void UpdateArrows();
  // Gives the record at `index` a pooled cell, placed and named.
  engine::GameObject* GiveCell(int index);
  // Fill call for a cell: update form (with the trailing true) or scroll form.
  void Fill(engine::GameObject* cell, int index, bool updateForm);
  void ReturnAllCells();
  void OnMovementEnd();
  float ViewHeight() const;
  float ViewWidth() const;
  engine::GameObject* Template() const { return m_CellGameObject.get(this); }

  engine::Ref<engine::GameObject> m_Template;
};

}  // namespace Vorkelgame
