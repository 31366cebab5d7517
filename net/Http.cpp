/*
 * Runs blocking GET and POST requests through curl and delivers the body as text or as a file.
 * Get, Post and Download each build a Sink and call Request, which drives the transfer and leaves
 * status_, statusCode_ and message_ behind; curl's callbacks share a Transfer record with its
 * loop. Request returns false when no good response came, but throws for cancellation, an unusable
 * address or a body that breaks off. Only the calling method sets Successful, after its own last
 * step. Handles and memory_ are reused, so one object runs one request at a time.
 */
#include "net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <signal.h>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/storage/Application.h"
#include "foundation/DurableFile.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

// Defaults in milliseconds for all clients: 3 seconds for a response to begin, 5 minutes without
// activity after that. Request reads them once at its start, so a change applies to the next
// request.
std::atomic<int> Http::TimeOut{3000};
std::atomic<int> Http::ReadWriteTimeout{300000};

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The client's log lines go to the engine log on the main thread, without waiting.
void PostInfo(std::string_view format, const LogArgs& args) {
  // The line is formatted here, on the calling thread, because format and args are references that
  // may be gone when the main thread runs the lambda.
  engine::Dispatcher::Main().Post([line = FormatOrText(format, args)] { engine::Debug::Log(line); });
}
void PostError(std::string_view format, const LogArgs& args) {
  engine::Dispatcher::Main().Post([line = FormatOrText(format, args)] { engine::Debug::LogError(line); });
}

std::string DataPath() {
  std::string p = engine::Application::persistentDataPath();
  if (p.empty()) p = "/data/data/" + engine::Application::identifier() + "/files";
  return p;
}

// 32-bit FNV-1a of the save path, as a signed value: stable across runs.
int32_t PathHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

std::atomic<uint64_t> gTempSequence{0};

// A name no other download of this process (or another one) uses at the same time.
std::string UniqueSuffix() {
  // Gives for example ".1234-7": the process id separates processes, the counter separates calls
  // within one. TempFileOwner parses this form, so change both together.
  return "." + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++gTempSequence);
}

// The process that wrote a temporary download file "<hash>.<pid>-<n>", or 0 when the name is not
// one of ours.
long TempFileOwner(const std::string& name) {
  // For "-12345.1234-7" the dot is at 6 and the next dash at 11, so the owner is 1234. The leading
  // "-" is allowed because PathHash is signed, and the dash is searched only after the dot. At
  // most nine digits are accepted for the id, which keeps std::stol in range.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return 0;
  size_t i = name[0] == '-' ? 1 : 0;
  if (i == dot) return 0;
  for (; i < dot; ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  const size_t dash = name.find('-', dot + 1);
  if (dash == std::string::npos || dash == dot + 1 || dash + 1 == name.size() || dash - dot > 10) return 0;
  for (size_t j = dot + 1; j < name.size(); ++j)
    if (j != dash && (name[j] < '0' || name[j] > '9')) return 0;
  return std::stol(name.substr(dot + 1, dash - dot - 1));
}

// Removes the temporary files that transfers killed with their process left behind. Runs before
// this process first uses the folder, so a file named after this process is a leftover of an earlier
// one with the same id; files of processes still running are theirs and stay.
void RemoveStaleTempFiles(const std::string& folder) {
  std::error_code ec;
  const long self = static_cast<long>(::getpid());
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const long owner = TempFileOwner(e.path().filename().string());
    // Zero must not get as far as kill, where it means the whole process group.
    if (owner <= 0) continue;
    // Signal 0 only tests whether the process exists. ESRCH means it is gone; any other error,
    // such as EPERM for another user's process, leaves the file alone.
    const bool gone = owner == self || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
    if (!gone) continue;
    std::error_code rm;
    if (fs::remove(e.path(), rm)) PostInfo("Removed the partial download {0}", MakeLogArgs(e.path().string()));
  }
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Renames without ever replacing an existing target.
bool RenameNoReplace(const std::string& from, const std::string& to, int& err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  if (err == EINVAL || err == ENOSYS) {  // file system without RENAME_NOREPLACE
    // link also fails when the target exists, so the fallback keeps the promise not to replace.
    // The file briefly has both names until the old one is removed.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    err = errno;
  }
  return false;
}

// With `flush`, a copy made across file systems is flushed before it takes the target's name.
bool MoveNoReplace(const std::string& from, const std::string& to, bool flush, std::string& error) {
  int err = 0;
  if (RenameNoReplace(from, to, err)) return true;
  if (err == EXDEV) {  // another file system: copy beside the target, then rename there
    // Staging in the target's own folder keeps the last rename within one file system, so the
    // target name appears only once the copy is complete.
    std::string staging = to + UniqueSuffix() + ".part";
    std::error_code ec;
    if (fs::copy_file(from, staging, ec) && (!flush || FlushFile(staging)) && RenameNoReplace(staging, to, err)) {
      // The target is already in place, so a failure to remove the source is ignored.
      fs::remove(from, ec);
      return true;
    }
    if (ec) err = ec.value();
    fs::remove(staging, ec);
  }
  error = std::strerror(err);
  return false;
}

std::string CurlText(CURLcode code, const char* errorBuffer) {
  if (errorBuffer && *errorBuffer) return errorBuffer;
  return curl_easy_strerror(code);
}

}  // namespace

