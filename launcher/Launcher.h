#pragma once
// The spine of the client's start: runs the ordered launcher steps one after another.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameObjectSingleton.h"
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

// What the launcher asks of the launcher panels. The panel manager binds these; unbound calls
// do nothing, so the order of steps never depends on the panels.
struct LauncherPanels {
  std::function<bool()> openProgress;  // opens eProgressPanel; true when a progress panel is held
  std::function<void()> closeProgress;
  std::function<void(bool)> hideProgress;
  std::function<void(int64_t current, int64_t total, const std::string& tips)> setShowContent;
  std::function<void()> openBlack;
};

class Launcher : public GameObjectSingleton<Launcher> {
  ENGINE_TYPE("Vorkelgame.Core.Launch.Runtime.Launcher")
 public:
  static constexpr const char* FIRST_LAUNCH_KEY = "FIRST_LAUNCH_KEY";

  Launcher();
  ~Launcher() override;

  // Begins a run from the first step.
  void Init();
  bool GameLogoutState() const { return mGameLogoutState; }
  void SetGameLogoutState(bool v) { mGameLogoutState = v; }

  static LauncherPanels& Panels();

  // The step list (built with the component). Replacing it is for tools and tests.
  const std::list<std::unique_ptr<LauncherStep>>& Steps() const { return mSteps; }
  void ReplaceSteps(std::vector<std::unique_ptr<LauncherStep>> steps);
  LauncherStep* CurrentStep() const;
  bool First() const { return m_First; }

  void Update() override;

 private:
  void nextStep();
  void reboot();
  void CloseProgress();
  static std::string Now();

  bool m_First = false;
  std::list<std::unique_ptr<LauncherStep>> mSteps;
  std::list<std::unique_ptr<LauncherStep>>::iterator mCurrentStep;
  bool mHasCurrent = false;
  bool mProgressUI = false;
  bool mGameLogoutState = false;
};

// The entry point placed in the start scene.
class LaunchAgent : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Core.Launch.Runtime.LaunchAgent")
 public:
  void Start() override;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
