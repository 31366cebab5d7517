#pragma once
// The designer's recycled list: editor fields describing one list of a chosen kind. On first use it
// adds that list to its own object, copies the fields into it once, and forwards every script call
// to it. Later changes of the facade's fields do not reach the list (scripts use LoopList).
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"
#include "ui/lists/BaseLoopList.h"

namespace engine {
class Sprite;
namespace ui {
class PointerEventData;
}
}  // namespace engine

namespace Vorkelgame {

enum class ListType { Normal = 0, ExpandTips = 1, ExpandList = 2, Flip = 3 };

class ExpandLoopList;

class UILoopList : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.UILoopList")
 public:
  ListType m_ListType = ListType::Normal;
  int m_Row = 1;
  bool m_IsVertical = true;
  float m_Spacing = 0.0f;
  ObjectField m_CellGameObject;
  ObjectField m_PointingFirstArrow;
  ObjectField m_PointingEndArrow;
  bool m_IsControlShowScrollBar = true;
  bool m_IsActiveMode = false;
  bool cellWillChange = false;
  engine::Vector2 m_ForcedRefreshOffset;
  // Expand list.
  bool m_IsExpand = false;
  bool m_IsShowExpand = true;
  ObjectField m_ExpandButton;
  float m_BackgroundMargin = 25.0f;
  // Expand-tips list.
  ObjectField m_Expand_Tips;
  ObjectField m_Arrow;
  float m_TipsSpacing = 0.0f;
  bool m_IsLock = true;
  // Flip-page list.
  int m_OnePageCount = 1;
  bool m_IsMaxRange = false;
  bool m_IsOpenNavIcon = false;
  float m_SlideSpeed = 5.0f;
  float m_IconSize = 20.0f;
  float m_IconSpacing = 5.0f;
  engine::Ref<engine::Sprite> m_SelectIcon;
  engine::Ref<engine::Sprite> m_NormalIcon;
  ObjectField m_ObjNavigation;
  bool m_IsCloseLowPerformanceMode = false;

  engine::Ref<BaseLoopList> m_LoopList;
  bool m_IsAwake = false;

  // The list, created on first use.
  BaseLoopList* LoopList() { return ListInit(); }
  void set_LoopList(BaseLoopList* l) { m_LoopList = engine::Ref<BaseLoopList>(l); }
  BaseLoopList* ListInit();

  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable luaSelf);
  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc, lua::LuaTable luaSelf);
  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
            lua::LuaFunction OnButtonClickCallBackFunc, lua::LuaTable luaSelf);
  void SetMovementEndCallBackFunc(lua::LuaFunction luaFunction) { ListInit()->SetMovementEndCallBackFunc(std::move(luaFunction)); }
  void ShowList(int num) { ListInit()->ShowList(num); }
  void ShowList(const std::string& numStr) { ListInit()->ShowList(numStr); }
  void UpdateCell(int index) { ListInit()->UpdateCell(index); }
  void UpdateList() { ListInit()->UpdateList(); }
  void ResetCount(int num) { ListInit()->ResetCount(num); }
  void OnClickExpand(int index) { ListInit()->OnClickExpand(index); }
  void OnClickCell(engine::GameObject* cell) { ListInit()->OnClickCell(cell); }
  void ScrollInViewRange(int index) { ListInit()->ScrollInViewRange(index); }
  void ForcedRefresh(int index) { ListInit()->ForcedRefresh(index); }
  void RefreshList(int num) { ListInit()->RefreshList(num); }
  void RefreshList(const std::string& numStr, int buttonIndex, int cellIndex) {
    ListInit()->RefreshList(numStr, buttonIndex, cellIndex);
  }
  void SetToPageIndex(int index) { ListInit()->SetToPageIndex(index); }
  // Creates the list first when there is none yet.
  void DisposeAll() { ListInit()->DisposeAll(); }

  // These need the list to exist (else std::logic_error naming the facade).
  void OnBeginDrag(engine::ui::PointerEventData& data);
  void OnDrag(engine::ui::PointerEventData& data);
  void OnEndDrag(engine::ui::PointerEventData& data);
  void SetOriginalPos();
  // The expand list's operations (std::logic_error on another kind or before the list exists).
  void ExpandButton(int index);
  void ContractButton(int index);

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override { m_IsAwake = true; }

 private:
  BaseLoopList* Existing(const char* op) const;
  ExpandLoopList* Expand(const char* op) const;
};

}  // namespace Vorkelgame