// Receives the body of a successful response.
class Http::Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Begin() = 0;  // the first piece follows (or the body is empty)
  // Returning false stops the transfer; Error then holds the text for the message.
  virtual bool Write(const char* data, size_t size) = 0;
  virtual const std::string& Error() const = 0;
};

class Http::TextSink final : public Sink {
 public:
  explicit TextSink(std::string& store) : store_(store) {}
  bool Begin() override { return true; }
  bool Write(const char* data, size_t size) override {
    store_.append(data, size);
    return true;
  }
  const std::string& Error() const override { return error_; }

 private:
  std::string& store_;
  std::string error_;
};

// Begin creates the file, Write appends, Close ends the writing and Keep gives the name up after
// the move. Leaving scope before Keep, also by an exception, closes and deletes the file.
class Http::FileSink final : public Sink {
 public:
  FileSink(std::string path, const ByteCallback& callback) : path_(std::move(path)), callback_(callback) {}
  ~FileSink() override {
    if (fd_ >= 0) ::close(fd_);
    // created_ is false when the open failed, so a file that already had this name is not deleted.
    if (created_ && !kept_) ::unlink(path_.c_str());
  }
  bool Begin() override {
    // O_EXCL refuses a name already in use. As Begin runs only for a successful response, an error
    // answer creates no file.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      openFailed_ = true;
      error_ = std::strerror(errno);
      return false;
    }
    created_ = true;
    return true;
  }
  bool Write(const char* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      // write may take fewer bytes than asked, so the loop goes on from done; an interrupted call
      // is simply repeated.
      ssize_t n = ::write(fd_, data + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = std::strerror(errno);
        return false;
      }
      done += static_cast<size_t>(n);
    }
    // The callback gets the size of this piece, not a running total, and runs inside the transfer
    // on the requesting thread, so a slow one holds up the download.
    if (callback_) callback_(static_cast<int64_t>(size));
    return true;
  }
  const std::string& Error() const override { return error_; }
  // With `flush` the data goes to disk first (on the calling thread).
  bool Close(bool flush) {
    int fd = fd_;
    // Cleared before anything can fail, so the destructor does not close the same descriptor a
    // second time.
    fd_ = -1;
    if (fd < 0) return true;
    if (flush && !FlushDescriptor(fd)) {
      error_ = std::strerror(errno);
      ::close(fd);
      return false;
    }
    // Some file systems report a late write error only on close, so its result counts as well.
    if (::close(fd) != 0) {
      error_ = std::strerror(errno);
      return false;
    }
    return true;
  }
  bool openFailed() const { return openFailed_; }
  void Keep() { kept_ = true; }  // moved into place: the name is no longer ours

 private:
  std::string path_;
  // Held by reference: the callback passed to the constructor must outlive the sink.
  const ByteCallback& callback_;
  int fd_ = -1;
  bool created_ = false;
  bool kept_ = false;
  bool openFailed_ = false;
  std::string error_;
};

