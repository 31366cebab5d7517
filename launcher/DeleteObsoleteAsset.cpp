/*
 * Compares the catalogue kept beside the downloaded bundles with the current one and removes the
 * bundles no longer wanted, spread over frames. Init ends the step when the stored base version
 * equals the application version; otherwise it builds the list, which Update walks by
 * mCurDeletedIndex. Update stores the new base version after its last deletion, so a run cut off
 * midway finds the versions still different and builds the list again.
 */
#include "launcher/DeleteObsoleteAsset.h"

#include <filesystem>

#include "content/ABRecord.h"
#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "foundation/CommTools.h"
#include "foundation/PathHelper.h"
#include "launcher/VersionControl.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace fs = std::filesystem;

namespace {

fs::path BundleFolder() { return fs::path(PathHelper::DataPath()) / VersionInfos::AssetBundleFolder; }
fs::path CatalogueFile() { return fs::path(PathHelper::DataPath()) / VersionInfos::VersionInfosPath; }

// The error_code overloads keep a failed deletion from throwing: it is logged and the launcher
// goes on. A missing path is no error.
void RemoveFolder(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(p, ec)) fs::remove_all(p, ec);
  if (ec) engine::Debug::LogError("cannot delete " + p.string() + ": " + ec.message());
}

void RemoveFile(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(p, ec)) fs::remove(p, ec);
  if (ec) engine::Debug::LogError("cannot delete " + p.string() + ": " + ec.message());
}

}  // namespace

void DeleteObsoleteAsset::StoreBaseVersion() { CommTools::SetAppBaseVersion(engine::Application::version()); }

LauncherOperation DeleteObsoleteAsset::Init(bool) {
  engine::Debug::Log("DeleteObsoleteAsset Init");
  const std::string base = CommTools::AppBaseVersion();
  if (base == engine::Application::version()) return LauncherOperation::NextStep;
  // A prefix test: "1.2.7" matches, "1.20.0" does not. Once the folder is gone BuildObsoleteList
  // returns an empty list, so the step ends within Init.
  if (base.rfind("1.2.", 0) == 0) {
    std::error_code ec;
    if (fs::exists(BundleFolder(), ec)) {
      engine::Debug::Log("删除旧资源目录");
      RemoveFolder(BundleFolder());
    }
    RemoveFile(CatalogueFile());
  }
  mObsoleteAssetList = BuildObsoleteList();
  if (!mObsoleteAssetList.empty()) {
    mObsoleteAssetCount = static_cast<int>(mObsoleteAssetList.size());
    return LauncherOperation::UpdateProgressUI;
  }
  StoreBaseVersion();
  return LauncherOperation::NextStep;
}

VersionInfos::RecordList DeleteObsoleteAsset::BuildObsoleteList() {
  std::error_code ec;
  if (!fs::exists(BundleFolder(), ec)) return {};
  VersionInfos::Ptr persistent = VersionInfos::GetVersionInfos(CatalogueFile().string(), true);
  // Without a readable catalogue nothing tells which bundles are still current, so the whole
  // folder goes.
  if (!persistent) {
    RemoveFolder(BundleFolder());
    return {};
  }
  auto* control = Package::Runtime::VersionControl::Instance();
  const VersionInfos* current = control ? control->CurrentVersionInfos() : nullptr;
  if (!current) return {};
  VersionInfos::RecordList list = VersionInfos::ObsoleteAssetCompare(persistent.get(), current).value_or(
      VersionInfos::RecordList{});
  if (persistent->MainAssetBundle()) list.push_back(persistent->MainAssetBundle());
  return list;
}

LauncherOperation DeleteObsoleteAsset::Update(int, float) {
  const int count = static_cast<int>(mObsoleteAssetList.size());
  if (mCurDeletedIndex < count) {
    int taken = 0;
    // taken counts the records looked at, skipped ones included, but is tested only after a
    // removal attempt. With 49 missing files and then a present one the frame ends at record 50; a
    // list whose files are all missing is walked in one call.
    while (mCurDeletedIndex < count) {
      const ABRecordPtr& record = mObsoleteAssetList[mCurDeletedIndex++];
      ++taken;
      // A catalogue path never leaves the bundle folder.
      if (!record || !ABRecord::IsSafePath(record->ABPath())) continue;
      const fs::path file = BundleFolder() / record->ABPath();
      std::error_code ec;
      if (!fs::exists(file, ec)) continue;
      engine::Debug::Log("删除旧资源:" + record->ABPath());
      fs::remove(file, ec);
      if (ec) engine::Debug::LogError("cannot delete " + file.string() + ": " + ec.message());
      if (taken >= kDeletionsPerFrame) break;
    }
    return LauncherOperation::UpdateProgressUI;
  }
  // The catalogue outlives the last bundle because BuildObsoleteList needs it to resume after an
  // interruption; bundles already deleted are then skipped as missing.
  if (CommTools::AppBaseVersion() != engine::Application::version()) {
    RemoveFile(CatalogueFile());
    StoreBaseVersion();
  }
  return LauncherOperation::NextStep;
}

void DeleteObsoleteAsset::FinishStep() {
  CommTools::SetIsCoverInstall(false);
  ResetStep();
}

void DeleteObsoleteAsset::ResetStep() {
  mObsoleteAssetCount = 0;
  mCurDeletedIndex = 0;
  mObsoleteAssetList.clear();
}

}  // namespace Vorkelgame::Core::Launch::Runtime
