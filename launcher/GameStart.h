#pragma once
// Launcher step 8: hands over to the scripts. The first run adds the application object and idle
// power saving to the launcher's object and starts the main script; a later run (after a logout)
// restarts the existing script state. Main thread only.
#include <string>

#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

class GameStart : public LauncherStep {
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "启动游戏"; }
  LauncherOperation Init(bool first) override;

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.GameStart"; }
};

}  // namespace Vorkelgame::Core::Launch::Runtime