// Lives on the stack of Request while curl's callbacks point at it. stop records why OnBody
// refused data, since curl itself reports only a write error for each of these cases.
struct Http::Transfer {
  enum Stop { kNone, kErrorStatus, kSinkOpen, kSinkWrite };
  Http* http = nullptr;
  Sink* sink = nullptr;
  bool responseBegun = false;
  bool bodyStarted = false;
  Stop stop = kNone;
  std::string reason;  // reason phrase of the last status line
  // Start of the wait for a response; OnProgress moves it forward while the request body is still
  // being sent.
  Clock::time_point waitStart;
  Clock::time_point lastActivity;
  curl_off_t uploaded = 0;
};

std::string Http::TempPath() {
  std::string path = DataPath() + "/HttpDownTmp/";
  std::error_code ec;
  fs::create_directories(path, ec);
  static std::mutex lock;
  static std::set<std::string> cleaned;  // folders this process has cleaned (and so may use)
  // The lock is held through the clean-up, so no caller gets the folder before it is done. A later
  // clean-up would delete running downloads, because RemoveStaleTempFiles treats files with this
  // process's own id as leftovers.
  std::lock_guard guard(lock);
  if (cleaned.insert(path).second) RemoveStaleTempFiles(path);
  return path;
}

Http::Http() {
  GlobalInit();
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  memory_.reserve(BuffSize);
}

Http::~Http() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t Http::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  t.lastActivity = Clock::now();
  // Each redirect or interim answer brings its own status line, so the reason is cleared every
  // time and the last one counts.
  if (line.starts_with("HTTP/")) {
    t.responseBegun = true;
    // "HTTP/1.1 404 Not Found\r\n": the reason phrase follows the second space.
    t.reason.clear();
    size_t a = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. Without
    // a second space it stays empty.
    size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b != std::string_view::npos) {
      std::string_view r = line.substr(b + 1);
      while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.remove_suffix(1);
      t.reason.assign(r);
    }
  }
  return n;
}

size_t Http::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  t.lastActivity = Clock::now();
  if (!t.bodyStarted) {
    // The headers are complete once body data arrives, so the code is final. curl does not pass on
    // the bodies of redirects it follows.
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(t.http->easy_), CURLINFO_RESPONSE_CODE, &code);
    t.http->statusCode_ = static_cast<int>(code);
    if (!t.http->IsSuccess()) {  // the body of an error answer is not read
      t.stop = Transfer::kErrorStatus;
      // Returning fewer bytes than offered makes curl end the transfer; Request then finds the
      // cause in stop.
      return 0;
    }
    t.bodyStarted = true;
    if (!t.sink->Begin()) {
      t.stop = Transfer::kSinkOpen;
      return 0;
    }
  }
  for (size_t done = 0; done < n;) {
    // Cuts the data into pieces of at most BuffSize, which also limits the step that a download
    // callback sees.
    size_t piece = std::min(n - done, static_cast<size_t>(BuffSize));
    if (!t.sink->Write(data + done, piece)) {
      t.stop = Transfer::kSinkWrite;
      return 0;
    }
    done += piece;
  }
  return n;
}

int Http::OnProgress(void* user, int64_t, int64_t, int64_t, int64_t ulNow) {
  auto& t = *static_cast<Transfer*>(user);
  // A slow upload that keeps moving does not run into the response timeout. Calls with an
  // unchanged count leave the clocks alone.
  if (ulNow != t.uploaded) {  // the response is awaited from the end of the request body
    t.uploaded = ulNow;
    t.waitStart = t.lastActivity = Clock::now();
  }
  return 0;
}

