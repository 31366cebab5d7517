// Script binding of UIEventListener.
#include <memory>

#include "engine/ui/EventData.h"
#include "lua/LuaBind.h"
#include "scripting/LuaButtonLua.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/UIEventListener.h"

namespace Vorkelgame {
namespace {

using lua::LuaFunction;
using lua::LuaTable;
using Data = std::shared_ptr<engine::ui::PointerEventData>;
using Add = void (UIEventListener::*)(LuaFunction, LuaTable);
using On = void (UIEventListener::*)(engine::ui::PointerEventData&);
using OnBase = void (UIEventListener::*)(engine::ui::BaseEventData&);

template <class B>
void AddRegistration(B& b, const char* name, Add op) {
  b.Method(name, [op](UIEventListener& l, LuaFunction f, LuaTable t) { (l.*op)(std::move(f), std::move(t)); });
}

// Scripts call the handlers with pointer data of their own; nil data does nothing.
template <class B>
void AddHandler(B& b, const char* name, On op) {
  b.Method(name, [op](UIEventListener& l, Data d) {
    if (d) (l.*op)(*d);
  });
}
template <class B>
void AddSelectionHandler(B& b, const char* name, OnBase op) {
  b.Method(name, [op](UIEventListener& l, Data d) {
    if (d) (l.*op)(*d);
  });
}

}  // namespace

void RegisterUIEventListenerLua(lua::LuaState& state) {
  EnsurePointerEventDataLua(state);
  BindBehaviourClass<UIEventListener>(state, "Vorkelgame", "UIEventListener", [](auto b) {
    AddRegistration(b, "AddInitListener", &UIEventListener::AddInitListener);
    AddRegistration(b, "AddBeginDragListener", &UIEventListener::AddBeginDragListener);
    AddRegistration(b, "AddDragListener", &UIEventListener::AddDragListener);
    AddRegistration(b, "AddEndDragListener", &UIEventListener::AddEndDragListener);
    AddRegistration(b, "AddClickListener", &UIEventListener::AddClickListener);
    AddRegistration(b, "AddDownListener", &UIEventListener::AddDownListener);
    AddRegistration(b, "AddEnterListener", &UIEventListener::AddEnterListener);
    AddRegistration(b, "AddExitListener", &UIEventListener::AddExitListener);
    AddRegistration(b, "AddUpListener", &UIEventListener::AddUpListener);
    AddRegistration(b, "AddSelectListener", &UIEventListener::AddSelectListener);
    AddRegistration(b, "AddDeselectListener", &UIEventListener::AddDeselectListener);
    b.Method("ClearClick", &UIEventListener::ClearClick);
    AddHandler(b, "OnInitializePotentialDrag", &UIEventListener::OnInitializePotentialDrag);
    AddHandler(b, "OnBeginDrag", &UIEventListener::OnBeginDrag);
    AddHandler(b, "OnDrag", &UIEventListener::OnDrag);
    AddHandler(b, "OnEndDrag", &UIEventListener::OnEndDrag);
    AddHandler(b, "OnPointerClick", &UIEventListener::OnPointerClick);
    AddHandler(b, "OnPointerDown", &UIEventListener::OnPointerDown);
    AddHandler(b, "OnPointerEnter", &UIEventListener::OnPointerEnter);
    AddHandler(b, "OnPointerExit", &UIEventListener::OnPointerExit);
    AddHandler(b, "OnPointerUp", &UIEventListener::OnPointerUp);
    AddSelectionHandler(b, "OnSelect", &UIEventListener::OnSelect);
    AddSelectionHandler(b, "OnDeselect", &UIEventListener::OnDeselect);
  });
}

}  // namespace Vorkelgame
