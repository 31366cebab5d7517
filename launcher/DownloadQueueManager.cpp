#include "launcher/DownloadQueueManager.h"

#include <filesystem>

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"

namespace Vorkelgame {
namespace {

engine::Ref<DownloadQueueManager>& Instance() {
  static engine::Ref<DownloadQueueManager> inst;
  return inst;
}

}  // namespace

std::string DownloadQueueManager::DownloadTempPath() { return PathHelper::DataPath() + "/HttpDownTmp/"; }

DownloadQueueManager* DownloadQueueManager::Inst() {
  if (DownloadQueueManager* m = Instance().get()) return m;
  std::error_code ec;
  std::filesystem::create_directories(DownloadTempPath(), ec);
  if (ec) Logman::LogError("[DynDownload] cannot create " + DownloadTempPath() + ": " + ec.message());
  engine::GameObject* go = engine::GameObject::Create("DownloadQueueManager");
  engine::GameObject::DontDestroyOnLoad(go);
  DownloadQueueManager* m = go->AddComponent<DownloadQueueManager>();
  Instance() = m;
  return m;
}

DownloadQueue* DownloadQueueManager::CreateQueue(const std::string& strKey, std::vector<std::string> hosts,
                                                 int workerCount, const std::string& tempPath) {
  if (_queueList.count(strKey)) return nullptr;
  auto queue = std::make_unique<DownloadQueue>(strKey, std::move(hosts), workerCount,
                                               PathHelper::Combine(DownloadTempPath(), tempPath));
  DownloadQueue* q = queue.get();
  _queueList.emplace(strKey, std::move(queue));
  return q;
}

DownloadQueue* DownloadQueueManager::GetQueue(const std::string& strKey) const {
  auto it = _queueList.find(strKey);
  return it == _queueList.end() ? nullptr : it->second.get();
}

std::vector<DownloadQueue*> DownloadQueueManager::AllQueues() const {
  std::vector<DownloadQueue*> out;
  for (const auto& [key, q] : _queueList) out.push_back(q.get());
  return out;
}

bool DownloadQueueManager::RemoveQueue(const std::string& strKey) {
  auto it = _queueList.find(strKey);
  if (it == _queueList.end()) return false;
  std::unique_ptr<DownloadQueue> queue = std::move(it->second);
  _queueList.erase(it);
  queue->Clear();
  removed_.push_back(std::move(queue));
  if (!inPass_) DestroyRemoved();
  return true;
}

void DownloadQueueManager::RemoveAllQueue() {
  for (auto& [key, q] : _queueList) {
    q->Clear();
    removed_.push_back(std::move(q));
  }
  _queueList.clear();
  if (!inPass_) DestroyRemoved();
}

void DownloadQueueManager::DestroyRemoved() {
  std::vector<std::unique_ptr<DownloadQueue>> doomed = std::move(removed_);
  removed_.clear();
  doomed.clear();  // joins the stopping threads
}

void DownloadQueueManager::Update() {
  inPass_ = true;
  for (DownloadQueue* q : AllQueues()) {
    // A queue removed by an earlier queue's callback in this pass is cleared already.
    bool removed = false;
    for (const auto& r : removed_) removed = removed || r.get() == q;
    if (!removed) q->Update();
  }
  inPass_ = false;
  DestroyRemoved();
}

void DownloadQueueManager::OnDestroy() {
  for (auto& [key, q] : _queueList) q->Clear();
  _queueList.clear();
  DestroyRemoved();
}

}  // namespace Vorkelgame