bool Http::Request(const std::string& url, const char* method, const std::string& param,
                   const std::string& contentType, Sink& sink) {
  status_ = HTTPStates::None;
  statusCode_ = 0;
  message_.clear();

  CURL* e = static_cast<CURL*>(easy_);
  CURLM* m = static_cast<CURLM*>(multi_);
  // Drops the options of the previous request, among them pointers to a Transfer and an error
  // buffer that no longer exist.
  curl_easy_reset(e);
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Transfer t;
  t.http = this;
  t.sink = &sink;
  t.waitStart = t.lastActivity = Clock::now();
  // A positive requestTimeout_ replaces the shared value and also limits the whole transfer in the
  // loop below. The minimum of 1 matters because curl reads 0 as its own default connect timeout.
  const int timeOut = requestTimeout_ > 0 ? requestTimeout_ : std::max(1, TimeOut.load());
  const Clock::time_point started = Clock::now();
  const int readWriteTimeout = std::max(1, ReadWriteTimeout.load());

  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // The same limit applies to redirects, so a server cannot send the client on to a file: or ftp:
  // address.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 50L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);  // against the system certificate store
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which does not work well with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);  // the connection is not kept for reuse
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeOut));
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(BuffSize));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Http::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Http::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Http::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

  // An empty "Expect:" removes curl's own "Expect: 100-continue", which could make a larger POST
  // wait before sending its body.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  if (!contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  for (const auto& [name, value] : headers_) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
  if (std::strcmp(method, "POST") == 0) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes. curl does not copy the data, so param
    // has to stay unchanged until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(param.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, param.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }

  enum class Abort { kNone, kCancelled, kResponseTimeout, kReadTimeout } abort = Abort::kNone;
  CURLcode result = CURLE_OK;
  curl_multi_add_handle(m, e);
  // Each round moves data, collects the result, then checks cancellation and time limits before it
  // sleeps. A transfer that finished in this round therefore wins over a cancel or a timeout.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(m, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    bool done = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;
    if (Cancelled()) {
      abort = Abort::kCancelled;
      break;
    }
    const auto now = Clock::now();
    auto since = [&](Clock::time_point p) {
      return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - p).count());
    };
    int remaining;
    // This limit applies even while data keeps flowing, and is reported as a response timeout in
    // whichever phase it strikes.
    if (requestTimeout_ > 0 && since(started) >= requestTimeout_) {
      abort = Abort::kResponseTimeout;
      break;
    }
    // Until the first status line the wait counts from waitStart, afterwards from lastActivity. A
    // long download may thus run far beyond timeOut as long as the gaps between data stay below
    // readWriteTimeout.
    if (!t.responseBegun) {
      remaining = timeOut - since(t.waitStart);
      if (remaining <= 0) {
        abort = Abort::kResponseTimeout;
        break;
      }
    } else {
      remaining = readWriteTimeout - since(t.lastActivity);
      if (remaining <= 0) {
        abort = Abort::kReadTimeout;
        break;
      }
    }
    // The nearer limit decides the sleep, kept between 1 and 50 ms: with 20 ms left the poll waits
    // at most 20, with 3000 left at most 50.
    if (requestTimeout_ > 0) remaining = std::min(remaining, requestTimeout_ - since(started));
    // Short waits keep cancellation prompt.
    curl_multi_poll(m, nullptr, 0, std::clamp(remaining, 1, 50), nullptr);
  }
  // Detach first: curl still uses the header list, errorBuffer and t while the handle is attached.
  // The handle itself stays open for the query of the response code below.
  curl_multi_remove_handle(m, e);
  curl_slist_free_all(headers);

  if (abort == Abort::kCancelled) {
    message_ = kCancelledMessage;
    throw HttpCancelled(message_);
  }
  long code = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
  // A failure whose last code is a redirect, such as too many redirects, brought no usable answer
  // and counts as no response. 304 is left out because it is an answer in its own right.
  const bool redirectOnly = result != CURLE_OK && t.stop == Transfer::kNone && !t.bodyStarted &&
                            code >= 300 && code < 400 && code != 304;
  if (abort == Abort::kResponseTimeout || !t.responseBegun || code == 0 || redirectOnly) {
    // An address curl cannot use raises an exception, while other failures without a response,
    // such as a refused connection, return false below.
    if (abort == Abort::kNone && (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_URL_MALFORMAT)) {
      status_ = HTTPStates::GetResponseError;  // no response; never reported as "no error"
      message_ = CurlText(result, errorBuffer);
      throw HttpFailure(message_);
    }
    status_ = HTTPStates::GetResponseError;
    // OnBody may already have stored a code when the overall limit struck in the middle of a body.
    statusCode_ = 0;
    message_ = abort == Abort::kResponseTimeout ? kTimedOutMessage : CurlText(result, errorBuffer);
    return false;
  }
  // Set again here because OnBody does not run for an empty body.
  statusCode_ = static_cast<int>(code);
  // Has to come before the checks of stop and result: a refused error body also leaves a curl
  // write error, which would otherwise be reported as a broken stream.
  if (!IsSuccess()) {
    status_ = HTTPStates::HttpError;
    message_ = "The remote server returned an error: (" + std::to_string(code) + ")" +
               (t.reason.empty() ? std::string() : " " + t.reason) + ".";
    PostError("请求 {0} 失败，错误码 {1}，错误信息 {2}", {url, std::to_string(code), message_});
    return false;
  }
  if (t.stop == Transfer::kSinkOpen) return true;  // the caller reports it
  // A body that breaks off, stalls or cannot be stored still raises, but leaves the state that
  // caused it, so a caller never reports it as None.
  if (abort == Abort::kReadTimeout) {
    status_ = HTTPStates::GetResponseStreamError;
    message_ = kTimedOutMessage;
    throw HttpFailure(message_);
  }
  // Checked before result, as the sink knows the actual system error while curl only knows that
  // writing failed.
  if (t.stop == Transfer::kSinkWrite) {
    status_ = HTTPStates::OpenFileStreamError;
    message_ = sink.Error();
    throw HttpFailure(message_);
  }
  if (result != CURLE_OK) {
    status_ = HTTPStates::GetResponseStreamError;
    message_ = CurlText(result, errorBuffer);
    throw HttpFailure(message_);
  }
  // For a download this creates the empty file that is moved afterwards; a failure to open it
  // shows up in openFailed.
  if (!t.bodyStarted) sink.Begin();  // an empty body
  return true;
}

