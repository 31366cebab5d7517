#include "launcher/GameCheckNet.h"

#include "engine/storage/Application.h"
#include "engine/storage/Reachability.h"
#include "foundation/Logman.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace {
// While the dialog waits there is no automatic re-check.
constexpr float kNoRecheck = 100000000.0f;
}  // namespace

bool GameCheckNet::CheckNet() {
  switch (engine::Reachability::internetReachability()) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      Logman::Log("GameCheckNet.CheckNet >> 当前网络环境为移动网络环境!");
      return true;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      Logman::Log("GameCheckNet.CheckNet >> 当前网络环境为wifi环境!");
      return true;
    case engine::NetworkReachability::NotReachable:
      Logman::LogError("GameCheckNet.CheckNet >> Error:当前网络不可用!");
      return false;
  }
  Logman::LogError("GameCheckNet.CheckNet >> Error:网络信息错误!");
  return false;
}

LauncherOperation GameCheckNet::Init(bool) {
  if (CheckNet()) return LauncherOperation::NextStep;
  Logman::Log("GameCheckNet.Init()>>Error:当前网络不可用!");
  OpenDialog();
  return LauncherOperation::UpdateProgressUI;
}

LauncherOperation GameCheckNet::Update(int, float unscaledDeltaTime) {
  m_IntervalTime -= unscaledDeltaTime;
  if (m_IntervalTime <= 0) {
    if (CheckNet()) return LauncherOperation::NextStep;
    OpenDialog();
  }
  return LauncherOperation::UpdateProgressUI;
}

void GameCheckNet::OpenDialog() {
  if (m_UIComponentParam.empty()) {
    auto& texts = LauncherMultiLanguage::Instance();
    m_UIComponentParam = {
        {"content", texts.GetText("NO_NET_QUIT")},
        {"okCallBack", Vorkelgame::Core::Runtime::MessageCallback([this] { Retry(); })},
        {"ok", texts.GetText("RETRY")},
        {"cancelCallBack", Vorkelgame::Core::Runtime::MessageCallback([this] { Quit(); })},
        {"cancel", texts.GetText("QUIT")},
        {"anchor", std::string("center")},
    };
  }
  m_IntervalTime = kNoRecheck;
  UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, m_UIComponentParam);
}

void GameCheckNet::Retry() {
  Logman::Log("用户重试");
  m_IntervalTime = 1;
}

void GameCheckNet::Quit() {
  Logman::Log("用户退出了游戏");
  engine::Application::Quit();
}

}  // namespace Vorkelgame::Core::Launch::Runtime
