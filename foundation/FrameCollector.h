#pragma once
// Frame-rate monitor: while no state flag is set, samples the instantaneous frame rate once per
// sampler interval, averages the samples of each analyzer window (dropping the single worst one
// when there are four or more), logs every average with the loaded scenes and calls a script
// function when the average is at or below the warning line.
#include <list>
#include <string>

#include "foundation/GameObjectSingleton.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

// Flags: each one is an independent reason to stop sampling.
enum class EFrameState : int { None = 0, ChangeScene = 1, Idle = 2, Off = 4, Pause = 8, Web = 16 };

// "None", "Idle", "Idle, Off", ...; the decimal value when a bit has no name.
std::string ToText(EFrameState state);

class FrameCollector : public GameObjectSingleton<FrameCollector> {
  ENGINE_TYPE("Vorkelgame.Core.Runtime.FrameCollector")
 public:
  // Replaces the warning function and the settings (whole seconds, frames per second); resets the
  // timers and samples. The flags are kept: monitoring starts once the caller unmarks Off.
  void Init(lua::LuaFunction oWarning, int samplerInterval, int analyzerInterval, int warningLine);
  // Sets the flags of state and restarts the window. None is refused.
  void Mark(EFrameState state);
  // Clears the flags of state; timers and samples are kept. None is refused.
  void Unmark(EFrameState state);
  // True when every flag of state is set; None is refused (false).
  bool IsMarked(EFrameState state) const;
  EFrameState CurrentState() const { return m_CurrentState; }

  // Samples of the current window, oldest first.
  const std::list<int>& samples() const { return m_Bin; }
  // The average of a window's samples (see the class comment); 0 without samples.
  static int Average(const std::list<int>& samples);

  void Update() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void onDestroy() override;

 private:
  void Analyze();
  // Names of the loaded scenes, newest first, joined by "->".
  static std::string SceneHierarchy();

  EFrameState m_CurrentState = EFrameState::Off;
  float m_SamplerInterval = 1;
  float m_AnalyzerInterval = 10;
  int m_WarningLine = 25;
  float m_SamplerTimer = 0;
  float m_AnalyzerTimer = 0;
  std::list<int> m_Bin;
  lua::LuaFunction m_OnWarning;
};

}  // namespace Vorkelgame
