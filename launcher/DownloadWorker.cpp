#include "launcher/DownloadWorker.h"

#include <curl/curl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "foundation/PathHelper.h"
#include "launcher/DownloadQueue.h"
#include "net/EncryptUtil.h"

namespace fs = std::filesystem;

namespace Vorkelgame {
namespace {

using SteadyClock = std::chrono::steady_clock;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetLowestPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19); }

// Escapes what may not stand in a URL as it is (spaces, controls, non-ASCII bytes, ...).
std::string EscapeUrl(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f || std::strchr("\"<>\\^`{|}", c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool RemoveFile(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    error = "cannot delete " + path + ": " + ec.message();
    return false;
  }
  return true;
}

int64_t MsSince(SteadyClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t).count();
}

}  // namespace

std::string WorkerContext::FilePath(const UrlInfo& url) const {
  if (names) {
    auto it = names->find(url.Path);
    if (it != names->end()) return tempPath + "/" + it->second;
  }
  return tempPath + "/" + std::to_string(UrlInfo::PathHash(url.Path));
}

// One request: the curl callbacks' shared state.
class DownloadWorker::Transfer {
 public:
  DownloadWorker* worker = nullptr;
  const WorkerContext* context = nullptr;
  std::string partPath;
  FILE* file = nullptr;
  bool responseStarted = false;  // a status line arrived
  bool bodyStarted = false;
  bool paused = false, stopped = false;
  bool fileOpenFailed = false, fileWriteFailed = false;
  std::string fileError;
  int64_t unreported = 0;
  SteadyClock::time_point start, window, lastActivity;

  ~Transfer() {
    if (file) std::fclose(file);
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t->responseStarted = true;
    t->lastActivity = SteadyClock::now();
    return n;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!t->worker->IsRun()) {
      t->stopped = true;
      return 0;
    }
    if (t->context->queue->IsPauseRequested()) {
      t->paused = true;
      return 0;
    }
    if (!t->file) {
      t->worker->SetState(WorkerState::ReadStream);
      t->file = std::fopen(t->partPath.c_str(), "wb");
      if (!t->file) {
        t->fileOpenFailed = true;
        t->fileError = "cannot open " + t->partPath + ": " + std::strerror(errno);
        return 0;
      }
      std::setvbuf(t->file, nullptr, _IONBF, 0);  // every chunk reaches the file at once
      t->bodyStarted = true;
      t->window = SteadyClock::now();
    }
    if (n > 0 && std::fwrite(data, 1, n, t->file) != n) {
      t->fileWriteFailed = true;
      t->fileError = "cannot write " + t->partPath + ": " + std::strerror(errno);
      return 0;
    }
    t->unreported += static_cast<int64_t>(n);
    const auto now = SteadyClock::now();
    t->lastActivity = now;
    if (now - t->window > std::chrono::milliseconds(800)) {
      t->worker->Post(*t->context, WorkerMsg::UpdateSize(t->unreported));
      t->unreported = 0;
      t->window = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return n;
  }

  // Closes the file (creating it for an empty body); false with fileError on failure.
  bool Finish() {
    if (!file) {
      file = std::fopen(partPath.c_str(), "wb");
      if (!file) {
        fileError = "cannot open " + partPath + ": " + std::strerror(errno);
        return false;
      }
    }
    const bool ok = std::fflush(file) == 0;
    const int err = errno;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!ok || !closed) {
      fileError = "cannot write " + partPath + ": " + std::strerror(err);
      return false;
    }
    return true;
  }
};

DownloadWorker::DownloadWorker() {
  GlobalInit();
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
}

DownloadWorker::~DownloadWorker() {
  Join();
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool DownloadWorker::Start(std::shared_ptr<const WorkerContext> context) {
  if (thread.joinable()) thread.join();  // a finished pass: its thread posted End and is leaving
  if (!easy_ || !multi_) return false;
  _isRun.store(1);
  state_.store(WorkerState::None);
  exited_.store(false);
  try {
    thread = std::thread([this, context = std::move(context)] { Loop(context); });
  } catch (const std::system_error&) {
    _isRun.store(0);
    exited_.store(true);
    return false;
  }
  return true;
}

void DownloadWorker::Stop() {
  int v = _isRun.load();
  while (v > 0 && !_isRun.compare_exchange_weak(v, v - 1)) {
  }
}

void DownloadWorker::Join() {
  Stop();
  if (thread.joinable()) thread.join();
}

void DownloadWorker::Nap(int ms) const {
  const auto until = SteadyClock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto now = SteadyClock::now();
    if (now >= until || !IsRun()) return;
    std::this_thread::sleep_for(std::min<SteadyClock::duration>(until - now, std::chrono::milliseconds(10)));
  }
}

