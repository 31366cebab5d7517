#pragma once
// A download queue: fetches a list of files, named by paths relative to an ordered host list,
// into a temporary folder of its own with several worker threads. Files already present with
// their MD5 are not fetched again; failed files get one more pass. Reports per-file results,
// the end of the queue, its progress and speed; can pause, resume, and recover files finished
// in an earlier run.
//
// Threads: every member function runs on the main thread except PushMessage. Workers share only
// the lock-free URL queue and mailbox and the atomically changed pause flag with the queue.
// Each Start or Clear begins a new session; messages from threads of an earlier session are
// logged and otherwise ignored, so they never touch the counters of a later download.
//
// A record's file is <temp path>/<N>, N the decimal text of UrlInfo::PathHash; a later path of
// the list whose hash equals an earlier one's gets <N>_<k> (k = 1, 2, ...) so that no two paths
// share a file. While a file downloads it is written to a partial file beside it and renamed
// to its name only when complete (and matching its MD5).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <concurrentqueue.h>

#include "launcher/DownloadWorker.h"
#include "launcher/RecoverWorker.h"
#include "launcher/UrlInfo.h"
#include "launcher/WorkerMsg.h"

namespace Vorkelgame {

enum class StartResult { Success = 0, PartialStart = 1, Error = 2 };

class DownloadQueue {
 public:
  static constexpr int TimeOut = 3000;            // ms: request and response
  static constexpr int ReadWriteTimeout = 30000;  // ms: stream reads and writes
  static constexpr int MaxMessagesPerFrame = 11;

  // (queue, success, record, error text or null on success)
  using UrlFunc = std::function<void(DownloadQueue&, bool, const UrlInfo&, const std::string*)>;
  using QueueEndFunc = std::function<void(const std::string& name, bool success)>;
  using RecoverEndFunc = std::function<void(DownloadQueue&)>;
  // Ticks of 100 ns; the speed figure is measured on it.
  using Clock = std::function<int64_t()>;

  DownloadQueue(std::string name, std::vector<std::string> hosts, int maxWorker, std::string tempPath);
  ~DownloadQueue();  // stops every thread and waits for it
  DownloadQueue(const DownloadQueue&) = delete;
  DownloadQueue& operator=(const DownloadQueue&) = delete;

  void Init(std::vector<UrlInfo> urlList);
  StartResult Start();
  // Always false; IsInRecover tells whether the scan started.
  bool StartRecover();
  void Pause();
  void CancelPause();
  void Clear();
  // Any thread.
  void PushMessage(WorkerMsg msg);
  // Per frame: speed, then at most MaxMessagesPerFrame mailbox messages.
  void Update();

  const std::string& Name() const { return Name_; }
  const std::string& TempPath() const { return _tempPath; }
  const std::vector<std::string>& Hosts() const { return _hosts; }
  int SuccNumber() const { return SuccNumber_; }
  int MaxNumber() const { return MaxNumber_; }
  // SuccNumber / MaxNumber; 0 while MaxNumber is 0.
  float Progress() const;
  bool IsPause() const { return _isPause.load() != 0; }
  bool IsInRecover() const { return IsInRecover_; }
  bool IsInDownload() const { return IsInDownload_; }
  int64_t AllDownSize() const { return allDownSize; }
  float Speed() const { return Speed_; }  // kilobytes per second
  const std::vector<UrlInfo>& SuccessList() const { return SuccessList_; }
  const std::vector<FailUrlInfo>& FailList() const { return failList; }
  const std::unordered_set<UrlInfo, UrlInfoHash>& RecoverSet() const { return RecoverSet_; }
  // The record's file name in the temporary folder, and its full path.
  std::string TempFileName(const UrlInfo& url) const;
  std::string TempFilePath(const UrlInfo& url) const;
  // States of the current workers (diagnostics and tests).
  std::vector<WorkerState> WorkerStates() const;

  UrlFunc OnUrlFunc;
  QueueEndFunc OnQueueEnd;
  RecoverEndFunc OnRecoverEnd;

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  bool IsPauseRequested() const { return _isPause.load() != 0; }  // read by the workers

 private:
  using Mailbox = moodycamel::ConcurrentQueue<WorkerMsg>;

  void Handle(WorkerMsg& msg);
  void OnWorkersEnded();
  bool RetryPass();
  std::shared_ptr<WorkerContext> NewContext(int index) const;
  void RetireWorkers();
  void ReapRetired();

  std::string Name_;
  int maxWorker;
  std::string _tempPath;
  std::vector<std::string> _hosts;
  std::vector<std::unique_ptr<DownloadWorker>> allWorkers;
  std::unique_ptr<RecoverWorker> recoverWorker;
  std::vector<std::unique_ptr<DownloadWorker>> retired_;
  std::vector<std::unique_ptr<RecoverWorker>> retiredRecover_;
  int workerEndCount = 0;
  int runningWorkers_ = 0;  // workers whose thread started in the current pass
  bool isFirstStart = true;
  std::vector<UrlInfo> initUrlList;
  std::shared_ptr<const TempNameMap> names_;
  std::shared_ptr<UrlQueue> _urlQueue;
  Mailbox mailMsgs;
  uint32_t session_ = 1;
  std::vector<FailUrlInfo> failList;
  std::vector<UrlInfo> SuccessList_;
  int SuccNumber_ = 0;
  int MaxNumber_ = 0;
  int64_t allDownSize = 0;
  int64_t speedDownSize = 0;
  int64_t lastSecondDownSize = 0;
  int64_t lastCheckTime = 0;
  std::unordered_set<UrlInfo, UrlInfoHash> RecoverSet_;
  bool IsInRecover_ = false;
  bool IsInDownload_ = false;
  float Speed_ = 0;
  std::atomic<int> _isPause{0};
  Clock clock_;
};

}  // namespace Vorkelgame
