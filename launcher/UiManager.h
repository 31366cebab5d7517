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
#include "launcher/UIComponent.h"
#include "launcher/UIDefine.h"

namespace engine {
class GameObject;
}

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
