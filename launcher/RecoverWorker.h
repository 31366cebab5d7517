#pragma once
// Scans a queue's temporary folder for files finished in an earlier run: each record whose file
// is complete (and, with an MD5, has that digest) is posted as RecoverStep, then RecoverEnd.
// Files are renamed into their final name only once complete, so a file cut off mid-download
// is never found.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "launcher/DownloadWorker.h"
#include "launcher/UrlInfo.h"

namespace Vorkelgame {

class RecoverWorker {
 public:
  RecoverWorker() = default;
  ~RecoverWorker();  // stops and joins the thread
  RecoverWorker(const RecoverWorker&) = delete;
  RecoverWorker& operator=(const RecoverWorker&) = delete;

  // Starts the scan of `urlList` on a new lowest-priority thread; false (logged) when the thread
  // cannot be started.
  bool Start(std::shared_ptr<const WorkerContext> context, std::vector<UrlInfo> urlList);
  void Stop();
  bool IsRun() const { return _isRun.load() > 0; }
  bool HasExited() const { return exited_.load(); }
  void Join();

 private:
  void Loop(std::shared_ptr<const WorkerContext> context);

  std::thread thread;
  std::atomic<int> _isRun{0};
  std::atomic<bool> exited_{true};
  std::vector<UrlInfo> checkUrlList;
  size_t processIndex = 0;
};

}  // namespace Vorkelgame
