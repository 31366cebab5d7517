#pragma once
// Brings the downloadable content up to the version the version server announces: asks the version
// server, fetches the new catalogue from the content servers, works out the missing and changed
// bundles, asks before downloading, downloads and verifies them into a staging folder, installs them
// together with the new catalogue as one transaction (HotUpdateInstaller) and asks for a reboot.
// Holds the catalogue in force, which the path helpers read. Main thread only; HTTP work runs on the
// worker pool and reports back on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/VersionInfos.h"
#include "foundation/GameObjectSingleton.h"
#include "launcher/HotUpdateInstaller.h"

namespace Vorkelgame {
class HttpTask;
class HttpListTask;
class HttpTaskCell;
}  // namespace Vorkelgame

namespace Vorkelgame::Package::Runtime {

enum class EStep : int32_t {
  None = 0,
  GetVersion = 1,
  GetUpdateInfos = 2,
  CheckAssets = 3,
  Download = 4,
  MoveFile = 5,
  Finish = 6,
  Reboot = 7,
};

enum class ERunType : int32_t { None = 0, Launcher = 1, Repair = 2, LauncherWithLogout = 3 };

enum class EErrorCode : int32_t {
  GetVersionEmpty = 100001,
  GetVersionJsonError = 100002,
  GetVersionVersionEmpty = 100003,
  GetVersionCDNListEmpty = 100004,
  GetVersionVersionLengthNotMatch = 100005,
  GetVersionVersionAnalysisError = 100006,
  GetVersionHttpError = 110000,
  GetVersionInfoEmpty = 200001,
  GetVersionInfoAnalysisError = 200002,
  GetVersionInfoHttpError = 210000,
  // The downloaded update could not be put in place; the previous content was kept.
  InstallFailed = 300001,
};

struct VersionJsonFieldName {
  static constexpr const char* OP = "op";
  static constexpr const char* Error = "err";
  static constexpr const char* Version = "version";
  static constexpr const char* CDNList = "cdnlist";
};

struct FetchAssetTaskJsonFieldName {
  static constexpr const char* PackName = "packName";
  static constexpr const char* State = "state";
};

class VersionControl : public GameObjectSingleton<VersionControl> {
  ENGINE_TYPE("Vorkelgame.Package.Runtime.VersionControl")
 public:
  static constexpr int64_t m_RepairAssetCountPreFrame = 20;

  VersionControl();
  ~VersionControl() override;

  // <DataPath>/DownloadAssetTemp/ (with the trailing separator): where bundles are staged.
  static std::string TempDir();
  // The asset kinds wanted by the current run.
  static const std::vector<std::string>& NecessaryKinds();
  // How the device reaches the internet: true through a local-area network (the default).
  static std::function<bool()>& NetworkIsLocalArea();

  // Channel sent to the version server; the configuration's ChannelId when empty.
  std::string ChannelId;
  // Content server base addresses from the last version answer, in answer order.
  std::vector<std::string> m_CDNList;

  // Finishes or undoes an install a kill interrupted, then puts the persistent catalogue in force
  // (unless `forcePackage`), else the packaged one.
  void Initialize(bool forcePackage);
  void Run(ERunType type);
  void Reset();

  int64_t CurrentProgress() const;
  int64_t Total() const;
  const std::string& NewVersion() const { return m_NewVersion; }
  const VersionInfos* CurrentVersionInfos() const { return m_CurrentVersionInfos.get(); }
  VersionInfos* CurrentVersionInfos() { return m_CurrentVersionInfos.get(); }
  ERunType CurrentRunType() const { return m_CurrentRunType; }
  EStep CurrentStep() const { return m_CurrentStep; }

  // Hot-updated records of `p` that `u` no longer holds go back to their packaged state (or leave
  // `p`); their downloaded files are removed and `p` is written, as one install transaction.
  void DeleteOldHotAssetCompare(VersionInfos* p, const VersionInfos* u);

  void Awake() override;
  void Update() override;

