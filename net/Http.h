#pragma once
// Blocking HTTP client (libcurl) used on the worker threads: GET and POST that return the body
// as text, and a GET that streams the body into a file. Each call leaves its outcome in Status,
// StatusCode and Message instead of raising it. One client belongs to one thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vorkelgame {

enum class HTTPStates {
  None = 0,
  Successful = 1,
  OpenFileStreamError = 2,
  MoveFileError = 3,
  GetRequestStreamError = 4,
  GetResponseError = 5,
  GetResponseStreamError = 6,
  HttpError = 7,
};

struct HttpPostContentType {
  static constexpr const char* Original = "application/x-www-form-urlencoded;charset=utf-8";
  static constexpr const char* Json = "application/json;charset=utf-8";
};

// A failure that is not an HTTPStates outcome: a body read that breaks off or exceeds
// ReadWriteTimeout, an address that is not HTTP(S), a file error while storing a body.
class HttpFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The call was cut short because its cancel flag was set.
class HttpCancelled : public HttpFailure {
 public:
  using HttpFailure::HttpFailure;
};

class Http {
 public:
  using ByteCallback = std::function<void(int64_t)>;

  // Milliseconds within which the response must begin (after the request body is sent).
  static std::atomic<int> TimeOut;  // 3000
  // Milliseconds any read or write of a body may wait for data.
  static std::atomic<int> ReadWriteTimeout;  // 300000
  static constexpr int BuffSize = 6144;
  static constexpr long kMaxConnectionsPerHost = 512;

  // Message of a call ended by its cancel flag, and of a response that did not begin in time.
  static constexpr const char* kCancelledMessage = "The request was aborted: The request was canceled.";
  static constexpr const char* kTimedOutMessage = "The operation has timed out.";

  // The shared temporary download folder: the data path followed by "/HttpDownTmp/",
  // created when missing. The first call of a process for a folder removes the partial files of
  // transfers whose process has ended (a kill mid-transfer); files of running processes stay.
  static std::string TempPath();

  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The body text, or an empty string on failure.
  std::string Get(const std::string& url);
  std::string Post(const std::string& url, const std::string& param, const std::string& contentType);
  // Streams the body into a temporary file of its own, then moves it to savePath (creating its
  // folder); never replaces an existing file. Returns savePath, or an empty string on failure.
  // runCallBack (when given) gets the byte count of each piece, on the calling thread. With
  // `flush` the file is flushed to disk on the calling thread before it takes the save path (a
  // failed flush is an OpenFileStreamError raised like a failed write).
  std::string Download(const std::string& url, const std::string& savePath, const ByteCallback& runCallBack,
                       bool flush = false);

  HTTPStates Status() const { return status_; }
  int StatusCode() const { return statusCode_; }
  const std::string& Message() const { return message_; }
  bool IsSuccess() const { return statusCode_ == 304 || (statusCode_ >= 200 && statusCode_ <= 299); }

  // Headers (name, value) sent with every later request of this client, after the content type.
  void SetHeaders(std::vector<std::pair<std::string, std::string>> headers) { headers_ = std::move(headers); }
  // Milliseconds a whole request of this client may take (0: no overall limit, the default). When
  // set it also replaces TimeOut as the wait for the response to begin. A request over the limit
  // fails like a response that did not begin in time (status code 0, kTimedOutMessage).
  void SetRequestTimeout(int milliseconds) { requestTimeout_ = milliseconds < 0 ? 0 : milliseconds; }

  // While *flag reads true, a running call stops with HttpCancelled. Null clears it.
  void SetCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

 private:
  class Sink;
  class TextSink;
  class FileSink;
  struct Transfer;

  bool Request(const std::string& url, const char* method, const std::string& param,
               const std::string& contentType, Sink& sink);
  bool Cancelled() const { return cancel_ && cancel_->load(); }
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static int OnProgress(void* user, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);

  void* easy_ = nullptr;   // CURL*
  void* multi_ = nullptr;  // CURLM*
  HTTPStates status_ = HTTPStates::None;
  int statusCode_ = 0;
  std::string message_;
  std::string memory_;  // text store, reused by every text response
  const std::atomic<bool>* cancel_ = nullptr;
  std::vector<std::pair<std::string, std::string>> headers_;
  int requestTimeout_ = 0;
};

}  // namespace Vorkelgame
