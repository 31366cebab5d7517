#pragma once
// The editor's window manager. Windows are made on demand from their templates (UI_ROOT_PATH +
// name + UI_EXTENSION) under "Canvas/UIRoot" and hidden under "Canvas/UIHide" (an inactive object,
// so hidden windows neither draw nor take input). UI_OPEN opens a window by name and runs its
// Init, UI_CLOSE hides it, UI_CLOSE_ALL hides and forgets every registered window.
//
// A forgotten window is not lost: its hidden copy is kept per name and replaced by a fresh copy
// of the template when that name opens again, so any number of close-alls leaves at most one
// hidden copy per window name. A template whose root has no UIBase leaves no copy behind.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/EditorSingleton.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/ui/UIBase.h"
#include "mapeditor/ui/UIEvent.h"

namespace engine {
class RectTransform;
}

namespace com::vorkelgame::tools {

class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* UI_ROOT_PATH = "Assets/Tools/AdventureMapEditor/Prefabs/";
  static constexpr const char* UI_EXTENSION = ".prefab";
  static constexpr const char* kNoUIBaseError = "UI未挂载脚本,或者所挂载脚本未继承UIBase, ";
  static constexpr const char* kCanvasName = "Canvas";
  static constexpr const char* kRootName = "UIRoot";
  static constexpr const char* kHideName = "UIHide";

  ~UIManager() override;
  // Finds the canvas (kept across scene loads from then on) and listens to the window events.
  void Init() override;
  void Dispose() override {}

  void OnOpenUI(IEvent* ievt);
  void OnCloseUI(IEvent* ievt);
  void Close(const std::string& name);
  void OnCloseAllUI(IEvent* ievt);

  // The three rectangles; found again when the canvas appears after start-up. Null without one.
  engine::RectTransform* canvas();
  engine::RectTransform* uiRoot();
  engine::RectTransform* uiHide();

  // The open or closed window registered under the name, as T; null when none.
  template <class T = UIBase>
  T* Get(const std::string& name) const {
    auto it = panels.find(name);
    return it == panels.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  bool IsOpen(const std::string& name);

  // Window name to window; entered at first creation, emptied only by UI_CLOSE_ALL.
  std::map<std::string, engine::Ref<UIBase>> panels;

 private:
  bool FindCanvas();
  UIBase* Create(const std::string& name, const UIEvent& e);

  engine::Ref<engine::RectTransform> canvas_, uiRoot_, uiHide_;
  std::map<std::string, engine::Ref<UIBase>> forgotten_;  // hidden copies left by UI_CLOSE_ALL
  std::shared_ptr<bool> alive_;
};

}  // namespace com::vorkelgame::tools