 private:
  // One bundle this run puts in place.
  struct Item {
    ABRecordPtr record;  // the record of the working (or increased) list
    bool increased = false;
    std::string md5;      // expected digest
    int64_t size = 0;     // expected size
    std::string version;  // version folder on the content servers
  };

  // Algorithms of a run.
  void RequestVersion();
  bool OnVersionAnswer(uint64_t run, const std::string& content);
  void OnVersionError(uint64_t run, int state, const std::string& message, int statusCode);
  void VersionError(EErrorCode code, const std::string& text);
  void FetchVersionInfos();
  bool OnVersionInfosAnswer(uint64_t run, const std::string& content);
  void OnVersionInfosError(uint64_t run, int state, const std::string& message, int statusCode);
  void OpenVersionInfosError(int64_t code);
  void StartCheckAssets();
  void CheckAssetsFrame();
  void PlanDownload();
  void StartBatch(const std::vector<std::shared_ptr<HttpTaskCell>>& cells);
  void OnCellFinished(uint64_t run, HttpTaskCell& cell, int state);
  void OnCellError(uint64_t run, HttpTaskCell& cell);
  void OnBatchFinished(uint64_t run);
  void InstallLauncher();
  void FinishRepair();
  void InstallFailed();
  // False when the run has to stop (a panel is open or the result was reported).
  bool HandleInstallResult(HotUpdateInstaller::Result result, const std::vector<std::string>& problems);

  bool IsWanted(const ABRecord& record) const;
  std::shared_ptr<HttpTaskCell> MakeCell(const Item& item);
  // Removes the remove ops of algorithm "delete old hot assets" from `p` in memory; returns the
  // files to remove.
  std::vector<HotUpdateInstaller::Op> PlanDeleteOldHot(VersionInfos* p, const VersionInfos* u, bool& handled);
  const VersionInfos* StreamingVersionInfos();
  HotUpdateInstaller Installer() const;
  void Quit();

  // Panels and record points (through the AssemblyLinker bus).
  static void RecordPoint(const std::string& param, const std::string& extraMsg = {});
  static void OpenConfirm(const std::string& content, const std::string& ok, std::function<void()> okCallBack,
                          const std::string& cancel, std::function<void()> cancelCallBack);
  static std::string NetworkText();

  VersionInfos::Ptr m_CurrentVersionInfos;
  ERunType m_CurrentRunType = ERunType::None;
  EStep m_CurrentStep = EStep::None;
  bool mLogoutState = false;
  int64_t m_CurrentProgress = 1;
  std::string m_NewVersion;
  std::shared_ptr<HttpTask> m_GetVersionTask, m_GetVersionInfosTask;
  VersionInfos* m_WorkVersionInfos = nullptr;  // the current catalogue, or m_RepairVersionInfos
  VersionInfos::Ptr m_RepairVersionInfos;      // the packaged catalogue read for a repair run
  VersionInfos::Ptr m_StreamingVersionInfos;
  VersionInfos::Ptr m_NewVersionInfos;
  int64_t m_AssetsTotalSize = 0;
  std::string m_AssetsTotalSizeString;
  std::shared_ptr<HttpListTask> m_DownloadTask;
  std::vector<std::shared_ptr<HttpTaskCell>> m_FailTaskCells;
  std::unordered_map<std::string, std::shared_ptr<HttpTaskCell>> m_TaskCellDic;
  std::unique_ptr<VersionInfos::RecordList> m_MissingAssets;
  std::unique_ptr<VersionInfos::RecordList> m_IncreasedAssets;
  std::vector<std::string> m_AlreadyAssets;
  bool m_isNeedHotfix = false;

  VersionInfos::RecordList m_CheckRecords;  // the working records the asset check walks
  std::vector<Item> m_Items;                // what this run installs, in list order
  std::vector<std::shared_ptr<HttpTaskCell>> m_Cells;  // one per distinct digest to download
  uint64_t m_RunId = 0;                     // answers of an earlier run are ignored
  bool m_Replanning = false;
  bool m_BatchRunning = false;  // the batch task has cells left to report
};

}  // namespace Vorkelgame::Package::Runtime
