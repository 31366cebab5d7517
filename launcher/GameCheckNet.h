#pragma once
// Launcher step 4: waits until the device reaches the internet. Offline, a confirmation dialog
// offers to retry (a new check one second later) or to quit. Main thread only.
#include <cstdint>
#include <string>

#include "foundation/MessageDefine.h"
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

class GameCheckNet : public LauncherStep {
 public:
  explicit GameCheckNet(float intervalTime) : m_IntervalTime(intervalTime) {}

  bool UI() const override { return false; }
  std::string StepName() override { return "检查网络环境"; }
  int64_t Total() const override { return 1; }
  int64_t Current() const override { return 1; }
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;

  // Reads the device's reachability and logs it; true when the internet is reachable.
  static bool CheckNet();
  // Seconds until the next check.
  float IntervalTime() const { return m_IntervalTime; }

  // The dialog's answers.
  void Retry();
  void Quit();

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.GameCheckNet"; }

 private:
  void OpenDialog();

  float m_IntervalTime;
  Vorkelgame::Core::Runtime::MessageParam m_UIComponentParam;  // built on first use
};

}  // namespace Vorkelgame::Core::Launch::Runtime
