#pragma once
// Launcher step 5: on channel builds, waits until the account SDK reports its initialisation, then
// records "Game_SDKLaunch_over". The wait is bounded: after TimeLimit() seconds without an answer
// the step logs an error and asks the player to retry (wait again) or quit; without a panel to ask
// with, the application quits. Other builds go on at once. Main thread only.
#include <string>

#include "foundation/MessageDefine.h"
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

class InitSDK : public LauncherStep {
 public:
  static constexpr float kDefaultTimeLimit = 60.0f;

  // Seconds of real time the step waits for the SDK before the error path; values of 0 or less
  // restore the default.
  static float TimeLimit();
  static void SetTimeLimit(float seconds);

  bool UI() const override { return false; }
  std::string StepName() override { return "初始化SDK"; }
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
  void ResetStep() override;

  // Seconds waited since the wait (or its last retry) began.
  float Waited() const { return mWaited; }
  bool TimedOut() const { return mTimedOut; }

  // The time-out dialog's answers.
  void Retry();
  void Quit();

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.InitSDK"; }

 private:
  static bool SDKReady();
  LauncherOperation Done();
  void OnTimeOut();

  float mWaited = 0;
  bool mTimedOut = false;  // the dialog waits for an answer
};

}  // namespace Vorkelgame::Core::Launch::Runtime
