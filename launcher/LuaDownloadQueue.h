#pragma once
// The script side of the download queues: queues are created and driven by key through
// DownloadQueueManager::Inst(), and their events reach script callback tables {func, object}
// kept per key in three class-wide maps. A queue's name equals its key. Main thread only.
//
// Missing queues answer neutral values (false, 2, -1, nil, 0 or "") without an error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/UrlInfo.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class DownloadQueue;

class LuaDownloadQueue {
 public:
  // The key, or "" when a queue of that key exists (or the folder name would leave the download
  // folder).
  static std::string Create(const std::string& key, const std::string& tempName, int workerCount,
                            const std::vector<std::string>& hosts);
  // urls: entries 1..n, tables with "path" and an optional "md5".
  static bool InitQueue(const std::string& key, const lua::LuaTable& urls);
  static int StartQueue(const std::string& key);
  static bool RecoverQueue(const std::string& key);
  static bool QueuePause(const std::string& key, bool pause);
  static bool ClearQueue(const std::string& key);
  static bool Remove(const std::string& key);
  static void RemoveAllQueue();
  static bool IsInCache(const std::string& key);

  // A table {func, object} (needs a queue of the key), or an empty handle to remove the stored one.
  static bool SetQueueEndCallback(const std::string& key, lua::LuaTable table);
  static bool SetQueueUrlFuncCallBack(const std::string& key, lua::LuaTable table);
  static bool SetQueueRecoverEndCallBack(const std::string& key, lua::LuaTable table);

  static std::optional<std::string> GetQueueDownloadSize(const std::string& key);
  static float GetQueueSpeed(const std::string& key);
  static bool GetQueueIsPause(const std::string& key);
  static bool GetQueueIsInDownload(const std::string& key);
  static bool GetQueueIsInRecover(const std::string& key);
  static int GetQueueSuccCount(const std::string& key);
  static int GetQueueMaxCount(const std::string& key);
  // Fills out: tempPath, Count, and list / hashList / md5List with entries 1..Count.
  static void GetQueueSuccessFile(const std::string& key, const lua::LuaTable& out);

  // The event dispatchers bound to the queues.
  static void OnQueueEnd(const std::string& name, bool success);
  static void OnUrlFunc(DownloadQueue& queue, bool isSuccess, const UrlInfo& url, const std::string* errString);
  static void OnRecoverEnd(DownloadQueue& queue);
};

}  // namespace Vorkelgame
