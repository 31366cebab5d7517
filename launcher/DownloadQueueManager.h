#pragma once
// Owns the download queues by key and pumps their worker messages on the main thread every
// frame. Lives on the object "DownloadQueueManager", kept across scene loads.
//
// A removed queue leaves the map at once (its key can be used again), is cleared, and is
// destroyed after the current per-frame pass, so a queue's own callbacks may remove it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "launcher/DownloadQueue.h"

namespace Vorkelgame {

class DownloadQueueManager : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DownloadQueueManager")

 public:
  // <DataPath>/HttpDownTmp/
  static std::string DownloadTempPath();
  // Creates the temporary folder and the manager on first use.
  static DownloadQueueManager* Inst();

  // Null when the key exists. The queue's folder is DownloadTempPath combined with tempPath.
  DownloadQueue* CreateQueue(const std::string& strKey, std::vector<std::string> hosts, int workerCount,
                             const std::string& tempPath);
  DownloadQueue* GetQueue(const std::string& strKey) const;
  std::vector<DownloadQueue*> AllQueues() const;
  bool RemoveQueue(const std::string& strKey);
  void RemoveAllQueue();

  void Update() override;
  void OnDestroy() override;

 private:
  void DestroyRemoved();

  std::map<std::string, std::unique_ptr<DownloadQueue>> _queueList;
  std::vector<std::unique_ptr<DownloadQueue>> removed_;  // cleared, destroyed after the pass
  bool inPass_ = false;
};

}  // namespace Vorkelgame
