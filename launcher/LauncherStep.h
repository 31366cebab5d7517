#pragma once
// A launcher step and its answers. The launcher calls Init once when a step becomes current,
// then Update every frame until the step answers that it is done.
#include <cstdint>
#include <string>

namespace Vorkelgame::Core::Launch::Runtime {

enum class LauncherOperation : int32_t {
  None = 0,              // from Update: wait; from Init: like NextStep
  UpdateProgressUI = 1,  // stay and refresh the progress panel
  NextStep = 2,
  Stop = 3,              // stay without refreshing the panel
  Reboot = 4,            // reset the steps run so far and start again from the first
};

const char* ToString(LauncherOperation op);

class LauncherStep {
 public:
  virtual ~LauncherStep() = default;

  virtual bool UI() const { return true; }
  virtual std::string Tips() const { return {}; }
  virtual int64_t Total() const { return -1; }
  virtual int64_t Current() const { return -1; }
  // Name used in the launcher's log lines; by default the step's full type name.
  virtual std::string StepName();
  virtual LauncherOperation Init(bool first) { return LauncherOperation::NextStep; }
  virtual LauncherOperation Update(int frameCount, float unscaledDeltaTime) { return LauncherOperation::NextStep; }
  virtual void FinishStep() {}
  virtual void ResetStep() {}

 protected:
  // Full type name ("Vorkelgame.Core.Launch.Runtime.DeleteObsoleteAsset").
  virtual std::string FullTypeName() const { return "Vorkelgame.Core.Launch.Runtime.LauncherStep"; }
  std::string mStepName;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
