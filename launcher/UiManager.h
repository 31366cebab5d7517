#pragma once
// The launcher's panels: opened and closed by id, each loaded from its template through the content
// loader, put under the launcher's UI root and handed a parameter map. The hot update reaches it
// through the OpenUI and CloseUI messages of AssemblyLinker. Main thread only.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/MessageDefine.h"
#include "foundation/Singleton.h"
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

class UiManager : public Vorkelgame::Singleton<UiManager> {
 public:
  // Render layers of "UI" and "UIHide", set by Init.
  static int UILayer;
  static int UIHideLayer;

  UiManager() = default;
  ~UiManager();

  engine::Ref<engine::GameObject> UIRoot;

  bool IsInit() const { return static_cast<bool>(UIRoot); }
  // Keeps the root, reads the layers and listens to AssemblyLinker (once).
  void Init(engine::GameObject* uiRoot);
  // Handles OpenUI (0) and CloseUI (1): the panel id is the integer under "PanelId" (eNone when absent).
  void message(Vorkelgame::Core::Runtime::MessageDefine messageId, const PanelParam& param);

  // Opens the panel; null (logged) when it is open already or cannot be made.
  UIComponent* OpenUI(UIDefine panelId, const PanelParam& param = {});
  void CloseUIById(UIDefine panelId);
  UIComponent* GetUI(UIDefine panelId) const;
  void ShowUIById(UIDefine panelId, bool show);
  // Takes the open panel (or opens the launch panel with its notice texts), places it in the
  // script UI layer `layer` at index 0, activates it and sets its sort order.
  UIComponent* OpenLaunchPanelOnLayer(UIDefine panelId, int layer);
  // Closes every open panel.
  void Reset();

  // Binds the launcher's progress and black panel hooks to this manager.
  static void BindLauncherPanels();

 private:
  std::map<UIDefine, engine::Ref<UIComponent>> mPanels;
  bool mListening = false;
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
