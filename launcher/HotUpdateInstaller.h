#pragma once
// Installs verified, staged bundles into the bundle folder as one transaction with the catalogue
// that names them, so that a kill at any moment leaves either the old or the new content, matching
// the catalogue on disk (see docs/hot-update.md).
//
// Staged files live in the temporary folder under their MD5 (<temp>/<md5>), flushed to disk by the
// thread that downloaded them before they take that name, so the install does not flush them again. A name alone is not trusted: a staged file counts only while its size and MD5
// match, checked when the download is planned and again before the install. The transaction works in <temp>/install/:
//   journal.json       what is about to change: per bundle path the staged MD5 (none: removal) and
//                      whether a live file existed before
//   VersionInfos.vis   the catalogue to put in force; renaming it over the live catalogue commits
//   backup/<path>      live files moved aside before they are replaced or removed
// Until the commit a recovery restores the backups and removes what was added; after it, a recovery
// only clears the work folder. Staged files survive a roll-back, so the next run installs them
// without downloading them again. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorkelgame {
class VersionInfos;
}

namespace Vorkelgame::Package::Runtime {

class HotUpdateInstaller {
 public:
  struct Op {
    std::string path;  // bundle path below the bundle folder
    std::string md5;   // staged source <temp>/<md5>; empty removes the live bundle
    int64_t size = -1;  // expected size of the staged source; -1: only its digest is checked
  };

  enum class Result {
    Installed,      // every change is in place and the catalogue (when given) is in force
    MissingStaged,  // a staged source is absent or fails its size or digest (it is deleted); nothing
                    // else was touched
    Refused,        // an unsafe bundle path or MD5 name; nothing was touched
    Failed,         // a file operation failed; everything was put back
    Interrupted,    // stopped by the fault hook as a kill would stop it; left for Recover
  };

  // `bundleFolder`: <DataPath>/AssetBundles; `tempFolder`: <DataPath>/DownloadAssetTemp;
  // `cataloguePath`: <DataPath>/VersionInfos.vis.
  HotUpdateInstaller(std::string bundleFolder, std::string tempFolder, std::string cataloguePath);

  // Applies `ops` (a later op on the same path replaces an earlier one) and, when `catalogue` is
  // given, writes it as the live catalogue in the same transaction. `problems` receives the paths
  // (or MD5 names) that were missing or refused.
  Result Install(const std::vector<Op>& ops, VersionInfos* catalogue, std::vector<std::string>* problems = nullptr);

  // Finishes or undoes a transaction that a kill interrupted; nothing when there is none.
  void Recover();
  bool HasPendingTransaction() const;

  std::string StagedFile(const std::string& md5) const;
  // True when the file exists with `size` bytes (any size when -1) and the MD5 `md5`.
  static bool VerifyStaged(const std::string& file, const std::string& md5, int64_t size);
  const std::string& WorkFolder() const { return work_; }

  // <folder>/<path> when `path` is a relative bundle path that stays inside `folder` (no root, no
  // drive, no "." or ".." segment, no empty segment, no backslash, no NUL); else "".
  static std::string BundleFile(const std::string& folder, std::string_view path);
  static bool IsSafeBundlePath(std::string_view path);
  // 32 lower-case hexadecimal digits: the only names staged files may have.
  static bool IsMD5Name(std::string_view name);

  // Test seam: called at each step that changes the disk ("journal", "backup", "move", "catalogue",
  // "commit"); answering true stops the transaction there, as a kill would.
  using FaultHook = std::function<bool(std::string_view point)>;
  static FaultHook& Fault();

 private:
  struct Entry {
    std::string path;
    std::string md5;
    bool existed = false;
  };
  bool Stop(std::string_view point) const;
  bool Apply(const std::vector<Entry>& entries, bool& interrupted);
  void RollBack(const std::vector<Entry>& entries);
  bool WriteJournal(const std::vector<Entry>& entries, bool catalogue, bool committed, std::string& error);
  void ClearWork();

  std::string bundles_, temp_, catalogue_, work_, journal_, stagedCatalogue_, backups_;
};

}  // namespace Vorkelgame::Package::Runtime