void DownloadWorker::Post(const WorkerContext& c, WorkerMsg msg) {
  msg.session = c.session;
  c.queue->PushMessage(std::move(msg));
}

void DownloadWorker::Loop(std::shared_ptr<const WorkerContext> context) {
  SetLowestPriority();
  const WorkerContext& c = *context;
  curTryCount = 0;
  hostIndex = 0;
  while (IsRun()) {
    try {
      switch (state_.load()) {
        case WorkerState::None:
          SetState(c.urlQueue->size_approx() == 0 ? WorkerState::End : WorkerState::TakePath);
          break;
        case WorkerState::TakePath:
          TakePath(c);
          break;
        case WorkerState::CreateRequest:
        case WorkerState::WaitRequest:
        case WorkerState::ReadStream:
          CreateRequest(c);
          break;
        case WorkerState::End:
          // Stopped before End is posted: the queue may restart this worker once it sees End.
          _isRun.store(0);
          Post(c, WorkerMsg::End());
          break;
      }
    } catch (const std::exception& e) {
      Retry(c, e.what());
    }
  }
  exited_.store(true);
}

void DownloadWorker::TakePath(const WorkerContext& c) {
  curTryCount = 0;
  hostIndex = 0;
  if (c.queue->IsPauseRequested()) {
    Nap(50);
    return;
  }
  UrlInfo url;
  if (!c.urlQueue->try_dequeue(url)) {
    if (c.urlQueue->size_approx() == 0) SetState(WorkerState::End);
    else Nap(1);
    return;
  }
  curUrlInfo = std::move(url);
  const std::string filePath = c.FilePath(curUrlInfo);
  std::error_code ec;
  const bool exists = fs::is_regular_file(filePath, ec);
  if (exists && !curUrlInfo.Md5.empty()) {
    int64_t length = 0;
    std::string detail;
    if (CheckMd5(filePath, curUrlInfo.Md5, length, detail, curUrlInfo.Path)) {
      Post(c, WorkerMsg::Success(curUrlInfo, length, true));
      return;
    }
  }
  std::string error;
  if ((exists && !RemoveFile(filePath, error)) || !RemoveFile(filePath + "." + std::to_string(c.index) + ".part", error)) {
    Post(c, WorkerMsg::Error(curUrlInfo, error));
    Nap(1);
    return;
  }
  SetState(WorkerState::CreateRequest);
}

void DownloadWorker::CreateRequest(const WorkerContext& c) {
  if (c.queue->IsPauseRequested()) {
    SetState(WorkerState::CreateRequest);
    Nap(50);
    return;
  }
  if (c.hosts.empty()) {
    Post(c, WorkerMsg::Error(curUrlInfo, "[DynDownload] Hosts Is Empty"));
    SetState(WorkerState::TakePath);
    return;
  }
  const std::string filePath = c.FilePath(curUrlInfo);
  const std::string partPath = filePath + "." + std::to_string(c.index) + ".part";
  const std::string url = EscapeUrl(PathHelper::Combine(c.hosts[hostIndex], curUrlInfo.Path));
  waitTime = 0;
  std::string error;
  switch (Fetch(c, url, partPath, error)) {
    case Outcome::Paused: {
      std::string ignored;
      RemoveFile(partPath, ignored);
      SetState(WorkerState::CreateRequest);
      return;
    }
    case Outcome::Stopped: {
      std::string ignored;
      RemoveFile(partPath, ignored);
      return;
    }
    case Outcome::RequestFailed:
      Nap(500);
      if (c.logEnabled) Post(c, WorkerMsg::Log("WaitError " + error));
      Retry(c, error);
      return;
    case Outcome::FileFailed:
      Retry(c, error);
      return;
    case Outcome::ReadFailed: {
      std::string deleteError;
      if (!RemoveFile(partPath, deleteError)) {
        Post(c, WorkerMsg::Error(curUrlInfo, deleteError));
        SetState(WorkerState::TakePath);
        return;
      }
      if (c.logEnabled) Post(c, WorkerMsg::Log("ReadStreamError GotoReTry " + error));
      Retry(c, error);
      return;
    }
    case Outcome::Completed:
      break;
  }
  int64_t length = 0;
  std::string detail;
  if (!curUrlInfo.Md5.empty() && !CheckMd5(partPath, curUrlInfo.Md5, length, detail, curUrlInfo.Path)) {
    std::string ignored;
    RemoveFile(partPath, ignored);
    Post(c, WorkerMsg::Error(curUrlInfo, "md5 checkError " + (detail.empty() ? curUrlInfo.Path : detail)));
  } else {
    std::error_code ec;
    if (curUrlInfo.Md5.empty()) length = static_cast<int64_t>(fs::file_size(partPath, ec));
    if (!ec) fs::rename(partPath, filePath, ec);
    if (ec) {
      std::string ignored;
      RemoveFile(partPath, ignored);
      Post(c, WorkerMsg::Error(curUrlInfo, "cannot store " + filePath + ": " + ec.message()));
    } else {
      Post(c, WorkerMsg::Success(curUrlInfo, length, false));
    }
  }
  SetState(c.urlQueue->size_approx() == 0 ? WorkerState::End : WorkerState::TakePath);
}

