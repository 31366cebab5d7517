/*
 * Drives one run of VersionControl and maps its current step to a tip and a launcher operation.
 * Init starts the run, Update polls it, and the progress figures are read straight from it. A
 * reboot first passes through a short fade, tracked by mFadeState and fFadeTime. EndRun clears up
 * after Init for both an ordinary finish and a reset.
 */
#include "launcher/DownloadAssets.h"

#include "foundation/AssemblyLinker.h"
#include "foundation/CommTools.h"
#include "foundation/Logman.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/VersionControl.h"
#include "platform/RecordPointManager.h"

namespace Vorkelgame::Core::Launch::Runtime {

using Package::Runtime::ERunType;
using Package::Runtime::EStep;
using Package::Runtime::VersionControl;
using Vorkelgame::Core::Runtime::AssemblyLinker;
using Vorkelgame::Core::Runtime::MessageDefine;
using Vorkelgame::Core::Runtime::MessageParam;

namespace {

constexpr const char* kListener = "message";
constexpr float kFadeSeconds = 0.5f;

std::string Text(const char* id) { return LauncherMultiLanguage::Instance().GetText(id); }

}  // namespace

std::string DownloadAssets::Tips() const {
  VersionControl* vc = VersionControl::Instance();
  switch (vc->CurrentStep()) {
    case EStep::GetVersion:
    case EStep::GetUpdateInfos: return Text("GET_UPDATE_INFO");
    case EStep::CheckAssets: return Text("CHECK_ASSETS");
    // The text template is kept after its first lookup, but the sizes are formatted on every call
    // because they change during the download.
    case EStep::Download:
      if (m_DownloadTip.empty()) m_DownloadTip = Text("DOWNLOADING");
      return FormatOrText(m_DownloadTip, {CommTools::CountSize(vc->CurrentProgress()), CommTools::CountSize(vc->Total())});
    case EStep::MoveFile:
      if (m_MoveFileTip.empty()) m_MoveFileTip = Text("MOVE_FILE");
      return m_MoveFileTip;
    default: return {};
  }
}

int64_t DownloadAssets::Total() const { return VersionControl::Instance()->Total(); }
int64_t DownloadAssets::Current() const { return VersionControl::Instance()->CurrentProgress(); }

LauncherOperation DownloadAssets::Init(bool) {
  mFadeState = 0;
  fFadeTime = 0;
  // Init may run again before EndRun has removed the listener; a second registration would forward
  // each record point twice.
  if (!AssemblyLinker::HasListener(this, kListener)) {
    AssemblyLinker::AddListener(this, kListener, [](MessageDefine id, const MessageParam& param) {
      if (id != MessageDefine::RecordPoint) return;
      RecordPointManager::Instance().RecordPoinWithLocal(Vorkelgame::Core::Runtime::ParamText(param, "param"),
                                                         Vorkelgame::Core::Runtime::ParamText(param, "extraMsg"));
    });
  }
  const bool logout = Launcher::Instance()->GameLogoutState();
  VersionControl::Instance()->Run(logout ? ERunType::LauncherWithLogout : ERunType::Launcher);
  return LauncherOperation::UpdateProgressUI;
}

LauncherOperation DownloadAssets::Update(int, float unscaledDeltaTime) {
  switch (VersionControl::Instance()->CurrentStep()) {
    case EStep::Finish: return LauncherOperation::NextStep;
    case EStep::Reboot:
      // The time of the call that opens the panel is not counted. With frames of 0.2 s, call 1
      // opens it, calls 2 to 4 add up to 0.6 s and pass the limit, and call 5 returns Reboot. If
      // openBlack is unset the wait still runs.
      if (mFadeState == 0) {
        if (Launcher::Panels().openBlack) Launcher::Panels().openBlack();
        fFadeTime = 0;
        mFadeState = 1;
      } else if (mFadeState == 1) {
        fFadeTime += unscaledDeltaTime;
        if (fFadeTime >= kFadeSeconds) mFadeState = 2;
      } else {
        return LauncherOperation::Reboot;
      }
      return LauncherOperation::UpdateProgressUI;
    default: return LauncherOperation::UpdateProgressUI;
  }
}

void DownloadAssets::EndRun() {
  // The instance can be null here, so it is tested before the reset. The listener is registered
  // under this object and is removed with the run.
  if (VersionControl* vc = VersionControl::getInstance()) vc->Reset();
  AssemblyLinker::RemoveListener(this, kListener);
  mFadeState = 0;
  fFadeTime = 0;
}

void DownloadAssets::FinishStep() { EndRun(); }
void DownloadAssets::ResetStep() { EndRun(); }

}  // namespace Vorkelgame::Core::Launch::Runtime
