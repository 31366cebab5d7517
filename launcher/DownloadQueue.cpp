/*
 * Hands a list of records to worker threads and gathers their results on the main thread. Init
 * sets the list and its file names, StartRecover may then mark records already on disk, and Start
 * queues the rest and launches the workers. They answer through the mailbox, which Update drains
 * into Handle, where the counters change and the callbacks run. When every running worker has
 * reported its end, OnWorkersEnded starts the retry pass or closes the download. Threads no longer
 * needed are parked and joined later, so the main thread does not wait for them.
 */
#include "launcher/DownloadQueue.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unordered_map>

#include "foundation/Logman.h"

namespace fs = std::filesystem;

namespace Vorkelgame {
namespace {

int64_t SteadyTicks() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

constexpr int64_t kTicksPerSecond = 10'000'000;

// File names of the list's records: the hash text, with "_k" for a later path of equal hash.
std::shared_ptr<const TempNameMap> NameFiles(const std::vector<UrlInfo>& list) {
  // Two different paths that both hash to 42 become "42" and "42_1". A path listed twice keeps its
  // first name and does not advance the counter.
  auto names = std::make_shared<TempNameMap>();
  std::unordered_map<std::string, int> taken;  // hash text -> paths named after it
  for (const UrlInfo& u : list) {
    if (names->count(u.Path)) continue;
    const std::string text = std::to_string(UrlInfo::PathHash(u.Path));
    int& n = taken[text];
    (*names)[u.Path] = n == 0 ? text : text + "_" + std::to_string(n);
    ++n;
  }
  return names;
}

}  // namespace

DownloadQueue::DownloadQueue(std::string name, std::vector<std::string> hosts, int maxWorker, std::string tempPath)
    : Name_(std::move(name)), maxWorker(maxWorker), _tempPath(std::move(tempPath)), _hosts(std::move(hosts)) {
  if (_hosts.empty()) Logman::LogError("[DynDownload] Hosts Is Empty");
  Logman::Log("[DynDownload] NewQueue " + Name_ + " " + _tempPath);
  // Paths are relative, so each host gets a closing slash if it lacks one: "a/b" becomes "a/b/".
  for (std::string& h : _hosts)
    if (h.empty() || h.back() != '/') h += "/";
  clock_ = &SteadyTicks;
}

DownloadQueue::~DownloadQueue() {
  // All threads are told to stop before the first join, so they wind down side by side and the
  // wait is not the sum of their delays.
  for (auto& w : allWorkers) w->Stop();
  for (auto& w : retired_) w->Stop();
  if (recoverWorker) recoverWorker->Stop();
  for (auto& r : retiredRecover_) r->Stop();
  allWorkers.clear();  // each destructor joins its thread
  retired_.clear();
  recoverWorker.reset();
  retiredRecover_.clear();
}

// RecoverSet_ is left alone, so records recovered earlier still count in a later Start. Running
// workers keep the names from their own context.
void DownloadQueue::Init(std::vector<UrlInfo> urlList) {
  Logman::Log("[DynDownload] Init " + Name_);
  initUrlList = std::move(urlList);
  names_ = NameFiles(initUrlList);
  SuccNumber_ = 0;
  MaxNumber_ = static_cast<int>(initUrlList.size());
  SuccessList_.clear();
}

// The URL queue and names are shared pointers, so a worker that is still stopping keeps its own
// after Start or Clear replaces them. The session number is what lets Handle tell its messages
// from current ones.
std::shared_ptr<WorkerContext> DownloadQueue::NewContext(int index) const {
  auto c = std::make_shared<WorkerContext>();
  c->queue = const_cast<DownloadQueue*>(this);
  c->hosts = _hosts;
  c->tempPath = _tempPath;
  c->urlQueue = _urlQueue;
  c->names = names_ ? names_ : std::make_shared<const TempNameMap>();
  c->session = session_;
  c->logEnabled = Logman::LogEnable;
  c->index = index;
  return c;
}

// Calling this during a download restarts it: the old workers are retired and unrecovered records
// are queued afresh. It refuses while a recovery runs, since RecoverSet_ is still being filled.
StartResult DownloadQueue::Start() {
  if (IsInRecover_) return StartResult::Error;
  Logman::Log("[DynDownload] Start " + Name_);
  allDownSize = 0;
  MaxNumber_ = static_cast<int>(initUrlList.size());
  // The records of this list that a recovery found (a recovery over another list counts none).
  SuccNumber_ = 0;
  for (const UrlInfo& u : initUrlList) SuccNumber_ += RecoverSet_.count(u) ? 1 : 0;
  failList.clear();
  std::error_code ec;
  fs::create_directories(_tempPath, ec);
  if (ec || !fs::is_directory(_tempPath, ec)) {
    Logman::LogError("[DynDownload] Start " + Name_ + " cannot create " + _tempPath + ": " + ec.message());
    return StartResult::Error;
  }
  // A new session: workers of an earlier one stop, and their messages no longer count.
  RetireWorkers();
  ++session_;
  // Partial files of a download that was cut off; they are never complete.
  for (fs::directory_iterator it(_tempPath, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".part") {
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
  _urlQueue = std::make_shared<UrlQueue>();
  int queued = 0;
  for (const UrlInfo& u : initUrlList) {
    if (RecoverSet_.count(u)) continue;
    _urlQueue->enqueue(u);
    ++queued;
  }
  Logman::Log("[DynDownload] Start :" + std::to_string(queued));
  workerEndCount = 0;
  isFirstStart = true;
  for (int i = 0; i < maxWorker; ++i) {
    auto w = std::make_unique<DownloadWorker>();
    if (w->Start(NewContext(i))) allWorkers.push_back(std::move(w));
  }
  // Workers may already have posted their End by now, but the mailbox is read on this same thread,
  // in Update, so the count is set before any of them is handled.
  runningWorkers_ = static_cast<int>(allWorkers.size());
  if (allWorkers.empty()) return StartResult::Error;
  IsInDownload_ = true;
  return runningWorkers_ < maxWorker ? StartResult::PartialStart : StartResult::Success;
}

bool DownloadQueue::StartRecover() {
  if (IsInDownload_ || IsInRecover_) return false;
  SuccNumber_ = 0;
  MaxNumber_ = static_cast<int>(initUrlList.size());
  RecoverSet_.clear();
  // The previous scanner is parked instead of destroyed, because its destructor would join the
  // thread here.
  if (recoverWorker) retiredRecover_.push_back(std::move(recoverWorker));
  recoverWorker = std::make_unique<RecoverWorker>();
  if (recoverWorker->Start(NewContext(0), initUrlList)) IsInRecover_ = true;
  return false;
}

void DownloadQueue::Pause() {
  // The test keeps the counter at 0 or 1, so repeated calls to Pause need just one CancelPause.
  if (IsInDownload_ && _isPause.load() == 0) _isPause.fetch_add(1);
}

void DownloadQueue::CancelPause() {
  if (IsInDownload_ && _isPause.load() != 0) _isPause.fetch_sub(1);
}

// Stop only asks a thread to leave. The worker objects stay in retired_ until ReapRetired sees
// that the thread has exited and the join is short.
void DownloadQueue::RetireWorkers() {
  for (auto& w : allWorkers) {
    w->Stop();
    retired_.push_back(std::move(w));
  }
  allWorkers.clear();
  runningWorkers_ = 0;
}

void DownloadQueue::ReapRetired() {
  for (auto it = retired_.begin(); it != retired_.end();) {
    if ((*it)->HasExited()) it = retired_.erase(it);  // joins a thread that has left its loop
    else ++it;
  }
  for (auto it = retiredRecover_.begin(); it != retiredRecover_.end();) {
    if ((*it)->HasExited()) it = retiredRecover_.erase(it);
    else ++it;
  }
}

void DownloadQueue::Clear() {
  Logman::Log("[DynDownload] Queue Clear " + Name_);
  RetireWorkers();
  if (recoverWorker) {
    recoverWorker->Stop();
    retiredRecover_.push_back(std::move(recoverWorker));
  }
  _urlQueue.reset();
  failList.clear();
  SuccessList_.clear();
  initUrlList.clear();
  names_.reset();
  OnUrlFunc = nullptr;
  OnQueueEnd = nullptr;
  // Empties the mailbox. A thread still stopping can post after this, but its message carries the
  // old session number and Handle ignores it once session_ has moved on.
  WorkerMsg dropped;
  while (mailMsgs.try_dequeue(dropped)) {
  }
  IsInDownload_ = false;
  IsInRecover_ = false;
  workerEndCount = 0;
  SuccNumber_ = 0;
  MaxNumber_ = 0;
  RecoverSet_.clear();
  isFirstStart = true;
  _isPause.store(0);
  ++session_;
}

void DownloadQueue::PushMessage(WorkerMsg msg) { mailMsgs.enqueue(std::move(msg)); }

float DownloadQueue::Progress() const {
  return MaxNumber_ == 0 ? 0.0f : static_cast<float>(SuccNumber_) / static_cast<float>(MaxNumber_);
}

// A path outside the current list, or any path after Clear, gets the plain hash text without a
// suffix.
std::string DownloadQueue::TempFileName(const UrlInfo& url) const {
  if (names_) {
    auto it = names_->find(url.Path);
    if (it != names_->end()) return it->second;
  }
  return std::to_string(UrlInfo::PathHash(url.Path));
}

std::string DownloadQueue::TempFilePath(const UrlInfo& url) const { return _tempPath + "/" + TempFileName(url); }

std::vector<WorkerState> DownloadQueue::WorkerStates() const {
  std::vector<WorkerState> out;
  for (const auto& w : allWorkers) out.push_back(w->state());
  return out;
}

void DownloadQueue::Update() {
  ReapRetired();
  const int64_t now = clock_();
  // The bytes since the last check are taken as one second's worth: 2,048,000 bytes give 2000. The
  // check needs more than a second to have passed, so the figure holds between checks.
  if (now - lastCheckTime > kTicksPerSecond) {
    Speed_ = static_cast<float>(speedDownSize - lastSecondDownSize) / 1024.0f;
    lastSecondDownSize = speedDownSize;
    lastCheckTime = now;
  }
  // size_approx is an estimate, so a dequeue can fail although it reported messages. Such a miss
  // sleeps 1 ms and uses up an attempt, which bounds the time spent in one frame.
  for (int attempt = 0; attempt < MaxMessagesPerFrame && mailMsgs.size_approx() > 0; ++attempt) {
    WorkerMsg msg;
    if (mailMsgs.try_dequeue(msg)) Handle(msg);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void DownloadQueue::Handle(WorkerMsg& msg) {
  if (!IsInDownload_ && !IsInRecover_) Logman::LogError("[DynDownload] ErrorMessage!!!!!!!!!!");
  Logman::Log(std::string("[DynDownload] ") + WorkerMsg::TypeName(msg.typ));
  if (!msg.url.Path.empty()) Logman::Log(msg.url.Path);
  if (!msg.errorString.empty()) Logman::Log("[DynDownload] " + msg.errorString);
  if (msg.session != session_) return;  // from a thread of an earlier session

  switch (msg.typ) {
    case WorkerMsg::Type::FileSuccess: {
      allDownSize += msg.fileSize;
      // Start has already counted the recovered records, so counting one again would push Progress
      // above 1.
      if (!RecoverSet_.count(msg.url)) ++SuccNumber_;
      SuccessList_.push_back(msg.url);
      if (msg.isUpdateSize) speedDownSize += msg.fileSize;
      // The callback is copied before the call because it may call Clear, which empties OnUrlFunc
      // while it is still running.
      if (auto cb = OnUrlFunc) cb(*this, true, msg.url, nullptr);
      break;
    }
    case WorkerMsg::Type::FileError: {
      failList.push_back(FailUrlInfo{msg.url, msg.errorString});
      if (auto cb = OnUrlFunc) cb(*this, false, msg.url, &msg.errorString);
      break;
    }
    case WorkerMsg::Type::UpdateSize:
      speedDownSize += msg.fileSize;
      break;
    case WorkerMsg::Type::End:
      if (allWorkers.empty()) break;
      // A pass is over when each worker that started has reported: with three of four running, the
      // third End closes it.
      if (++workerEndCount >= runningWorkers_) OnWorkersEnded();
      break;
    case WorkerMsg::Type::RecoverEnd: {
      SuccNumber_ = static_cast<int>(RecoverSet_.size());
      IsInRecover_ = false;
      if (recoverWorker) retiredRecover_.push_back(std::move(recoverWorker));
      if (auto cb = OnRecoverEnd) cb(*this);
      break;
    }
    case WorkerMsg::Type::RecoverStep:
      // The set ignores a record reported twice, and the success count is taken from its size, so
      // a repeat does not raise it.
      RecoverSet_.insert(msg.url);
      SuccessList_.push_back(msg.url);
      SuccNumber_ = static_cast<int>(RecoverSet_.size());
      break;
    case WorkerMsg::Type::OnlyLog:
      Logman::Log("[DynDownload] Log " + msg.errorString);
      break;
  }
}

// IsInDownload_ is cleared before the callback, so the callback can start a recovery or another
// download on this queue.
void DownloadQueue::OnWorkersEnded() {
  if (isFirstStart && !failList.empty() && RetryPass()) return;
  IsInDownload_ = false;
  if (auto cb = OnQueueEnd) cb(Name_, failList.empty());
}

// Runs within the same session and reuses the worker objects. The flag is cleared first, so the
// next end of the workers cannot lead here again.
bool DownloadQueue::RetryPass() {
  isFirstStart = false;
  if (failList.empty() || !_urlQueue) return false;
  workerEndCount = 0;
  // The records are queued before any worker starts; a worker that found the queue empty could end
  // at once.
  for (const FailUrlInfo& f : failList) _urlQueue->enqueue(f.urlInfo);
  int started = 0;
  for (size_t i = 0; i < allWorkers.size(); ++i)
    if (allWorkers[i]->Start(NewContext(static_cast<int>(i)))) ++started;
  runningWorkers_ = started;
  return started > 0;
}

}  // namespace Vorkelgame
