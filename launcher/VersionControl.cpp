/*
 * Brings the installed content to the version the server names, as a state machine over
 * m_CurrentStep. Run picks the working catalogue and the wanted kinds; control then passes from
 * the version request through the catalogue fetch, the asset check driven by Update, and the
 * download to the install, which ends in Finish or Reboot. Network answers and retry callbacks
 * carry the run id they were made under and are dropped once Run or Reset has raised m_RunId. The
 * launcher and repair installs edit a copy of the catalogue, which replaces m_CurrentVersionInfos
 * only after the installer reports success.
 */
#include "launcher/VersionControl.h"

#include "launcher/LuaGameFile.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "content/GameLanguage.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AssemblyLinker.h"
#include "foundation/CommTools.h"
#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "foundation/SearchHelper.h"
#include "launcher/LauncherMultiLanguage.h"
#include "net/EncryptUtil.h"
#include "net/FormEncode.h"
#include "net/HttpListTask.h"
#include "net/HttpTask.h"
#include "net/HttpTaskCell.h"
#include "net/ThreadPool.h"

namespace fs = std::filesystem;

namespace Vorkelgame::Package::Runtime {

using Core::Launch::Runtime::LauncherMultiLanguage;
using Core::Runtime::AssemblyLinker;
using Core::Runtime::MessageCallback;
using Core::Runtime::MessageDefine;
using Core::Runtime::MessageParam;

namespace {

constexpr const char* kCheckUpdate = "Game_Check_Update";
// Marks a download that is not verified yet. Staged files bear the bare digest as their name, so a
// partial file with this suffix is not taken for one, and PlanDownload clears it away.
constexpr const char* kPartialExt = ".download";

// What a download cell carries for its owner.
struct CellInfo {
  std::string md5;
  // Read back by OnBatchFinished to total what the failed cells still have to fetch.
  int64_t size = 0;
};

// The kinds wanted by the latest accepted Run. The list is static, so all instances share it, and
// IsWanted and the catalogue comparison both read it.
std::vector<std::string>& Kinds() {
  static std::vector<std::string> kinds;
  return kinds;
}

// Empty parts are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// ParseInt then refuses the empty part, so a malformed version number is reported and not silently
// shortened.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Takes the text only as a whole decimal number: "12" and "-1" pass, while "", "+1", "12a" and
// values beyond 64 bits fail.
bool ParseInt(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

std::string Text(const char* id) { return LauncherMultiLanguage::Instance().GetText(id); }

// The error_code overload keeps a file system error from throwing; such a path counts as no file.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// An absent file or a failed removal is not reported, so callers may use this on paths that may
// not exist.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) fs::remove(path, ec);
}

// An empty result means the digest could not be computed. It differs from a record's non-empty
// digest, so a repair counts an unreadable file as one to fetch again.
std::string FileMD5(const std::string& path) {
  try {
    return EncryptUtil::CalculateMD5(path).value_or(std::string());
  } catch (const std::exception& e) {
    Logman::LogException(e);
    return {};
  }
}

// A deep copy (records are shared between catalogues otherwise).
VersionInfos::Ptr Clone(VersionInfos* v) {
  if (!v) return nullptr;
  // Writing the catalogue out and reading it back gives the copy records of its own, so the edits
  // made before an install leave the source untouched if that install fails.
  return VersionInfos::AnalysisVersionInfos(v->ToJson(), true);
}

// A server catalogue may only name bundle paths inside the bundle folder, and every bundle it ships
// needs a digest to be verified (and staged) by. `refused` names the first offending path.
bool CheckServerCatalogue(const std::string& content, std::string& refused) {
  // The last argument makes a parse error return a discarded value instead of throwing; that value
  // is not an object and leaves at the next line.
  const nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
  if (!doc.is_object()) return true;  // the catalogue reader reports what does not parse
  // `main` marks the main bundle, whose record may go without a path. For a listed record an
  // absent path is checked as an empty one.
  auto check = [&](const nlohmann::json& r, bool main) {
    if (!r.is_object()) return true;
    const auto path = r.find("m_ABPath");
    const std::string p = path != r.end() && path->is_string() ? path->get<std::string>() : std::string();
    if (main && p.empty()) return true;
    if (!HotUpdateInstaller::IsSafeBundlePath(p)) {
      refused = p;
      return false;
    }
    const auto size = r.find("m_BundleSize");
    // Only a positive size means that a file is shipped. A record with size 0 stands for a
    // withdrawn bundle and needs no digest.
    const bool ships = size != r.end() && size->is_number() && size->get<double>() > 0;
    const auto md5 = r.find("m_MD5");
    if (ships && (md5 == r.end() || !md5->is_string() || !HotUpdateInstaller::IsMD5Name(md5->get<std::string>()))) {
      refused = p + " (digest)";
      return false;
    }
    return true;
  };
  if (auto it = doc.find("m_ABRecords"); it != doc.end() && it->is_array())
    for (const auto& r : *it)
      if (!check(r, false)) return false;
  if (auto it = doc.find("m_MainAssetBundle"); it != doc.end() && !check(*it, true)) return false;
  return true;
}

}  // namespace

VersionControl::VersionControl() = default;
VersionControl::~VersionControl() = default;

std::string VersionControl::TempDir() { return PathHelper::DataPath() + "/DownloadAssetTemp/"; }

const std::vector<std::string>& VersionControl::NecessaryKinds() { return Kinds(); }

// Returns a reference so that the platform's own test can be assigned. Until then the network
// counts as local, and NetworkText picks the WIFI text.
std::function<bool()>& VersionControl::NetworkIsLocalArea() {
  static std::function<bool()> fn = [] { return true; };
  return fn;
}

void VersionControl::Awake() {
  // The sources registered below can be called after this object is gone, so they hold an engine
  // reference and not `this`, and answer null or empty when it no longer resolves.
  engine::Ref<VersionControl> self(this);
  PathHelper::SetCurrentVersionInfosSource([self]() -> const VersionInfos* {
    VersionControl* vc = self.get();
    return vc ? vc->CurrentVersionInfos() : nullptr;
  });
  // Script catalogue views read the new version and the content servers of the last answer.
  LuaGameFile::SetHotUpdateSource(LuaGameFile::HotUpdateSource{
      [self]() -> std::string {
        VersionControl* vc = self.get();
        return vc ? vc->NewVersion() : std::string();
      },
      [self]() -> std::optional<std::vector<std::string>> {
        VersionControl* vc = self.get();
        // Before the first version answer the server list is empty, which is passed on as "no
        // answer" and not as a list without servers.
        if (!vc || vc->m_CDNList.empty()) return std::nullopt;
        return vc->m_CDNList;
      }});
}

// Built anew for each use, so the three paths are those valid at the time of the call.
HotUpdateInstaller VersionControl::Installer() const {
  return HotUpdateInstaller(PathHelper::P_AssetBundlePath(), TempDir(),
                            PathHelper::DataPath() + "/" + SearchHelper::VersionInfosPath);
}

void VersionControl::Initialize(bool forcePackage) {
  // Runs before a catalogue is read, so that whatever it settles on disk is what the lines below
  // load.
  Installer().Recover();
  VersionInfos::Ptr infos;
  if (!forcePackage) infos = VersionInfos::GetVersionInfosFromPersistentData(true);
  if (!infos) infos = VersionInfos::GetVersionInfosFromStreamingAssets(true);
  // When both pointers are equal, m_WorkVersionInfos is a raw pointer to the catalogue about to be
  // replaced. That is noted before the move and the pointer set again afterwards; otherwise it
  // would dangle.
  const bool working = m_WorkVersionInfos && m_WorkVersionInfos == m_CurrentVersionInfos.get();
  m_CurrentVersionInfos = std::move(infos);
  if (working) m_WorkVersionInfos = m_CurrentVersionInfos.get();
}

// ---- run ----

void VersionControl::Run(ERunType type) {
  if (type == ERunType::None) return;
  // One run at a time. Reaching Finish does not clear the type; Reset does, so a new run needs a
  // Reset in between.
  if (m_CurrentRunType != ERunType::None) {
    Logman::LogError("版本控制当前正在工作，请等待工作结束！");
    return;
  }
  ++m_RunId;
  // A LauncherWithLogout run goes on as a plain Launcher run. The flag makes OnVersionInfosAnswer
  // skip the comparison, so only missing bundles are fetched and no changed ones.
  mLogoutState = type == ERunType::LauncherWithLogout;
  m_CurrentRunType = mLogoutState ? ERunType::Launcher : type;
  if (m_CurrentRunType == ERunType::Repair) {
    // A repair measures the files against the packaged catalogue. m_RepairVersionInfos owns it,
    // while m_WorkVersionInfos only points to it.
    m_RepairVersionInfos = VersionInfos::GetVersionInfosFromStreamingAssets(true);
    m_WorkVersionInfos = m_RepairVersionInfos.get();
  } else {
    m_WorkVersionInfos = m_CurrentVersionInfos.get();
  }

  auto& kinds = Kinds();
  // Assigned and not appended, so kinds from an earlier run do not linger.
  kinds = {AssetKindDefind::Default, AssetKindDefind::Launcher, AssetKindDefind::Static};
  const std::string language = Asset::Runtime::GameLanguage::Instance().CurrentLanguage();
  if (!language.empty()) kinds.push_back(language);
  if (engine::Application::platform() == engine::RuntimePlatform::Android && engine::Application::is64Bit())
    kinds.push_back(AssetKindDefind::Lua64);

  const std::string tasks = engine::PlayerPrefs::GetString(SearchHelper::FetchAssetTaskKey, "");
  Logman::Log("[DynHotUpdate] " + tasks);
  if (!tasks.empty()) {
    const nlohmann::json list = nlohmann::json::parse(tasks, nullptr, false);
    if (list.is_array()) {
      for (const auto& e : list) {
        if (!e.is_object()) continue;
        const auto state = e.find(FetchAssetTaskJsonFieldName::State);
        const auto pack = e.find(FetchAssetTaskJsonFieldName::PackName);
        if (state == e.end() || pack == e.end() || !pack->is_string()) continue;
        // The state may be stored as text or as a number; dump() turns the number 6 into "6", so
        // both forms go through the same comparison.
        const std::string stateText = state->is_string() ? state->get<std::string>() : state->dump();
        if (stateText >= "6") kinds.push_back(pack->get<std::string>());
      }
    } else {
      // An unreadable task list costs only the extra packs; the run goes on with the kinds
      // gathered above.
      Logman::LogError("[DynHotUpdate] not a JSON array: " + tasks);
    }
  }
  RequestVersion();
}

void VersionControl::Reset() {
  // Answers and panel callbacks still under way compare their own id with this one and do nothing
  // afterwards.
  ++m_RunId;
  m_CurrentRunType = ERunType::None;
  m_CurrentStep = EStep::None;
  m_AssetsTotalSize = 0;
  m_CurrentProgress = 1;
  m_AssetsTotalSizeString.clear();
  m_GetVersionTask.reset();
  m_GetVersionInfosTask.reset();
  // Cleared before m_RepairVersionInfos, which it may point into. The current catalogue is kept
  // for the next run.
  m_WorkVersionInfos = nullptr;
  m_RepairVersionInfos.reset();
  m_StreamingVersionInfos.reset();
  m_NewVersionInfos.reset();
  m_FailTaskCells.clear();
  m_MissingAssets.reset();
  m_AlreadyAssets.clear();
  m_TaskCellDic.clear();
  m_IncreasedAssets.reset();
  // Only a batch still running is aborted: aborting disposes the shared worker pool.
  if (m_DownloadTask && m_BatchRunning && !m_DownloadTask->IsAborted()) m_DownloadTask->abort();
  m_DownloadTask.reset();
  m_BatchRunning = false;
  m_CheckRecords.clear();
  m_Items.clear();
  m_Cells.clear();
}

// The unit depends on the step, a number of records during the check and a size during the
// download. It matches Total(), so the two values may be compared only within one step.
int64_t VersionControl::CurrentProgress() const {
  switch (m_CurrentStep) {
    case EStep::CheckAssets: return m_CurrentProgress;
    case EStep::Download: return m_DownloadTask ? m_DownloadTask->TotalSize() : 0;
    default: return 0;
  }
}

int64_t VersionControl::Total() const {
  switch (m_CurrentStep) {
    case EStep::CheckAssets: return static_cast<int64_t>(m_CheckRecords.size());
    case EStep::Download: return m_AssetsTotalSize;
    case EStep::Finish: return 0;
    // The waiting steps report 1 against a progress of 0, so they read as not done, while Finish
    // gives 0 of 0.
    default: return 1;
  }
}

void VersionControl::Update() {
  // Only the asset check advances by frames; the other steps move on through callbacks.
  if (m_CurrentStep == EStep::CheckAssets) CheckAssetsFrame();
}

// ---- version request ----

void VersionControl::RequestVersion() {
  // Cleared here and not only in Run, because a retry enters through this method and has to decide
  // afresh.
  m_isNeedHotfix = false;
  m_CurrentStep = EStep::GetVersion;
  RecordPoint(kCheckUpdate, "GetVersion");
  Logman::Log("当前版本号为 : " + CommTools::Version());
  Config& config = Config::Instance();
  // A ChannelId set on this object takes precedence over the configured one.
  const std::string channel = ChannelId.empty() ? config.ChannelId() : ChannelId;
  // A task reports once; a retry sends the same request again with a task of its own.
  auto task = std::make_shared<HttpTask>();
  task->UrlList = {config.HotUpdateURL()};
  task->Param = "channelId=" + FormEncode(channel) + "&groupId=" + FormEncode(config.GroupId()) +
                "&AppVersion=" + FormEncode(engine::Application::version());
  task->RetryMax = 3;
  // The task may answer after this object is gone or after another run has begun. The handlers
  // therefore hold an engine reference and a copy of the run id, and do nothing when either no
  // longer fits.
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  task->FinishedHandler = [self, run](HttpTask&, int, const std::string& result, int) {
    VersionControl* vc = self.get();
    return vc ? vc->OnVersionAnswer(run, result) : true;
  };
  task->ErrorHandler = [self, run](HttpTask&, int state, const std::string& message, int code) {
    if (VersionControl* vc = self.get()) vc->OnVersionError(run, state, message, code);
  };
  m_GetVersionTask = task;
  Logman::Log("获取热更新地址以及最新版本号 URL : " + task->UrlList.front());
  ThreadPool::Instance().AddTask(task);
}

// Ends the attempt but not the run: m_CurrentStep stays at GetVersion until the user picks retry,
// which sends the request again, or quit.
void VersionControl::VersionError(EErrorCode code, const std::string& text) {
  Logman::LogError(text);
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  OpenConfirm(
      Text("GET_VERSION_FAILED") + "\n" + std::to_string(static_cast<int64_t>(code)), Text("RETRY"),
      [self, run] {
        VersionControl* vc = self.get();
        if (!vc || vc->m_RunId != run) return;
        Logman::Log("尝试重新获取版本号");
        vc->RequestVersion();
      },
      Text("QUIT"),
      [self, run] {
        if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Quit();
      });
}

bool VersionControl::OnVersionAnswer(uint64_t run, const std::string& content) {
  // An answer from another run, or one that comes after the step has moved on, must not touch the
  // state.
  if (run != m_RunId || m_CurrentStep != EStep::GetVersion) return true;
  if (content.empty()) {
    RecordPoint(kCheckUpdate, "GetVersionFailed");
    VersionError(EErrorCode::GetVersionEmpty, "服务器返回版本信息为空，无法执行热更新操作！");
    return true;
  }
  Logman::Log("服务器返回版本信息 : " + content);
  const nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
  if (!doc.is_object()) {
    VersionError(EErrorCode::GetVersionJsonError, "服务器数据解析Json出错！");
    return true;
  }
  // "op" and "err" are part of the answer but decide nothing here.
  const auto version = doc.find(VersionJsonFieldName::Version);
  const std::string newVersion =
      version != doc.end() && version->is_string() ? version->get<std::string>() : std::string();
  if (newVersion.empty()) {
    VersionError(EErrorCode::GetVersionVersionEmpty, "版本号数据为空，请检查服务器！");
    return true;
  }
  m_NewVersion = newVersion;
  const auto cdn = doc.find(VersionJsonFieldName::CDNList);
  std::vector<std::string> servers;
  if (cdn != doc.end() && cdn->is_array())
    for (const auto& s : *cdn)
      if (s.is_string() && !s.get<std::string>().empty()) servers.push_back(s.get<std::string>());
  if (servers.empty()) {  // absent, not a list, or a list without a usable address
    VersionError(EErrorCode::GetVersionCDNListEmpty, "CDN主机列表为空，请检查服务器！");
    return true;
  }
  m_CDNList = std::move(servers);

  const std::vector<std::string> server = Split(m_NewVersion, '.');
  const std::vector<std::string> local = Split(CommTools::Version(), '.');
  // The versions are compared part by part, so both need the same number of parts: "1.2.3" against
  // "1.2" is refused.
  if (server.size() != local.size()) {
    VersionError(EErrorCode::GetVersionVersionLengthNotMatch, "服务器和客户端的版本号长度不一致");
    return true;
  }
  std::vector<int64_t> s(server.size()), l(local.size());
  for (size_t i = 0; i < server.size(); ++i) {
    if (!ParseInt(server[i], s[i]) || !ParseInt(local[i], l[i])) {
      VersionError(EErrorCode::GetVersionVersionAnalysisError, "版本号异常");
      return true;
    }
  }
  // Major, then minor: a newer application is needed, or the server is behind.
  for (size_t i = 0; i < 2; ++i) {
    if (i >= s.size()) {
      VersionError(EErrorCode::GetVersionVersionAnalysisError, "版本号异常");
      return true;
    }
    if (s[i] > l[i]) {
      OpenConfirm(Text("UPDATE_APP"), Text("QUIT"), [self = engine::Ref<VersionControl>(this)] {
        if (VersionControl* vc = self.get()) vc->Quit();
      }, {}, nullptr);
      return true;
    }
    if (s[i] < l[i]) {
      // The server is behind, so there is nothing to fetch: server 1.4.9 against local 1.5.0 is
      // equal at the first part and finishes at the second.
      m_CurrentStep = EStep::Finish;
      return true;
    }
  }
  // Tested only after the loop, so a two-part version still gets the major and minor decision.
  if (s.size() < 3) {
    VersionError(EErrorCode::GetVersionVersionAnalysisError, "版本号异常");
    return true;
  }
  const int64_t serverPatch = s[2];
  // Major and minor are equal here, so the patch alone decides: local 1.2.5 against server 1.2.7
  // sets the flag, local 1.2.7 does not. A repair run leaves it false.
  if (m_CurrentRunType == ERunType::Launcher && Config::Instance().HotUpdate() && l[2] < serverPatch)
    m_isNeedHotfix = true;
  const std::vector<std::string> base = Split(CommTools::AppBaseVersion(), '.');
  int64_t basePatch = 0;
  // An application whose base patch has reached the server's needs no server catalogue: base 1.2.7
  // with server 1.2.7 goes straight to the asset check. A base version that is too short or not
  // numeric takes the fetch instead.
  if (base.size() >= 3 && ParseInt(base[2], basePatch) && basePatch >= serverPatch) {
    StartCheckAssets();
  } else {
    FetchVersionInfos();
  }
  return true;
}

void VersionControl::OnVersionError(uint64_t run, int state, const std::string& message, int statusCode) {
  if (run != m_RunId || m_CurrentStep != EStep::GetVersion) return;
  RecordPoint(kCheckUpdate, "GetVersionFailed");
  // Packs the HTTP status and the task state into the number shown to the user: status 404 with
  // state 2 adds 4042 to the base code.
  const int64_t code = static_cast<int64_t>(EErrorCode::GetVersionHttpError) + int64_t{statusCode} * 10 + state;
  Logman::Error("获取最新版本号失败，{0}，{1}，{2}", state, message, statusCode);
  engine::Ref<VersionControl> self(this);
  OpenConfirm(
      Text("GET_VERSION_FAILED") + "\n" + std::to_string(code), Text("RETRY"),
      [self, run] {
        VersionControl* vc = self.get();
        if (!vc || vc->m_RunId != run) return;
        Logman::Log("尝试重新获取版本号");
        vc->RequestVersion();
      },
      Text("QUIT"),
      [self, run] {
        if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Quit();
      });
}

// ---- catalogue fetch ----

void VersionControl::FetchVersionInfos() {
  m_CurrentStep = EStep::GetUpdateInfos;
  RecordPoint(kCheckUpdate, "GetVersionInfos");
  if (m_CurrentRunType == ERunType::Repair) {
    Logman::Info("当前版本为 {0}！", m_NewVersion);
  } else {
    Logman::Info("当前版本为 {0}，最新版本为 {1}，需要执行热更新！", CommTools::Version(), m_NewVersion);
  }
  auto task = std::make_shared<HttpTask>();
  // The same catalogue file on each content server, in the order of the server's list, as server,
  // platform folder, version and file name.
  for (const std::string& server : m_CDNList) {
    std::string url = PathHelper::Combine(server, PathHelper::PlatformDir) + "/" + m_NewVersion + "/" +
                      SearchHelper::VersionInfosPath;
    Logman::Log("最新版本信息文件 URL : " + url);
    task->UrlList.push_back(std::move(url));
  }
  task->RetryMax = 3;
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  task->FinishedHandler = [self, run](HttpTask&, int, const std::string& result, int) {
    VersionControl* vc = self.get();
    return vc ? vc->OnVersionInfosAnswer(run, result) : true;
  };
  task->ErrorHandler = [self, run](HttpTask&, int state, const std::string& message, int code) {
    if (VersionControl* vc = self.get()) vc->OnVersionInfosError(run, state, message, code);
  };
  m_GetVersionInfosTask = task;
  ThreadPool::Instance().AddTask(task);
}

void VersionControl::OpenVersionInfosError(int64_t code) {
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  OpenConfirm(
      Text("GET_VERSIONINFOS_FAILED") + "\n" + std::to_string(code), Text("RETRY"),
      [self, run, code] {
        VersionControl* vc = self.get();
        if (!vc || vc->m_RunId != run) return;
        Logman::Log("用户重试");
        // A failed install starts over from the version check; staged bundles are kept.
        if (code == static_cast<int64_t>(EErrorCode::InstallFailed)) vc->RequestVersion();
        else vc->FetchVersionInfos();
      },
      Text("QUIT"),
      [self, run] {
        if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Quit();
      });
}

void VersionControl::OnVersionInfosError(uint64_t run, int state, const std::string& message, int statusCode) {
  if (run != m_RunId || m_CurrentStep != EStep::GetUpdateInfos) return;
  RecordPoint(kCheckUpdate, "GetVersionInfoFailed");
  Logman::Error("获取最新版本信息失败，{0}，{1}，{2}", state, message, statusCode);
  OpenVersionInfosError(static_cast<int64_t>(EErrorCode::GetVersionInfoHttpError) + int64_t{statusCode} * 10 + state);
}

bool VersionControl::OnVersionInfosAnswer(uint64_t run, const std::string& content) {
  if (run != m_RunId || m_CurrentStep != EStep::GetUpdateInfos) return true;
  Logman::Log("获取更新列表完成  time:" + Now());
  if (content.empty()) {
    RecordPoint(kCheckUpdate, "GetVersionInfoFailed");
    Logman::LogError("服务器返回版本信息为空，无法执行热更新操作！");
    OpenVersionInfosError(static_cast<int64_t>(EErrorCode::GetVersionInfoEmpty));
    return true;
  }
  std::string refused;
  VersionInfos::Ptr infos;
  // The raw text is checked before it is turned into records. A refused catalogue leaves `infos`
  // null and so ends in the same error panel as a text that does not parse.
  if (!CheckServerCatalogue(content, refused)) {
    Logman::LogError("Server catalogue refused, a bundle path leaves the bundle folder or has no valid digest: " +
                     refused);
  } else {
    infos = VersionInfos::AnalysisVersionInfos(content, true);
  }
  if (!infos) {
    RecordPoint(kCheckUpdate, "AnalysisVersionInfosFailed");
    Logman::LogError("解析版本信息失败！" + content);
    OpenVersionInfosError(static_cast<int64_t>(EErrorCode::GetVersionInfoAnalysisError));
    return true;
  }
  m_NewVersionInfos = std::move(infos);
  const std::string hotfixPath = PathHelper::DataPath() + "/" + SearchHelper::HotfixVersionInfosPath;
  // A copy already on disk is overwritten only when a hotfix is needed; otherwise the file is
  // written only if it is missing.
  if (m_isNeedHotfix || !IsFile(hotfixPath)) m_NewVersionInfos->OutputVersionInfos(hotfixPath);

  // Left null when no comparison takes place; PlanDownload treats null and empty alike as nothing
  // changed.
  m_IncreasedAssets.reset();
  if (m_isNeedHotfix && !mLogoutState) {
    if (!m_WorkVersionInfos) {
      // Nothing to compare against: say so instead of stopping without a word.
      Logman::LogError("当前版本信息为空！");
      OpenVersionInfosError(static_cast<int64_t>(EErrorCode::GetVersionInfoEmpty));
      return true;
    }
    if (m_CurrentRunType == ERunType::Launcher) {
      auto list = m_WorkVersionInfos->HotCompare(m_NewVersionInfos.get(), &Kinds());
      m_IncreasedAssets = std::make_unique<VersionInfos::RecordList>(list ? std::move(*list) : VersionInfos::RecordList{});
      const ABRecordPtr& main = m_NewVersionInfos->MainAssetBundle();
      // The main bundle is added without asking whether it changed. A hotfix whose catalogue names
      // one therefore has a non-empty list and takes the branch of InstallLauncher that ends in
      // Reboot.
      if (main && !main->ABPath().empty()) m_IncreasedAssets->push_back(main);
      if (!m_IncreasedAssets->empty())
        Logman::Info("版本 {0} 较当前版本 {1} 更新了 {2} 个资源", m_NewVersionInfos->Version(), CommTools::Version(),
                     m_IncreasedAssets->size());
    }
  }
  StartCheckAssets();
  return true;
}

// ---- asset check ----

bool VersionControl::IsWanted(const ABRecord& record) const {
  // One kind in common is enough, and a record without kinds is not wanted.
  for (const auto& k : record.AssetKinds())
    for (const auto& w : Kinds())
      if (k == w) return true;
  return false;
}

void VersionControl::StartCheckAssets() {
  m_CurrentProgress = 0;
  m_CurrentStep = EStep::CheckAssets;
  RecordPoint(kCheckUpdate, "CheckAssets");
  Logman::Log("检查资源");
  // The list is held for the whole check, because m_CurrentProgress indexes into it across frames.
  // Without a working catalogue it is empty, and the next Update goes straight on to PlanDownload.
  m_CheckRecords = m_WorkVersionInfos ? m_WorkVersionInfos->PathMapRecords() : VersionInfos::RecordList{};
  m_MissingAssets.reset();
}

void VersionControl::CheckAssetsFrame() {
  const int64_t total = static_cast<int64_t>(m_CheckRecords.size());
  // Null means that this is the first frame of the check; later frames add to the same list.
  if (!m_MissingAssets) {
    m_MissingAssets = std::make_unique<VersionInfos::RecordList>();
    m_MissingAssets->reserve(m_CheckRecords.size());
  }
  const bool repair = m_CurrentRunType == ERunType::Repair;
  // A repair computes file digests, so it handles a limited number of records per call. Other runs
  // only look up paths and get through the list in one call.
  int64_t budget = repair ? m_RepairAssetCountPreFrame : std::numeric_limits<int64_t>::max();
  const std::string bundles = PathHelper::P_AssetBundlePath();
  while (m_CurrentProgress < total && budget-- > 0) {
    // The index advances before the tests, so a `continue` cannot leave the loop on the same
    // record.
    const ABRecordPtr& r = m_CheckRecords[static_cast<size_t>(m_CurrentProgress++)];
    if (!r) continue;
    const std::string& path = r->ABPath();
    if (!repair) {
      // Outside a repair a bundle is missing when no path resolves for its name; its content is
      // not examined.
      if (IsWanted(*r) && PathHelper::GetBundlePathByBundleName(path, false).empty()) m_MissingAssets->push_back(r);
      continue;
    }
    const std::string file = HotUpdateInstaller::BundleFile(bundles, path);
    // In a repair a downloaded file is judged by its digest, whatever its kind. A bundle without a
    // downloaded file is fetched when the server's catalogue lists it, or when it is wanted and
    // not in the package.
    if (IsFile(file)) {
      if (FileMD5(file) != r->MD5()) m_MissingAssets->push_back(r);
    } else if ((m_NewVersionInfos && m_NewVersionInfos->FindRecord(path)) ||
               (IsWanted(*r) && !PathHelper::IsInPackage(path, false))) {
      m_MissingAssets->push_back(r);
    }
  }
  // The remaining records wait for the next Update; what was found so far stays in
  // m_MissingAssets.
  if (m_CurrentProgress < total) return;
  if (!m_MissingAssets->empty()) Logman::Info("缺少 {0} 个资源", m_MissingAssets->size());
  PlanDownload();
}

// ---- download ----

std::shared_ptr<HttpTaskCell> VersionControl::MakeCell(const Item& item) {
  auto cell = std::make_shared<HttpTaskCell>();
  cell->MD5 = item.md5;
  cell->SavePath = TempDir() + item.md5 + kPartialExt;
  cell->FlushSavedFile = true;  // on the worker: the main thread never waits for the disk here
  for (const std::string& server : m_CDNList)
    cell->UrlList.push_back(PathHelper::Combine(
        server, std::string(PathHelper::PlatformDir) + "/" + item.version + "/AssetBundles/" + item.record->ABPath()));
  // Keeps the planned size with the cell, so a failed batch can be totalled without going back to
  // m_Items.
  cell->Param = CellInfo{item.md5, item.size};
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  cell->FinishedHandler = [self, run](HttpTaskCell& c, FinishState state) {
    if (VersionControl* vc = self.get()) vc->OnCellFinished(run, c, static_cast<int>(state));
  };
  cell->ErrorHandler = [self, run](HttpTaskCell& c, int, const std::string&, int) {
    if (VersionControl* vc = self.get()) vc->OnCellError(run, c);
  };
  return cell;
}

void VersionControl::PlanDownload() {
  const bool noMissing = !m_MissingAssets || m_MissingAssets->empty();
  const bool noIncreased = !m_IncreasedAssets || m_IncreasedAssets->empty();
  if (noMissing && noIncreased) {
    Logman::Log("没有资源需要下载！");
    m_CurrentStep = EStep::Finish;
    return;
  }
  const bool repair = m_CurrentRunType == ERunType::Repair;
  if (Logman::LogEnable) {
    if (m_MissingAssets)
      for (const auto& r : *m_MissingAssets) Logman::Log("[DynHotUpdate] Miss " + r->ABPath());
    if (m_IncreasedAssets)
      for (const auto& r : *m_IncreasedAssets) Logman::Log("[DynHotUpdate] Incr " + r->ABPath());
  }
  m_CurrentStep = EStep::Download;
  RecordPoint("Game_Start_Update");
  std::error_code ec;
  fs::create_directories(TempDir(), ec);
  fs::create_directories(PathHelper::P_AssetBundlePath(), ec);
  // The loops below dereference this list, so an absent one becomes an empty one.
  if (!m_MissingAssets) m_MissingAssets = std::make_unique<VersionInfos::RecordList>();

  // A record both missing and changed is fetched once, as a changed one.
  if (!repair && m_IncreasedAssets) {
    for (const auto& inc : *m_IncreasedAssets) {
      auto& miss = *m_MissingAssets;
      for (auto it = miss.begin(); it != miss.end(); ++it) {
        if ((*it)->ABPath() == inc->ABPath()) {
          // The erase invalidates `it`, so the loop has to be left at once.
          miss.erase(it);
          break;
        }
      }
    }
  }

  m_Items.clear();
  for (const auto& r : *m_MissingAssets) {
    // A missing bundle is first planned as the working catalogue describes it, to be fetched under
    // the base version. If the server's catalogue has the same path, its digest and size take over
    // and the new version goes into the URL. The item still holds the local record, which is why
    // the install compares digests again in AdoptFetchedRecords.
    Item item{r, false, r->MD5(), r->BundleSize(), CommTools::AppBaseVersion()};
    if (m_NewVersionInfos) {
      if (ABRecordPtr n = m_NewVersionInfos->FindRecord(r->ABPath())) {
        item.md5 = n->MD5();
        item.size = n->BundleSize();
        item.version = m_NewVersion;
      }
    }
    m_Items.push_back(std::move(item));
  }
  if (!repair && m_IncreasedAssets)
    for (const auto& r : *m_IncreasedAssets) m_Items.push_back(Item{r, true, r->MD5(), r->BundleSize(), m_NewVersion});

  // Staged files are not fetched again when their size and MD5 still match what this run wants; a
  // digest name alone proves nothing (a torn write, a full disk, a tampered folder), so a file that
  // fails the check goes and is downloaded again. Anything else in the staging folder is an
  // unfinished download and goes too.
  std::unordered_map<std::string, int64_t> wanted;
  // Only bundles that ship a file can be staged. When two items share a digest, emplace keeps the
  // size of the first.
  for (const Item& item : m_Items)
    if (item.size > 0) wanted.emplace(item.md5, item.size);
  m_AlreadyAssets.clear();
  std::unordered_set<std::string> present;
  // A folder that cannot be opened yields the end iterator, so nothing counts as staged and
  // everything is planned for download.
  for (const auto& e : fs::directory_iterator(TempDir(), ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = e.path().filename().string();
    if (!HotUpdateInstaller::IsMD5Name(name)) {
      RemoveFile(e.path().string());
      continue;
    }
    auto it = wanted.find(name);
    if (it == wanted.end()) continue;  // not needed by this run; removed with the folder at the end
    if (!HotUpdateInstaller::VerifyStaged(e.path().string(), name, it->second)) {
      Logman::LogError("Staged file fails its size or digest check, fetched again: " + e.path().string());
      RemoveFile(e.path().string());
      continue;
    }
    m_AlreadyAssets.push_back(name);
    present.insert(name);
  }

  // One download per distinct digest: bundles with identical content share it.
  m_AssetsTotalSize = 0;
  m_Cells.clear();
  std::unordered_set<std::string> planned;
  for (const Item& item : m_Items) {
    // A record without size has no file to fetch, and a download needs a valid digest because its
    // file is named by it.
    if (item.size <= 0 || !HotUpdateInstaller::IsMD5Name(item.md5)) continue;
    // insert().second is false for a digest already planned: two bundles of 300 bytes with one
    // digest make one cell and add 300 to the total, not 600.
    if (present.count(item.md5) || !planned.insert(item.md5).second) continue;
    m_AssetsTotalSize += item.size;
    m_Cells.push_back(MakeCell(item));
  }
  // What is needed is staged already, for instance after an install that failed, or needs no file.
  // The install then starts without a question.
  if (m_AssetsTotalSize == 0 && m_Cells.empty()) {
    if (repair) FinishRepair();
    else InstallLauncher();
    return;
  }
  m_AssetsTotalSizeString = CommTools::CountSize(m_AssetsTotalSize);
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  // Called from the confirm panel, perhaps long after the planning, so it first makes sure that
  // the same run is still current.
  auto update = [self, run] {
    VersionControl* vc = self.get();
    if (!vc || vc->m_RunId != run) return;
    Logman::Log("开始下载");
    vc->StartBatch(vc->m_Cells);
  };
  // Declining a repair drops the run through Reset; declining an update quits the application.
  if (repair) {
    OpenConfirm(FormatOrText(Text("REPAIR_ASSETS_TIPS"),
                             MakeLogArgs(m_MissingAssets->size(), m_AssetsTotalSizeString, NetworkText())),
                Text("UPDATE"), update, Text("CANCEL"), [self, run] {
                  if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Reset();
                });
  } else {
    OpenConfirm(FormatOrText(Text("DOWNLOAD_TIPS"), MakeLogArgs(NetworkText(), m_AssetsTotalSizeString)),
                Text("UPDATE"), update, Text("QUIT"), [self, run] {
                  if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Quit();
                });
  }
}

void VersionControl::StartBatch(const std::vector<std::shared_ptr<HttpTaskCell>>& cells) {
  if (m_DownloadTask && m_BatchRunning && !m_DownloadTask->IsAborted()) m_DownloadTask->abort();
  m_TaskCellDic.clear();
  for (const auto& c : cells) {
    // A partial file from an earlier attempt is removed, so the cell does not start on old bytes.
    RemoveFile(c->SavePath);
    // Holds the cells not staged yet. OnCellFinished erases an entry on success, so what remains
    // when the batch ends has failed.
    m_TaskCellDic[c->MD5] = c;
  }
  engine::Ref<VersionControl> self(this);
  const uint64_t run = m_RunId;
  // Set before Create, because OnBatchFinished clears it; set afterwards, it would stay true if
  // the batch ended within the call.
  m_BatchRunning = true;
  m_DownloadTask = HttpListTask::Create(std::make_shared<HttpListTask::CellList>(cells), [self, run] {
    if (VersionControl* vc = self.get()) vc->OnBatchFinished(run);
  });
}

void VersionControl::OnCellFinished(uint64_t run, HttpTaskCell& cell, int state) {
  if (run != m_RunId) return;
  if (state == static_cast<int>(FinishState::None)) {
    // Verified, and already on disk (flushed by the worker that wrote it): the digest name marks
    // it as staged. The install flushes the folder, with every name of the batch, once.
    const std::string staged = TempDir() + cell.MD5;
    std::error_code ec;
    RemoveFile(staged);
    fs::rename(cell.SavePath, staged, ec);
    if (!ec) {
      // Reached only when the file has its final name. A failed rename falls through instead, and
      // its entry stays behind as a failed download.
      m_TaskCellDic.erase(cell.MD5);
      return;
    }
    Logman::LogError("Cannot stage " + cell.SavePath + ": " + ec.message());
  }
  RemoveFile(cell.SavePath);
  Logman::Error("文件下载失败:{0},错误码:{1}", cell.MD5, state);
}

// The entry stays in m_TaskCellDic, which is how OnBatchFinished learns that this cell has to be
// offered again.
void VersionControl::OnCellError(uint64_t run, HttpTaskCell& cell) {
  if (run != m_RunId) return;
  RemoveFile(cell.SavePath);
  Logman::Error("文件下载失败:{0}", cell.MD5);
}

void VersionControl::OnBatchFinished(uint64_t run) {
  // A batch from an earlier run, or one reported after the download step has ended, must not start
  // an install.
  if (run != m_RunId || m_CurrentStep != EStep::Download) return;
  m_BatchRunning = false;
  // An empty dictionary means that each cell of the batch was staged, so the install can begin.
  if (m_TaskCellDic.empty()) {
    if (m_CurrentRunType == ERunType::Repair) FinishRepair();
    else InstallLauncher();
    return;
  }
  Logman::Error("有{0}个文件下载失败，需要重新下载", m_TaskCellDic.size());
  m_FailTaskCells.clear();
  m_AssetsTotalSize = 0;
  // Walks all planned cells, so the retry keeps their order. Cells staged in an earlier attempt
  // are no longer in the dictionary and drop out. The same cell objects are used again, with their
  // handlers and save paths.
  for (const auto& c : m_Cells) {
    if (!m_TaskCellDic.count(c->MD5)) continue;
    m_FailTaskCells.push_back(c);
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* info = std::any_cast<CellInfo>(&c->Param)) m_AssetsTotalSize += info->size;
  }
  m_AssetsTotalSizeString = CommTools::CountSize(m_AssetsTotalSize);
  if (m_DownloadTask) m_DownloadTask->abort();
  m_DownloadTask.reset();
  engine::Ref<VersionControl> self(this);
  OpenConfirm(
      FormatOrText(Text("REDOWNLOAD_TIPS"), MakeLogArgs(m_FailTaskCells.size(), m_AssetsTotalSizeString, NetworkText())),
      Text("RETRY"),
      [self, run] {
        VersionControl* vc = self.get();
        if (!vc || vc->m_RunId != run) return;
        Logman::Log("开始下载");
        vc->StartBatch(vc->m_FailTaskCells);
      },
      Text("QUIT"),
      [self, run] {
        if (VersionControl* vc = self.get(); vc && vc->m_RunId == run) vc->Quit();
      });
}

// ---- installation ----

namespace {

// Records of `catalogue` whose bundle this run fetches with another digest take the new record's
// values (keeping their own package flags), so the catalogue describes the installed files.
bool AdoptFetchedRecords(VersionInfos* catalogue, const VersionInfos* fresh, const std::vector<ABRecordPtr>& records,
                         const std::vector<std::string>& md5s) {
  if (!catalogue || !fresh) return false;
  bool changed = false;
  // `records` and `md5s` run in parallel: md5s[i] is the digest fetched for records[i].
  for (size_t i = 0; i < records.size(); ++i) {
    ABRecordPtr local = catalogue->FindRecord(records[i]->ABPath());
    // A record that already has the fetched digest describes the file correctly and stays as it
    // is.
    if (!local || local->MD5() == md5s[i]) continue;
    ABRecordPtr n = fresh->FindRecord(records[i]->ABPath());
    // The server's values are taken only if they describe the very file that was fetched; a bundle
    // fetched under another digest keeps its local record.
    if (!n || n->MD5() != md5s[i]) continue;
    const ABInPackageState flags = local->InPackage();
    local->SetRecord(*n);
    local->SetInPackage(flags);
    changed = true;
  }
  return changed;
}

}  // namespace

// False tells the caller to return at once without touching the catalogue pointers or the step.
// Any follow-up, a new plan or the error panel, has been started in here by then.
bool VersionControl::HandleInstallResult(HotUpdateInstaller::Result result, const std::vector<std::string>& problems) {
  using R = HotUpdateInstaller::Result;
  switch (result) {
    case R::Installed: return true;
    case R::MissingStaged: {
      for (const auto& p : problems) Logman::Error("下载的文件不存在,文件名:{0}", p);
      if (m_Replanning) {  // a second miss in a row is not retried without the user
        InstallFailed();
        return false;
      }
      // The flag covers just the nested call. If PlanDownload finds nothing to download, it
      // installs at once, and another miss in there ends in InstallFailed instead of endless
      // recursion. By the time the user confirms a download it is false again.
      m_Replanning = true;
      PlanDownload();  // fetches what went missing again (the download question opens)
      m_Replanning = false;
      return false;
    }
    case R::Interrupted:
      Logman::LogError("Update install interrupted");
      return false;
    case R::Refused:
    case R::Failed:
    default: InstallFailed(); return false;
  }
}

void VersionControl::InstallFailed() {
  Logman::LogError("The update could not be installed; the previous content is kept");
  OpenVersionInfosError(static_cast<int64_t>(EErrorCode::InstallFailed));
}

void VersionControl::InstallLauncher() {
  // Decides between the two forms of the install: putting back missing bundles, which ends in
  // Finish, or a hotfix with changed records, which ends in Reboot.
  const bool increased = m_IncreasedAssets && !m_IncreasedAssets->empty();
  std::vector<HotUpdateInstaller::Op> ops;
  std::vector<ABRecordPtr> fetched;
  std::vector<std::string> fetchedMd5;
  for (const Item& item : m_Items) {
    if (item.increased) continue;
    if (item.size <= 0) continue;  // nothing to fetch for a withdrawn bundle
    ops.push_back({item.record->ABPath(), item.md5, item.size});
    fetched.push_back(item.record);
    fetchedMd5.push_back(item.md5);
  }
  std::vector<std::string> problems;
  if (!increased) {
    if (ops.empty()) {
      m_CurrentStep = EStep::Finish;
      return;
    }
    // The adoption works on a copy, and the installer receives a catalogue only if a record really
    // changed. Otherwise it is given null and the current catalogue stays in use.
    VersionInfos::Ptr final = Clone(m_CurrentVersionInfos.get());
    const bool changed = AdoptFetchedRecords(final.get(), m_NewVersionInfos.get(), fetched, fetchedMd5);
    if (!HandleInstallResult(Installer().Install(ops, changed ? final.get() : nullptr, &problems), problems)) return;
    if (changed) {
      // The move destroys the old catalogue, which m_WorkVersionInfos points to in a launcher run,
      // so that pointer has to be set again right after.
      m_CurrentVersionInfos = std::move(final);
      m_WorkVersionInfos = m_CurrentVersionInfos.get();
    }
    // The staging folder goes only after a successful install. After a failure its files remain,
    // and the next PlanDownload takes those that still verify.
    std::error_code ec;
    fs::remove_all(TempDir(), ec);
    m_CurrentStep = EStep::Finish;
    return;
  }

  Logman::Log("移动文件！");
  m_CurrentStep = EStep::MoveFile;
  VersionInfos::Ptr final = Clone(m_CurrentVersionInfos.get());
  // Clone gives null when there is no current catalogue, and a hotfix has nothing to merge into
  // then.
  if (!final) {
    InstallFailed();
    return;
  }
  // The order counts. The server's changes are merged first, then the bundles that were merely
  // missing are adopted, and PlanDeleteOldHot comes last because it walks the merged records and
  // edits them before the installer receives the catalogue.
  final->UpdateVersionInfos(m_NewVersionInfos.get());
  AdoptFetchedRecords(final.get(), m_NewVersionInfos.get(), fetched, fetchedMd5);
  for (const Item& item : m_Items) {
    if (!item.increased) continue;
    // A changed record without size withdraws its bundle: the installed file goes.
    ops.push_back({item.record->ABPath(), item.size > 0 ? item.md5 : std::string(), item.size > 0 ? item.size : -1});
  }
  bool handled = false;
  for (auto& op : PlanDeleteOldHot(final.get(), m_NewVersionInfos.get(), handled)) ops.push_back(std::move(op));
  // Replacements, removals and the new catalogue go to the installer in one call, so a single
  // result decides whether the members below change.
  if (!HandleInstallResult(Installer().Install(ops, final.get(), &problems), problems)) return;
  m_CurrentVersionInfos = std::move(final);
  m_WorkVersionInfos = m_CurrentVersionInfos.get();
  std::error_code ec;
  fs::remove_all(TempDir(), ec);
  m_CurrentStep = EStep::Reboot;
  RecordPoint("Game_End_Update");
}

void VersionControl::FinishRepair() {
  // In a repair this is the packaged catalogue, so after success the current catalogue becomes the
  // packaged one with the fetched records adopted.
  VersionInfos::Ptr final = Clone(m_WorkVersionInfos);
  std::vector<HotUpdateInstaller::Op> ops;
  std::vector<ABRecordPtr> fetched;
  std::vector<std::string> fetchedMd5;
  for (const Item& item : m_Items) {
    // A record without size has no staged file, and listing it would ask the installer for one.
    if (item.size <= 0) continue;
    ops.push_back({item.record->ABPath(), item.md5, item.size});
    fetched.push_back(item.record);
    fetchedMd5.push_back(item.md5);
  }
  AdoptFetchedRecords(final.get(), m_NewVersionInfos.get(), fetched, fetchedMd5);
  std::vector<std::string> problems;
  if (!HandleInstallResult(Installer().Install(ops, final.get(), &problems), problems)) return;
  if (final) {
    m_CurrentVersionInfos = std::move(final);
    m_WorkVersionInfos = m_CurrentVersionInfos.get();
    // May go only now: until the line above, m_WorkVersionInfos pointed into it.
    m_RepairVersionInfos.reset();
  }
  std::error_code ec;
  fs::remove_all(TempDir(), ec);
  m_CurrentStep = EStep::Finish;
}

const VersionInfos* VersionControl::StreamingVersionInfos() {
  // Loaded on first need and kept until Reset, because PlanDeleteOldHot asks for it once per
  // withdrawn record. A load that gave null is tried again on the next call.
  if (!m_StreamingVersionInfos) m_StreamingVersionInfos = VersionInfos::GetVersionInfosFromStreamingAssets(true);
  return m_StreamingVersionInfos.get();
}

// Reverts in `p` what updates brought in and `u` no longer lists, and returns the file removals
// that belong to it. `handled` is set even when no file has to go, so a caller can tell that `p`
// changed while the list is empty. With a null `u`, each record past the flag test counts as
// withdrawn.
std::vector<HotUpdateInstaller::Op> VersionControl::PlanDeleteOldHot(VersionInfos* p, const VersionInfos* u,
                                                                     bool& handled) {
  std::vector<HotUpdateInstaller::Op> ops;
  handled = false;
  if (!p) return ops;
  const std::string bundles = PathHelper::P_AssetBundlePath();
  for (const ABRecordPtr& r : p->PathMapRecords()) {
    if (static_cast<int32_t>(r->InPackage()) <= 3) continue;  // not changed, added or deleted by an update
    if (u && u->FindRecord(r->ABPath())) continue;
    handled = true;
    const VersionInfos* packaged = StreamingVersionInfos();
    ABRecordPtr original = packaged ? packaged->FindRecord(r->ABPath()) : nullptr;
    // The downloaded copy would shadow the packaged bundle the record goes back to.
    if ((HasFlag(r->InPackage(), ABInPackageState::InPackage) || original) &&
        IsFile(HotUpdateInstaller::BundleFile(bundles, r->ABPath())))
      ops.push_back({r->ABPath(), std::string()});
    // A bundle known to the package returns to its packaged values; one that only an update
    // introduced leaves the catalogue.
    if (original) r->SetRecord(*original);
    else p->DeleteABRecord(r->ABPath());
  }
  return ops;
}

void VersionControl::DeleteOldHotAssetCompare(VersionInfos* p, const VersionInfos* u) {
  if (!p) {
    Logman::Log("服务器版本信息为空！");
    return;
  }
  bool handled = false;
  std::vector<HotUpdateInstaller::Op> ops = PlanDeleteOldHot(p, u, handled);
  // Tests the flag and not the list, because a record can be reverted without a file to remove,
  // and the catalogue still has to be written then.
  if (!handled) return;
  if (Installer().Install(ops, p) != HotUpdateInstaller::Result::Installed)
    Logman::LogError("Reverting withdrawn bundles failed; the previous content is kept");
}

// ---- panels, points, quitting ----

void VersionControl::RecordPoint(const std::string& param, const std::string& extraMsg) {
  MessageParam p;
  p["param"] = param;
  if (!extraMsg.empty()) p["extraMsg"] = extraMsg;
  AssemblyLinker::Send(MessageDefine::RecordPoint, p);
}

void VersionControl::OpenConfirm(const std::string& content, const std::string& ok, std::function<void()> okCallBack,
                                 const std::string& cancel, std::function<void()> cancelCallBack) {
  // The question travels as a message, so this code needs no panel class. UiManager::message reads
  // "PanelId" as eConfirmPanel and hands the whole map to the panel's OnInit.
  MessageParam p;
  p["content"] = content;
  p["okCallBack"] = MessageCallback(std::move(okCallBack));
  p["ok"] = ok;
  // Without a cancel callback neither cancel key is sent. The UPDATE_APP question uses this,
  // leaving quitting as its one answer.
  if (cancelCallBack) {
    p["cancelCallBack"] = MessageCallback(std::move(cancelCallBack));
    p["cancel"] = cancel;
  }
  p["PanelId"] = 1;  // the confirm panel
  AssemblyLinker::Send(MessageDefine::OpenUI, p);
}

std::string VersionControl::NetworkText() {
  const auto& fn = NetworkIsLocalArea();
  // An emptied function counts as a cellular network, so the call is guarded.
  return Text(fn && fn() ? "WIFI_NETWORK" : "CELLULAR_NETWORK");
}

void VersionControl::Quit() {
  Logman::Log("用户退出了游戏");
  engine::Application::Quit();
}

}  // namespace Vorkelgame::Package::Runtime
