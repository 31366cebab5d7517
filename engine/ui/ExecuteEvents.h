#pragma once
// Sends a UI event to the handlers on an object, or to the first object up the hierarchy that has one.
// Disabled behaviours do not receive events; a handler that throws is logged.
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

void LogHandlerException(const std::exception& e);

class ExecuteEvents {
 public:
  template <class T>
  using Functor = std::function<void(T*, BaseEventData&)>;

  // Calls every handler of type T on the object; true when there was at least one.
  template <class T>
  static bool Execute(GameObject* target, BaseEventData& data, const Functor<T>& fn) {
    if (!target || target->IsDestroyed()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
      if (ShouldSend<T>(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
      Component* c = r.get();
      if (!c) continue;
      try {
        fn(dynamic_cast<T*>(c), data);
      } catch (const std::exception& e) {
        LogHandlerException(e);
      }
    }
    return !handlers.empty();
  }

  // The first object from `root` upwards with a handler of type T receives the event; it is returned.
  template <class T>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, const Functor<T>& fn) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
      Ref<GameObject> go(t->gameObject());
      if (Execute<T>(go.get(), data, fn)) return go.get();
      if (!go) return nullptr;
    }
    return nullptr;
  }

  template <class T>
  static bool CanHandleEvent(GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    for (const auto& c : go->components())
      if (ShouldSend<T>(c.get())) return true;
    return false;
  }

  template <class T>
  static GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
      if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
    return nullptr;
  }

  // The event functors, by the engine's names.
  static const Functor<IPointerEnterHandler> pointerEnterHandler;
  static const Functor<IPointerExitHandler> pointerExitHandler;
  static const Functor<IPointerDownHandler> pointerDownHandler;
  static const Functor<IPointerUpHandler> pointerUpHandler;
  static const Functor<IPointerClickHandler> pointerClickHandler;
  static const Functor<IInitializePotentialDragHandler> initializePotentialDrag;
  static const Functor<IBeginDragHandler> beginDragHandler;
  static const Functor<IDragHandler> dragHandler;
  static const Functor<IEndDragHandler> endDragHandler;
  static const Functor<IDropHandler> dropHandler;
  static const Functor<IScrollHandler> scrollHandler;
  static const Functor<IUpdateSelectedHandler> updateSelectedHandler;
  static const Functor<ISelectHandler> selectHandler;
  static const Functor<IDeselectHandler> deselectHandler;
  static const Functor<IMoveHandler> moveHandler;
  static const Functor<ISubmitHandler> submitHandler;
  static const Functor<ICancelHandler> cancelHandler;

 private:
  template <class T>
  static bool ShouldSend(Component* c) {
    if (!c || c->IsDestroyed() || !dynamic_cast<T*>(c)) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
  }
};

}  // namespace engine::ui
