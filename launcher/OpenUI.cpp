/*
 * Opens the launcher's first panels and keeps references to their objects so that ResetStep can
 * undo the step. Init always moves on to the next step, even when a panel or the reporter could
 * not be opened. Each opener first checks whether its object is already there, so running Init
 * again does not open it twice.
 */
#include "launcher/OpenUI.h"

#include "content/GameLoader.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace {

// Prefers the object in uObj and falls back to the component's own. Null passes through, so a
// failed open can be handed in directly.
engine::GameObject* PanelObject(UIComponent* panel) {
  if (!panel) return nullptr;
  if (engine::GameObject* go = panel->uObj.get()) return go;
  return panel->gameObject();
}

}  // namespace

LauncherOperation OpenUI::Init(bool) {
  OpenLaunchPanel();
  OpenFPSPanel();
  OpenReporter();
  return LauncherOperation::NextStep;
}

void OpenUI::OpenLaunchPanel() {
  UiManager& ui = UiManager::Instance();
  if (!ui.GetUI(UIDefine::eLaunchPanel)) {
    engine::Debug::Log("Open LaunchPanel");
    auto& texts = LauncherMultiLanguage::Instance();
    PanelParam param{{"copyright_zeph", texts.GetText("COPYRIGHT_ZEPH")},
                     {"copyright_vorkel", texts.GetText("COPYRIGHT_VORKEL")}};
    UIComponent* panel = ui.OpenUI(UIDefine::eLaunchPanel, param);
    // Returning here keeps the black panel and the splash up, so a failed open does not uncover an
    // empty screen.
    if (!panel) return;
    m_LaunchPanel = PanelObject(panel);
  }
  if (ui.GetUI(UIDefine::eBlackPanel)) ui.CloseUIById(UIDefine::eBlackPanel);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->HideSplash();
}

void OpenUI::OpenFPSPanel() {
  if (!engine::Application::isDebugBuild()) return;
  UiManager& ui = UiManager::Instance();
  if (ui.GetUI(UIDefine::eFPSPanel)) return;
  engine::Debug::Log("Open FPSPanel");
  m_FPS = PanelObject(ui.OpenUI(UIDefine::eFPSPanel));
}

void OpenUI::OpenReporter() {
  if (!engine::Application::isDebugBuild() || m_Reporter) return;
  engine::Debug::Log("Open Reporter");
  GameLoader* loader = GameLoader::Instance();
  if (!loader) return;
  engine::Object* loaded = loader->LoadAssetSync(ReporterPath, AssetType::Any(), true);
  // An asset of another type is given back to the loader, as nothing would hold it.
  if (auto* go = dynamic_cast<engine::GameObject*>(loaded)) m_Reporter = go;
  else if (loaded) loader->UnLoadGameObject(loaded);
}

void OpenUI::ResetStep() {
  if (engine::GameObject* reporter = m_Reporter.get())
    if (GameLoader* loader = GameLoader::Instance()) loader->UnLoadGameObject(reporter);
  // A panel that was already open when Init ran left its reference empty, so it is not closed
  // here.
  if (m_FPS) UiManager::Instance().CloseUIById(UIDefine::eFPSPanel);
  if (m_LaunchPanel) UiManager::Instance().CloseUIById(UIDefine::eLaunchPanel);
  m_Reporter.reset();
  m_FPS.reset();
  m_LaunchPanel.reset();
}

}  // namespace Vorkelgame::Core::Launch::Runtime
