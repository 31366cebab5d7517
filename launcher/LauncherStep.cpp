/*
 * Supplies the operation names and the default step name; a value outside the enum reads as
 * "None".
 */
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

const char* ToString(LauncherOperation op) {
  switch (op) {
    case LauncherOperation::None: return "None";
    case LauncherOperation::UpdateProgressUI: return "UpdateProgressUI";
    case LauncherOperation::NextStep: return "NextStep";
    case LauncherOperation::Stop: return "Stop";
    case LauncherOperation::Reboot: return "Reboot";
  }
  return "None";
}

std::string LauncherStep::StepName() {
  // Filled on first use because FullTypeName is virtual: called from the base constructor it would
  // give the base's name.
  if (mStepName.empty()) mStepName = FullTypeName();
  return mStepName;
}

}  // namespace Vorkelgame::Core::Launch::Runtime
