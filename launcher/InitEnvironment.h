#pragma once
// Launcher step 1: brings up, in a fixed order, everything later steps and the scripts rely on: the
// device information log, engine settings, the version data with cover-install detection, the
// content loader and scene manager, the launcher texts, the launcher UI root with the panel manager
// and safe-area fitting, the persistent object "VorkelGameSDK" with the platform services, the
// exception telemetry hook and the quality preset log line. Its reset undoes what a reboot rebuilds.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "launcher/LauncherStep.h"

namespace engine {
class GameObject;
enum class LogType;
}  // namespace engine

namespace Vorkelgame::Core::Launch::Runtime {

class InitEnvironment : public LauncherStep {
 public:
  static constexpr const char* UIRootPath = "Prefabs/ui/start/Canvas.prefab";
  static constexpr const char* SDKObjectName = "VorkelGameSDK";

  ~InitEnvironment() override;

  bool UI() const override { return false; }
  std::string StepName() override { return "初始化游戏环境"; }
  LauncherOperation Init(bool first) override;
  void ResetStep() override;

  // The lines of the device information log ("label : value\n" each, then the format tables).
  static std::vector<std::string> DeviceInfoLines();
  // The exception hook: an exception-type message becomes one "Game_Ostrel_Error" record.
  static void handleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

  engine::GameObject* UIRoot() const { return mUIRoot.get(); }
  bool HookRegistered() const { return mHookId != 0; }

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.InitEnvironment"; }

 private:
  void LogDeviceInfo();
  void InitSettings();
  void InitVersion();
  void InitLoader();
  void InitLauncherTexts();
  void InitUIRoot();
  void InitSDKEnvironment();
  void RegisterHook();
  void UnregisterHook();

  engine::Ref<engine::GameObject> mUIRoot;
  bool mInit = false;
  int mHookId = 0;  // engine log listener of the exception hook; 0 while unregistered
};

}  // namespace Vorkelgame::Core::Launch::Runtime
