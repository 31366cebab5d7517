/*
 * Checks a list of files on one background thread and reports to the queue by messages stamped
 * with the context's session. Start, Stop and Join steer it through an atomic run flag, while the
 * list and index have no lock and may change only when no thread runs.
 */
#include "launcher/RecoverWorker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "foundation/Logman.h"
#include "launcher/DownloadQueue.h"

namespace fs = std::filesystem;

namespace Vorkelgame {

RecoverWorker::~RecoverWorker() { Join(); }

bool RecoverWorker::Start(std::shared_ptr<const WorkerContext> context, std::vector<UrlInfo> urlList) {
  // Waits for an earlier scan to finish, without stopping it, before its list is replaced.
  if (thread.joinable()) thread.join();
  checkUrlList = std::move(urlList);
  processIndex = 0;
  // Set before the thread starts, or Loop could see 0 and leave at once.
  _isRun.store(1);
  exited_.store(false);
  try {
    thread = std::thread([this, context = std::move(context)] { Loop(context); });
  } catch (const std::exception& e) {
    _isRun.store(0);
    exited_.store(true);
    Logman::LogError(std::string("[DynDownload] RecoverError ") + e.what());
    return false;
  }
  return true;
}

void RecoverWorker::Stop() {
  int v = _isRun.load();
  // The exchange loop never takes the flag below 0, even if Loop clears it meanwhile.
  while (v > 0 && !_isRun.compare_exchange_weak(v, v - 1)) {
  }
}

void RecoverWorker::Join() {
  Stop();
  if (thread.joinable()) thread.join();
}

void RecoverWorker::Loop(std::shared_ptr<const WorkerContext> context) {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
  const WorkerContext& c = *context;
  auto post = [&c](WorkerMsg msg) {
    msg.session = c.session;
    c.queue->PushMessage(std::move(msg));
  };
  while (IsRun()) {
    if (processIndex >= checkUrlList.size()) {
      // Posted only after the whole list: a stopped scan sends no RecoverEnd.
      post(WorkerMsg::RecoverEnd());
      _isRun.store(0);
      break;
    }
    const UrlInfo& url = checkUrlList[processIndex++];
    const std::string filePath = c.FilePath(url);
    std::error_code ec;
    bool found = false;
    if (url.Md5.empty()) {
      found = fs::is_regular_file(filePath, ec);
    } else if (fs::is_regular_file(filePath, ec)) {
      int64_t length = 0;
      std::string detail;
      found = DownloadWorker::CheckMd5(filePath, url.Md5, length, detail, url.Path);
    }
    if (found) post(WorkerMsg::RecoverStep(url));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  exited_.store(true);
}

}  // namespace Vorkelgame
