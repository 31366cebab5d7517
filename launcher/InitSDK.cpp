/*
 * Holds the launch until the account SDK reports success, and offers retry or quit when that takes
 * too long. Init passes straight through without a channel relay; otherwise Update polls SDKReady
 * and adds up unscaled time until OnTimeOut opens a dialog. While mTimedOut is set the counting
 * stops but the polling goes on, so a late success closes the dialog and ends the step.
 */
#include "launcher/InitSDK.h"

#include <atomic>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace {

std::atomic<float> gTimeLimit{InitSDK::kDefaultTimeLimit};

// A launcher text, or `fallback` when the table has none.
std::string Text(const std::string& id, const std::string& fallback) {
  std::string text = LauncherMultiLanguage::Instance().GetText(id);
  return text.empty() ? fallback : text;
}

}  // namespace

float InitSDK::TimeLimit() { return gTimeLimit.load(); }

void InitSDK::SetTimeLimit(float seconds) {
  // NaN fails the first test and infinity the second, so both fall back to the default; an
  // infinite limit would never be reached by mWaited.
  gTimeLimit.store(seconds > 0 && std::isfinite(seconds) ? seconds : kDefaultTimeLimit);
}

bool InitSDK::SDKReady() {
  SDKHelper* facade = SDKHelper::Instance();
  return facade && facade->Success;
}

LauncherOperation InitSDK::Done() {
  RecordPointManager::Instance().RecordPoinWithLocal("Game_SDKLaunch_over", "");
  return LauncherOperation::NextStep;
}

LauncherOperation InitSDK::Init(bool) {
  PlatformHelper* relay = PlatformHelper::Instance();
  if (!relay || !relay->Channel) return LauncherOperation::NextStep;
  engine::Debug::Log("Init SDK");
  mWaited = 0;
  mTimedOut = false;
  if (SDKReady()) return Done();
  return LauncherOperation::UpdateProgressUI;
}

LauncherOperation InitSDK::Update(int, float unscaledDeltaTime) {
  if (SDKReady()) {
    if (mTimedOut) UiManager::Instance().CloseUIById(UIDefine::eConfirmPanel);
    mTimedOut = false;
    return Done();
  }
  // The flag makes the dialog open once per wait. With a limit of 2 s and calls 0.5 s apart, the
  // fourth call reaches 2.0 and fires.
  if (!mTimedOut) {
    mWaited += unscaledDeltaTime;
    if (mWaited >= TimeLimit()) OnTimeOut();
  }
  return LauncherOperation::UpdateProgressUI;
}

void InitSDK::OnTimeOut() {
  mTimedOut = true;
  engine::Debug::LogError("InitSDK: the account SDK did not report its initialisation within " +
                          std::to_string(static_cast<int>(TimeLimit())) + " s");
  // Both callbacks capture this step, so it must outlive the dialog.
  Vorkelgame::Core::Runtime::MessageParam param = {
      {"content", Text("SDK_INIT_TIMEOUT", "SDK initialisation timed out")},
      {"okCallBack", Vorkelgame::Core::Runtime::MessageCallback([this] { Retry(); })},
      {"ok", Text("RETRY", "Retry")},
      {"cancelCallBack", Vorkelgame::Core::Runtime::MessageCallback([this] { Quit(); })},
      {"cancel", Text("QUIT", "Quit")},
      {"anchor", std::string("center")},
  };
  if (UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, param)) return;
  // Nobody can be asked: end the wait for good instead of hanging.
  engine::Debug::LogError("InitSDK: no dialog can be shown; quitting");
  engine::Application::Quit();
}

// Only starts a new waiting period; no SDK call is repeated here.
void InitSDK::Retry() {
  Logman::Log("用户重试");
  mWaited = 0;
  mTimedOut = false;
}

void InitSDK::Quit() {
  Logman::Log("用户退出了游戏");
  engine::Application::Quit();
}

void InitSDK::ResetStep() {
  mWaited = 0;
  mTimedOut = false;
}

}  // namespace Vorkelgame::Core::Launch::Runtime
