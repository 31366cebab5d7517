#pragma once
// Hands the UI events of its object to script functions: one handler list per event kind, each
// registration a (function, table) pair called as f(table, object, data).
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "lua/LuaRef.h"
#include "scripting/LuaDelegate.h"
#include "ui/events/DelegateHandler.h"

namespace Vorkelgame {

class UIEventListener : public engine::ui::EventTrigger {
  ENGINE_TYPE("Vorkelgame.UIEventListener")
 public:
  using PointerEventData = engine::ui::PointerEventData;
  using Handlers = DelegateHandler<engine::GameObject*, PointerEventData&>;

  // One per registration, kept so every script handle can be released.
  std::vector<std::shared_ptr<LuaDelegate>> interactives;
  std::unique_ptr<Handlers> onInitializePotentialDragHandler;
  std::unique_ptr<Handlers> onBeginDragHandler;
  std::unique_ptr<Handlers> onDragHandler;
  std::unique_ptr<Handlers> onEndDragHandler;
  std::unique_ptr<Handlers> onClickHandler;
  std::unique_ptr<Handlers> onDown;
  std::unique_ptr<Handlers> onEnter;
  std::unique_ptr<Handlers> onExit;
  std::unique_ptr<Handlers> onUp;
  std::unique_ptr<Handlers> onSelectHandler;
  std::unique_ptr<Handlers> onDeselectHandler;

  // Each creates its list when absent; without a function logs "luafunc is null" and registers
  // nothing (the table is released).
  void AddInitListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddBeginDragListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddDragListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddEndDragListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddClickListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddDownListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddEnterListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddExitListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddUpListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddSelectListener(lua::LuaFunction luafunc, lua::LuaTable self);
  void AddDeselectListener(lua::LuaFunction luafunc, lua::LuaTable self);

  // Releases every script handle and empties the lists (they stay). Also run on destruction.
  void ClearClick();

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  // Only a selection change that carries pointer data reaches the scripts.
  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnDeselect(engine::ui::BaseEventData& e) override;

 protected:
  void OnDestroy() override;

 private:
  void Register(std::unique_ptr<Handlers>& list, lua::LuaFunction luafunc, lua::LuaTable self);
  static void Run(const std::unique_ptr<Handlers>& list, engine::GameObject* obj, PointerEventData& e);
  std::vector<std::unique_ptr<Handlers>*> Lists();
};

}  // namespace Vorkelgame
