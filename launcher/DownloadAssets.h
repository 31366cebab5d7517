#pragma once
// Launcher step 6: runs the hot update (VersionControl), shows its step, progress and total in the
// progress panel, goes on when it finishes and reboots the launcher after an installed update.
// Forwards the hot update's record points to telemetry. Main thread only.
#include <cstdint>
#include <string>

#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

class DownloadAssets : public LauncherStep {
 public:
  std::string StepName() override { return "下载资源"; }
  std::string Tips() const override;
  int64_t Total() const override;
  int64_t Current() const override;
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
  void FinishStep() override;
  void ResetStep() override;

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.DownloadAssets"; }

 private:
  void EndRun();

  mutable std::string m_DownloadTip;  // looked up once
  mutable std::string m_MoveFileTip;
  int mFadeState = 0;  // 0: not fading, 1: black panel shown, 2: fade done (reboot next frame)
  float fFadeTime = 0;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
