#pragma once
// Base of every launcher panel: its id, its object and its named parts. The panel manager opens,
// hides and closes panels; panels see only this interface.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/MessageDefine.h"
#include "launcher/UIDefine.h"

namespace engine {
class GameObject;
}

using PanelParam = Vorkelgame::Core::Runtime::MessageParam;

// Base of every launcher panel.
class UIComponent : public engine::Behaviour {
  ENGINE_TYPE("UIComponent")
 public:
  UIDefine panelId = UIDefine::eNone;
  engine::Ref<engine::GameObject> uObj;
  // The panel's named parts, from its panel-binding component.
  std::map<std::string, engine::Ref<engine::Object>> member;
  bool IsHide = false;

  virtual void OnInit(const PanelParam& param) {}

  // Fits the panel to the safe area through its panel-binding component, then copies that
  // component's named objects into `member` (a later entry of a name replaces an earlier one).
  void SetObj();
  // Moves the panel object and its direct children to the layer "UIHide" (true) or "UI" (false).
  // Hide and Close act on the panel manager and live beside it (UiManager.cpp).
  void Hide(bool hide);
  void Close();

  // A named part: the object itself, or the component of type T on a named scene object (or the
  // object of a named component when T is a scene object); null when absent.
  template <class T>
  T* Member(const std::string& name) const;
  engine::GameObject* MemberObject(const std::string& name) const;

 private:
  engine::Object* MemberRaw(const std::string& name) const;
};

#include "engine/scene/GameObject.h"

template <class T>
T* UIComponent::Member(const std::string& name) const {
  engine::Object* o = MemberRaw(name);
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  engine::GameObject* go = dynamic_cast<engine::GameObject*>(o);
  if (!go)
    if (auto* c = dynamic_cast<engine::Component*>(o)) go = c->gameObject();
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) return go;
  else return go->GetComponent<T>();
}
