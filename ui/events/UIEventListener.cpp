#include "ui/events/UIEventListener.h"

#include "engine/ui/EventSystem.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

// The script's own copy of the event: it stays valid whatever the input module does later.
std::shared_ptr<engine::ui::PointerEventData> Snapshot(const engine::ui::PointerEventData& e) {
  return std::make_shared<engine::ui::PointerEventData>(e);
}

// The object being dragged, none while nothing is.
engine::GameObject* DragObject(const engine::ui::PointerEventData& e) {
  return e.dragging ? e.pointerDrag.get() : nullptr;
}
}  // namespace

void UIEventListener::Register(std::unique_ptr<Handlers>& list, lua::LuaFunction luafunc, lua::LuaTable self) {
  if (!list) list = std::make_unique<Handlers>();
  if (!luafunc) {
    Logman::LogError("luafunc is null");
    self.Dispose();
    return;
  }
  auto d = std::make_shared<LuaDelegate>(std::move(luafunc), std::move(self));
  interactives.push_back(d);
  // The handler holds its delegate: a script that clears the listener during a dispatch leaves
  // the remaining handlers of that dispatch with released handles, which call nothing.
  list->AddHandle(Handlers::Make([d](engine::GameObject* obj, PointerEventData& e) {
    d->Call(d->self, obj, Snapshot(e));
  }));
}

void UIEventListener::AddInitListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onInitializePotentialDragHandler, std::move(f), std::move(t));
}
void UIEventListener::AddBeginDragListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onBeginDragHandler, std::move(f), std::move(t));
}
void UIEventListener::AddDragListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onDragHandler, std::move(f), std::move(t));
}
void UIEventListener::AddEndDragListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onEndDragHandler, std::move(f), std::move(t));
}
void UIEventListener::AddClickListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onClickHandler, std::move(f), std::move(t));
}
void UIEventListener::AddDownListener(lua::LuaFunction f, lua::LuaTable t) { Register(onDown, std::move(f), std::move(t)); }
void UIEventListener::AddEnterListener(lua::LuaFunction f, lua::LuaTable t) { Register(onEnter, std::move(f), std::move(t)); }
void UIEventListener::AddExitListener(lua::LuaFunction f, lua::LuaTable t) { Register(onExit, std::move(f), std::move(t)); }
void UIEventListener::AddUpListener(lua::LuaFunction f, lua::LuaTable t) { Register(onUp, std::move(f), std::move(t)); }
void UIEventListener::AddSelectListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onSelectHandler, std::move(f), std::move(t));
}
void UIEventListener::AddDeselectListener(lua::LuaFunction f, lua::LuaTable t) {
  Register(onDeselectHandler, std::move(f), std::move(t));
}

std::vector<std::unique_ptr<UIEventListener::Handlers>*> UIEventListener::Lists() {
  return {&onInitializePotentialDragHandler, &onBeginDragHandler, &onDragHandler, &onEndDragHandler,
          &onClickHandler, &onDown, &onEnter, &onExit, &onUp, &onSelectHandler, &onDeselectHandler};
}

void UIEventListener::ClearClick() {
  std::vector<std::shared_ptr<LuaDelegate>> released;
  released.swap(interactives);
  for (auto& d : released) d->Dispose();
  for (auto* list : Lists())
    if (*list) (*list)->RemoveAll();
}

void UIEventListener::OnDestroy() { ClearClick(); }

void UIEventListener::Run(const std::unique_ptr<Handlers>& list, engine::GameObject* obj, PointerEventData& e) {
  if (list) list->Execute(obj, e);
}

void UIEventListener::OnInitializePotentialDrag(PointerEventData& e) {
  Run(onInitializePotentialDragHandler, e.pointerPress(), e);
}
void UIEventListener::OnBeginDrag(PointerEventData& e) { Run(onBeginDragHandler, e.pointerPress(), e); }
void UIEventListener::OnDrag(PointerEventData& e) { Run(onDragHandler, e.pointerPress(), e); }
void UIEventListener::OnEndDrag(PointerEventData& e) { Run(onEndDragHandler, e.pointerPress(), e); }
void UIEventListener::OnPointerClick(PointerEventData& e) { Run(onClickHandler, e.pointerPress(), e); }
void UIEventListener::OnPointerDown(PointerEventData& e) { Run(onDown, e.pointerEnter.get(), e); }
void UIEventListener::OnPointerEnter(PointerEventData& e) { Run(onEnter, e.pointerEnter.get(), e); }
void UIEventListener::OnPointerExit(PointerEventData& e) { Run(onExit, DragObject(e), e); }
void UIEventListener::OnPointerUp(PointerEventData& e) { Run(onUp, DragObject(e), e); }

void UIEventListener::OnSelect(engine::ui::BaseEventData& e) {
  if (auto* p = dynamic_cast<PointerEventData*>(&e)) Run(onSelectHandler, e.selectedObject(), *p);
}
void UIEventListener::OnDeselect(engine::ui::BaseEventData& e) {
  if (auto* p = dynamic_cast<PointerEventData*>(&e)) Run(onDeselectHandler, e.selectedObject(), *p);
}

}  // namespace Vorkelgame
