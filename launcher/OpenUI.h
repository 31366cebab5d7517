#pragma once
// Launcher step 2: opens the launch panel (closing the black panel of a reboot and hiding the
// platform's splash screen), and in debug builds the frame-rate panel and the log reporter.
// Main thread only.
#include <string>

#include "engine/core/Object.h"
#include "launcher/LauncherStep.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame::Core::Launch::Runtime {

class OpenUI : public LauncherStep {
 public:
  static constexpr const char* ReporterPath = "DebugRes/Prefab/Reporter.prefab";

  bool UI() const override { return false; }
  std::string StepName() override { return "打开UI"; }
  LauncherOperation Init(bool first) override;
  void ResetStep() override;

  engine::GameObject* LaunchPanel() const { return m_LaunchPanel.get(); }
  engine::GameObject* FPS() const { return m_FPS.get(); }
  engine::GameObject* Reporter() const { return m_Reporter.get(); }

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.OpenUI"; }

 private:
  void OpenLaunchPanel();
  void OpenFPSPanel();
  void OpenReporter();

  engine::Ref<engine::GameObject> m_Reporter;
  engine::Ref<engine::GameObject> m_FPS;
  engine::Ref<engine::GameObject> m_LaunchPanel;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