void DownloadWorker::Retry(const WorkerContext& c, const std::string& text) {
  if (!c.hosts.empty() && hostIndex + 1 < c.hosts.size()) {
    ++hostIndex;
    SetState(WorkerState::CreateRequest);
  } else {
    ++curTryCount;
    hostIndex = 0;
    if (curTryCount >= MaxTryCount) {
      Post(c, WorkerMsg::Error(curUrlInfo, text));
      SetState(WorkerState::TakePath);
    } else {
      SetState(WorkerState::CreateRequest);
    }
  }
  Nap(10);
}

DownloadWorker::Outcome DownloadWorker::Fetch(const WorkerContext& c, const std::string& url,
                                              const std::string& partPath, std::string& error) {
  CURL* e = static_cast<CURL*>(easy_);
  CURLM* m = static_cast<CURLM*>(multi_);
  curl_easy_reset(e);
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Transfer t;
  t.worker = this;
  t.context = &c;
  t.partPath = partPath;
  t.start = t.lastActivity = SteadyClock::now();

  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(DownloadQueue::TimeOut));
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(ReadBufferSize));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);

  SetState(WorkerState::WaitRequest);
  enum class Abort { None, Paused, Stopped, ResponseTimeout, ReadTimeout } abort = Abort::None;
  CURLcode result = CURLE_OK;
  bool done = false;
  if (curl_multi_add_handle(m, e) != CURLM_OK) {
    error = "cannot begin the request for " + url;
    return Outcome::RequestFailed;
  }
  while (!done) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        done = true;
        result = msg->data.result;
      }
    }
    if (done) break;
    if (!IsRun()) abort = Abort::Stopped;
    else if (c.queue->IsPauseRequested()) abort = Abort::Paused;
    else if (!t.responseStarted && MsSince(t.start) > DownloadQueue::TimeOut) abort = Abort::ResponseTimeout;
    else if (t.responseStarted && MsSince(t.lastActivity) > DownloadQueue::ReadWriteTimeout) abort = Abort::ReadTimeout;
    if (abort != Abort::None) break;
    curl_multi_poll(m, nullptr, 0, 10, nullptr);
  }
  curl_multi_remove_handle(m, e);

  if (t.paused || abort == Abort::Paused) return Outcome::Paused;
  if (t.stopped || abort == Abort::Stopped) return Outcome::Stopped;
  if (t.fileOpenFailed) {
    error = t.fileError;
    return Outcome::FileFailed;
  }
  if (t.fileWriteFailed) {
    error = t.fileError;
    return Outcome::ReadFailed;
  }
  if (abort == Abort::ResponseTimeout) {
    error = "The operation has timed out.";
    return Outcome::RequestFailed;
  }
  if (abort == Abort::ReadTimeout) {
    error = "The operation has timed out.";
    return t.bodyStarted ? Outcome::ReadFailed : Outcome::RequestFailed;
  }
  if (result != CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_HTTP_RETURNED_ERROR) {
      error = "The remote server returned an error: (" + std::to_string(status) + ").";
    } else {
      error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
    }
    return t.bodyStarted ? Outcome::ReadFailed : Outcome::RequestFailed;
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    error = "The remote server returned an error: (" + std::to_string(status) + ").";
    return t.bodyStarted ? Outcome::ReadFailed : Outcome::RequestFailed;
  }
  if (!t.Finish()) {
    error = t.fileError;
    return Outcome::ReadFailed;
  }
  if (t.unreported > 0) Post(c, WorkerMsg::UpdateSize(t.unreported));
  return Outcome::Completed;
}

bool DownloadWorker::CheckMd5(const std::string& filePath, const std::string& md5, int64_t& length,
                              std::string& detail, const std::string& path) {
  try {
    const std::optional<std::string> digest = EncryptUtil::CalculateMD5(filePath);
    if (!digest) throw std::runtime_error("Could not find file " + filePath);
    length = static_cast<int64_t>(fs::file_size(filePath));
    if (*digest == md5) return true;
    detail = "fileMd5:" + *digest + " UrlInfo Md5:" + md5 + " Path:" + path + " hashCode:" + filePath;
    return false;
  } catch (const std::exception& e) {
    length = 0;
    detail = std::string("Md5 Exception:") + e.what();
    return false;
  }
}

}  // namespace Vorkelgame
