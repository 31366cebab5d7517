#pragma once
// The script view of the content catalogues and the content server list, the update list of a
// script-driven download, and batch moves of downloaded files on a background thread.
// Main thread only, except each batch's own mover thread.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lua/LuaRef.h"

namespace Vorkelgame {

class VersionInfos;

struct MoveFileInfo {
  std::string srcPath;
  std::string dstPath;
};

// Shared by a mover thread and the main thread; both counters change only atomically.
struct MoveingClass {
  std::atomic<int> isSuccess{0};  // 0 while moving, 1 done, -1 failed
  std::atomic<int> moveCount{0};
  std::vector<MoveFileInfo> moveFiles;
};

class LuaGameFile {
 public:
  // What the hot update knows: its new content version and its content server list (none
  // before it fetched one). Installed by the hot update; until then both are empty.
  struct HotUpdateSource {
    std::function<std::string()> newVersion;
    std::function<std::optional<std::vector<std::string>>()> cdnList;
  };
  static void SetHotUpdateSource(HotUpdateSource source);

  // out[1..n] = the server addresses, each ending in "/".
  static void GetDownloadCDNList(const lua::LuaTable& out);
  static bool EditorAssetBundleMode() { return false; }
  // Catalogue views: out.version, out.platform and out.list["1".."n"] of record tables.
  static void GetLocalVersionInfo(const std::string& kindName, const lua::LuaTable& out);
  static bool GetHotfixVersionInfo(const std::string& kindName, const lua::LuaTable& out);
  // The bundles a download must fetch, ordered by path, under out["1".."n"].
  static void GetUpdateAbRecordList(const std::string& kindName, const lua::LuaTable& out);
  static std::string PAssetBundlePath();
  static bool NewVersionGTLocalVersion();

  // Called while moving with (false, files moved so far) every 0.1 s of game time, then once
  // with (true, 1) on success or (true, 0) on failure, then dropped.
  using MoveCallback = std::function<void(bool finished, int value)>;
  // Moves each source over its destination in order on a background thread, polled by a
  // delayed routine. A destination is replaced only by a rename of a file that exists, so an
  // installed file is never lost; across file systems the file is copied beside the destination
  // first. Both paths must lie in the persistent data or temporary cache folder. The first
  // failure stops the batch.
  static void FileBatchMove(std::vector<MoveFileInfo> files, MoveCallback callback);
  // Moves one file as the batch does; throws std::runtime_error on failure.
  static void MoveFile(const MoveFileInfo& file);
};

}  // namespace Vorkelgame
