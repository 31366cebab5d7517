/*
 * Turns panel ids into text and holds the table that leads from an id to a template path and a
 * component class. UiManager::OpenUI reads that table, so an id without a row, such as eNone,
 * cannot be opened.
 */
#include "launcher/UIDefine.h"

std::string ToString(UIDefine id) {
  switch (id) {
    case UIDefine::eNone: return "eNone";
    case UIDefine::eConfirmPanel: return "eConfirmPanel";
    case UIDefine::eOkPanel: return "eOkPanel";
    case UIDefine::eProgressPanel: return "eProgressPanel";
    case UIDefine::eLaunchPanel: return "eLaunchPanel";
    case UIDefine::eFPSPanel: return "eFPSPanel";
    case UIDefine::eBlackPanel: return "eBlackPanel";
  }
  // Reached by a number cast to the enum that matches no enumerator: 9 gives "9".
  return std::to_string(static_cast<int32_t>(id));
}

UIDataSetting& UIDataSetting::Instance() {
  static UIDataSetting s;
  return s;
}

UIDataSetting::UIDataSetting() {
  UIPrefabs = {
      {UIDefine::eConfirmPanel, {"Prefabs/ui/common/ConfirmPanel.prefab", "ConfirmPanel"}},
      {UIDefine::eOkPanel, {"Prefabs/ui/common/OkDialogPanel.prefab", "OkPanel"}},
      {UIDefine::eProgressPanel, {"Prefabs/ui/Loading/ProgressPanel.prefab", "ProgressPanel"}},
      {UIDefine::eLaunchPanel, {"Prefabs/ui/start/LauncherPanel.prefab", "LaunchPanel"}},
      {UIDefine::eFPSPanel, {"DebugRes/Prefab/FPS.prefab", "UIComponent"}},
      {UIDefine::eBlackPanel, {"Prefabs/ui/start/start_new/BlackPanel.prefab", "UIComponent"}},
  };
}
