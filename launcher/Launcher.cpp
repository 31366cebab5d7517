/*
 * Runs the start as a state machine over an owned list of steps. nextStep finishes the current
 * step and enters the one after it, Update passes each frame to the current step and acts on its
 * answer, and reboot resets the steps entered so far and comes back to nextStep two frame ends
 * later. mHasCurrent tells whether mCurrentStep may be dereferenced: it is false before a run,
 * after the last step and between a reset and its restart, and Update then does nothing.
 * mProgressUI records whether a progress panel is held; progress texts are sent only while it is.
 */
#include "launcher/Launcher.h"

#include <chrono>
#include <ctime>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Logman.h"
#include "launcher/LaunchSteps.h"

namespace Vorkelgame::Core::Launch::Runtime {

LauncherPanels& Launcher::Panels() {
  static LauncherPanels p;
  return p;
}

Launcher::Launcher() {
  mSteps.push_back(std::make_unique<InitEnvironment>());
  mSteps.push_back(std::make_unique<OpenUI>());
  mSteps.push_back(std::make_unique<DeleteObsoleteAsset>());
  mSteps.push_back(std::make_unique<GameCheckNet>(1.0f));
  mSteps.push_back(std::make_unique<InitSDK>());
  mSteps.push_back(std::make_unique<DownloadAssets>());
  mSteps.push_back(std::make_unique<WarmupShaders>());
  mSteps.push_back(std::make_unique<GameStart>());
}

Launcher::~Launcher() = default;

void Launcher::ReplaceSteps(std::vector<std::unique_ptr<LauncherStep>> steps) {
  mSteps.clear();
  for (auto& s : steps) mSteps.push_back(std::move(s));
  // clear() has invalidated mCurrentStep, so the flag must drop with it. The old steps are
  // destroyed without FinishStep or ResetStep.
  mHasCurrent = false;
}

LauncherStep* Launcher::CurrentStep() const { return mHasCurrent ? mCurrentStep->get() : nullptr; }

std::string Launcher::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

void Launcher::Init() {
  Logman::Info("------------启动器开始启动 {0}------------", Now());
  // m_First holds for one run: the Init that finds no key sets it, and the next Init clears it.
  // The key is saved before any step runs, so a start that breaks off later no longer counts as
  // the first. A reboot goes straight to nextStep and keeps the value.
  if (m_First) {
    m_First = false;
  } else if (!engine::PlayerPrefs::HasKey(FIRST_LAUNCH_KEY)) {
    m_First = true;
    engine::PlayerPrefs::SetString(FIRST_LAUNCH_KEY, "NO");
    engine::PlayerPrefs::Save();
  }
  nextStep();
}

void Launcher::CloseProgress() {
  if (Panels().closeProgress) Panels().closeProgress();
  mProgressUI = false;
}

void Launcher::nextStep() {
  if (mSteps.empty()) return;
  for (;;) {
    if (mHasCurrent) {
      LauncherStep* cur = mCurrentStep->get();
      Logman::Info("------------启动步骤 : {0} 完成, {1}------------", cur->StepName(), Now());
      cur->FinishStep();
      CloseProgress();
      auto next = std::next(mCurrentStep);
      if (next == mSteps.end()) {
        mHasCurrent = false;
        return;
      }
      mCurrentStep = next;
    } else {
      mCurrentStep = mSteps.begin();
      mHasCurrent = true;
    }
    LauncherStep* step = mCurrentStep->get();
    if (step->UI()) {
      if (!mProgressUI) mProgressUI = Panels().openProgress ? Panels().openProgress() : false;
      else if (Panels().hideProgress) Panels().hideProgress(false);
    } else if (mProgressUI && Panels().hideProgress) {
      Panels().hideProgress(true);
    }
    Logman::Info("------------开始启动步骤 : {0}, {1} ------------", step->StepName(), Now());
    LauncherOperation op = step->Init(m_First);
    switch (op) {
      case LauncherOperation::Reboot: reboot(); return;
      case LauncherOperation::Stop: return;
      case LauncherOperation::UpdateProgressUI:
        if (mProgressUI && Panels().setShowContent)
          Panels().setShowContent(step->Current(), step->Total(), step->Tips());
        return;
      default: break;  // NextStep or None: on to the next step in this same call
    }
  }
}

void Launcher::Update() {
  if (!mHasCurrent) return;
  LauncherStep* step = mCurrentStep->get();
  switch (step->Update(engine::Time::frameCount(), engine::Time::unscaledDeltaTime())) {
    case LauncherOperation::Reboot: reboot(); break;
    case LauncherOperation::NextStep: nextStep(); break;
    case LauncherOperation::UpdateProgressUI:
      if (mProgressUI && Panels().setShowContent)
        Panels().setShowContent(step->Current(), step->Total(), step->Tips());
      break;
    default: break;
  }
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference would
// dangle after the first co_await, when the caller has long returned.
static engine::Routine RestartAfterTwoFrameEnds(std::function<void()> next) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  next();
}

void Launcher::reboot() {
  Logman::Info("------------启动器开始重置 {0}------------", Now());
  CloseProgress();
  if (Panels().openBlack) Panels().openBlack();
  if (!mHasCurrent) return;
  // Walks back from the current step but stops short of the first, since a list iterator must not
  // be decremented past begin(); the first step is reset on its own below. With the third step
  // current the order is third, second, first.
  for (auto it = mCurrentStep; it != mSteps.begin(); --it) {
    LauncherStep* s = it->get();
    Logman::Info("------------开始重置步骤 : {0}, {1}------------", s->StepName(), Now());
    s->ResetStep();
    Logman::Info("------------重置步骤 : {0} 完成, {1}------------", s->StepName(), Now());
  }
  mSteps.front()->ResetStep();
  Logman::Info("------------启动器重置完成 {0}------------", Now());
  // Makes Update idle until the restart, and makes nextStep begin at the front of the list without
  // calling FinishStep on the step that asked for the reboot.
  mHasCurrent = false;
  Logman::Info("------------启动器开始重启 {0}------------", Now());
  StartRoutine(RestartAfterTwoFrameEnds([this] { nextStep(); }));
}

void LaunchAgent::Start() {
  Launcher* launcher = Launcher::Instance();
  if (!launcher->GameLogoutState()) launcher->Init();
}

}  // namespace Vorkelgame::Core::Launch::Runtime
