/*
 * Turns frame times into a periodic average rate and reports it. While the state is None, Update
 * advances two timers, adds a sample to m_Bin when the sampler interval has passed and calls
 * Analyze when the analyzer interval has passed. Analyze averages the bin, warns at or below the
 * line, logs and empties the bin. The state starts as Off, so nothing is measured until that flag
 * is unmarked.
 */
#include "foundation/FrameCollector.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

int Bits(EFrameState s) { return static_cast<int>(s); }

// The rate of one frame. A frame of zero (or no finite) length has no rate and gives no sample;
// a very short one is capped so that sums stay exact.
bool SampleOf(float unscaledDt, int& out) {
  // The negated comparison also refuses NaN, for which every ordered comparison is false.
  if (!(unscaledDt > 0.0f) || !std::isfinite(unscaledDt)) return false;
  // Rounded down: a frame of 0.016 s gives about 62.5 and is stored as 62.
  const double rate = std::floor(1.0 / static_cast<double>(unscaledDt));
  out = rate > 1e6 ? 1000000 : static_cast<int>(rate);
  return true;
}

}  // namespace

std::string ToText(EFrameState state) {
  static const std::pair<EFrameState, const char*> kNames[] = {{EFrameState::ChangeScene, "ChangeScene"},
                                                               {EFrameState::Idle, "Idle"},
                                                               {EFrameState::Off, "Off"},
                                                               {EFrameState::Pause, "Pause"},
                                                               {EFrameState::Web, "Web"}};
  const int v = Bits(state);
  if (v == 0) return "None";
  std::string s;
  int named = 0;
  for (const auto& [flag, name] : kNames) {
    if (v & Bits(flag)) {
      s += (s.empty() ? "" : ", ") + std::string(name);
      named |= Bits(flag);
    }
  }
  // One unnamed bit replaces the whole list: 34 is Idle (2) plus an unnamed 32, so named stays 2
  // and the text is "34".
  return named == v ? s : std::to_string(v);
}

void FrameCollector::Init(lua::LuaFunction oWarning, int samplerInterval, int analyzerInterval, int warningLine) {
  m_OnWarning.Dispose();
  m_SamplerTimer = 0;
  m_AnalyzerTimer = 0;
  m_Bin.clear();
  m_OnWarning = std::move(oWarning);
  m_SamplerInterval = static_cast<float>(samplerInterval);
  m_AnalyzerInterval = static_cast<float>(analyzerInterval);
  m_WarningLine = warningLine;
}

void FrameCollector::Mark(EFrameState state) {
  // None holds no bit: it would set no flag yet still restart the window.
  if (state == EFrameState::None) {
    engine::Debug::LogError("要标记的状态非法 : " + ToText(state));
    return;
  }
  m_CurrentState = static_cast<EFrameState>(Bits(m_CurrentState) | Bits(state));
  m_SamplerTimer = 0;
  m_AnalyzerTimer = 0;
  m_Bin.clear();
}

void FrameCollector::Unmark(EFrameState state) {
  if (state == EFrameState::None) {
    engine::Debug::LogError("要取消标记的状态非法 : " + ToText(state));
    return;
  }
  // Off and Pause together are 12; unmarking Off leaves 8, so sampling stays stopped.
  m_CurrentState = static_cast<EFrameState>(Bits(m_CurrentState) & ~Bits(state));
}

bool FrameCollector::IsMarked(EFrameState state) const {
  // The mask test below would be true for None in every state.
  if (state == EFrameState::None) {
    engine::Debug::LogError("状态非法 : " + ToText(state));
    return false;
  }
  return (Bits(m_CurrentState) & Bits(state)) == Bits(state);
}

int FrameCollector::Average(const std::list<int>& samples) {
  if (samples.empty()) return 0;
  long long sum = 0;
  int smallest = 1000;
  for (int s : samples) {
    sum += s;
    if (s < smallest) smallest = s;
  }
  const long long count = static_cast<long long>(samples.size());
  // 60, 60, 58 and 10 sum to 188; without the 10, 178 / 3 gives 59. Three samples are too few to
  // drop one: 60, 60 and 10 give 43.
  const double avg = count >= 4 ? static_cast<double>(sum - smallest) / static_cast<double>(count - 1)
                                : static_cast<double>(sum) / static_cast<double>(count);
  return static_cast<int>(std::floor(avg));
}

void FrameCollector::Update() {
  if (m_CurrentState != EFrameState::None) return;
  const float dt = engine::Time::deltaTime();
  m_SamplerTimer += dt;
  m_AnalyzerTimer += dt;
  // Sampling comes before analysis, so a sample due on the closing frame still counts in that
  // window.
  if (m_SamplerTimer >= m_SamplerInterval) {
    int sample = 0;
    if (SampleOf(engine::Time::unscaledDeltaTime(), sample)) m_Bin.push_back(sample);
    // Subtracting instead of zeroing carries the overshoot into the next interval, also when the
    // frame gave no sample.
    m_SamplerTimer -= m_SamplerInterval;
  }
  if (m_AnalyzerTimer >= m_AnalyzerInterval) Analyze();
}

void FrameCollector::Analyze() {
  const int average = Average(m_Bin);
  // Read before the script function runs, so the logs name the scenes that were loaded when the
  // window closed.
  const std::string scenes = SceneHierarchy();
  if (average <= m_WarningLine) {
    if (m_OnWarning) m_OnWarning.Call(average);
    // Goes straight to the engine log, so the switches of Logman's channels do not apply here,
    // unlike the Info line below.
    engine::Debug::LogWarning(FormatOrText(
        "FrameCollector : AverageFrame-{0}, TimerInterval-{1}, TriggerInterval-{2}, WarningLine-{3}, GameScene-{4}",
        MakeLogArgs(average, m_SamplerInterval, m_AnalyzerInterval, m_WarningLine, scenes)));
  }
  Logman::Info("FrameCollector : AverageFrame-{0}, GameScene-{1}", average, scenes);
  m_AnalyzerTimer -= m_AnalyzerInterval;
  m_Bin.clear();
}

void FrameCollector::OnApplicationPause(bool paused) {
  // Mark also discards the window in progress; resuming clears just the Pause bit, so other
  // reasons to stop remain in force.
  if (paused) Mark(EFrameState::Pause);
  else m_CurrentState = static_cast<EFrameState>(Bits(m_CurrentState) & ~Bits(EFrameState::Pause));
}

void FrameCollector::onDestroy() { m_OnWarning.Dispose(); }

std::string FrameCollector::SceneHierarchy() {
  std::string s;
  for (int i = engine::SceneManager::sceneCount() - 1; i >= 0; --i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (!scene || !scene->isLoaded() || scene->isPersistent()) continue;
    s += (s.empty() ? "" : "->") + scene->name();
  }
  return s;
}

}  // namespace Vorkelgame