std::string Http::Get(const std::string& url) {
  PostInfo("Get 请求 URL : {0}", {url});
  memory_.clear();
  TextSink sink(memory_);
  // A failed request and an empty body both return an empty string; status_ tells them apart.
  if (!Request(url, "GET", std::string(), std::string(), sink)) return std::string();
  status_ = HTTPStates::Successful;
  return memory_;
}

std::string Http::Post(const std::string& url, const std::string& param, const std::string& contentType) {
  PostInfo("Post 请求 URL : {0} ContentType : {1}", {url, contentType});
  memory_.clear();
  TextSink sink(memory_);
  if (!Request(url, "POST", param, contentType, sink)) return std::string();
  status_ = HTTPStates::Successful;
  return memory_;
}

std::string Http::Download(const std::string& url, const std::string& savePath, const ByteCallback& runCallBack,
                           bool flush) {
  PostInfo("请求下载文件 {0} 至 {1}", {url, savePath});
  // Named after the save path, made unique so that two downloads to one path never share it.
  const std::string temp = TempPath() + std::to_string(PathHash(savePath)) + UniqueSuffix();
  FileSink sink(temp, runCallBack);  // removes the temporary file on every failure
  if (!Request(url, "GET", std::string(), std::string(), sink)) return std::string();
  // Request returns true in this case, so without this check Download would try to move a file
  // that was never created.
  if (sink.openFailed()) {
    status_ = HTTPStates::OpenFileStreamError;
    message_ = sink.Error();
    PostError("从 {0} 创建 FileStream 失败, {1}", {temp, message_});
    return std::string();
  }
  // The file is closed, and flushed if asked, before the move, so the save path does not receive a
  // file still being written.
  if (!sink.Close(flush)) {
    status_ = HTTPStates::OpenFileStreamError;
    message_ = sink.Error();
    throw HttpFailure(message_);
  }
  std::error_code ec;
  const fs::path target(savePath);
  // A bare name such as "a.bin" has no parent folder to create.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string error;
  if (ec) {
    error = ec.message();
  } else if (MoveNoReplace(temp, savePath, flush, error)) {
    // Only after the move is the temporary name given up; if the move fails, the sink still owns
    // the file and deletes it on return.
    sink.Keep();
    status_ = HTTPStates::Successful;
    return savePath;
  }
  message_ = error;
  // An existing file at the save path also ends here: it is left untouched and the new download is
  // discarded.
  status_ = HTTPStates::MoveFileError;
  PostError("移动文件 {0} 至 {1} 失败, {2}", {temp, savePath, message_});
  return std::string();
}

}  // namespace Vorkelgame
