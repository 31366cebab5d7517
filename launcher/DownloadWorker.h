#pragma once
// One download thread of a queue: takes records from the queue's URL queue, fetches each from
// the hosts in turn into the queue's temporary folder and posts the outcome to the mailbox.
// The thread runs at the lowest priority and touches only its own fields, its files and the
// shared lock-free queues; Start and Stop are called on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <concurrentqueue.h>

#include "launcher/UrlInfo.h"
#include "launcher/WorkerMsg.h"

namespace Vorkelgame {

class DownloadQueue;

enum class WorkerState { None = 0, TakePath = 1, CreateRequest = 2, WaitRequest = 3, ReadStream = 4, End = 5 };

using UrlQueue = moodycamel::ConcurrentQueue<UrlInfo>;
// Path -> file name in the temporary folder.
using TempNameMap = std::unordered_map<std::string, std::string>;

// What the threads of one queue session share; fixed while they run.
struct WorkerContext {
  DownloadQueue* queue = nullptr;  // outlives every thread it starts (its destructor joins them)
  std::vector<std::string> hosts;  // each ending in "/"
  std::string tempPath;
  std::shared_ptr<UrlQueue> urlQueue;
  std::shared_ptr<const TempNameMap> names;
  uint32_t session = 0;
  bool logEnabled = false;
  int index = 0;  // worker number, names its partial files

  // The record's file in the temporary folder.
  std::string FilePath(const UrlInfo& url) const;
};

class DownloadWorker {
 public:
  static constexpr int MaxTryCount = 3;  // sweeps over the host list
  static constexpr size_t ReadBufferSize = 12288;

  DownloadWorker();
  ~DownloadWorker();  // stops and joins the thread
  DownloadWorker(const DownloadWorker&) = delete;
  DownloadWorker& operator=(const DownloadWorker&) = delete;

  // Sets running and state None and starts a new thread (after joining a finished one); false
  // when the thread cannot be started.
  bool Start(std::shared_ptr<const WorkerContext> context);
  // Asks the thread to stop (atomic decrement of the running flag).
  void Stop();
  bool IsRun() const { return _isRun.load() > 0; }
  // The thread has left its loop (or never ran).
  bool HasExited() const { return exited_.load(); }
  WorkerState state() const { return state_.load(); }
  // Stops the thread and waits for it.
  void Join();

  // Whether the file at `filePath` has the digest `md5`; yields its length, and a detail text
  // on a mismatch. Also used by the recovery scan.
  static bool CheckMd5(const std::string& filePath, const std::string& md5, int64_t& length, std::string& detail,
                       const std::string& path);

 private:
  class Transfer;
  enum class Outcome { Completed, Paused, Stopped, RequestFailed, FileFailed, ReadFailed };

  void Loop(std::shared_ptr<const WorkerContext> context);
  void TakePath(const WorkerContext& c);
  void CreateRequest(const WorkerContext& c);
  void Retry(const WorkerContext& c, const std::string& text);
  Outcome Fetch(const WorkerContext& c, const std::string& url, const std::string& partPath, std::string& error);
  void Post(const WorkerContext& c, WorkerMsg msg);
  // Sleeps up to ms milliseconds, waking early when asked to stop.
  void Nap(int ms) const;
  void SetState(WorkerState s) { state_.store(s); }

  std::thread thread;
  std::atomic<int> _isRun{0};
  std::atomic<bool> exited_{true};
  std::atomic<WorkerState> state_{WorkerState::None};
  int curTryCount = 0;
  size_t hostIndex = 0;
  UrlInfo curUrlInfo;
  int64_t waitTime = 0;
  void* easy_ = nullptr;   // CURL*, reused by every request of this worker
  void* multi_ = nullptr;  // CURLM*
};

}  // namespace Vorkelgame
