#pragma once
// Pool work item that fetches a text (GET or POST) or a file from an ordered list of URLs,
// trying each URL RetryMax times, and reports to its owner on the main thread: FinishedHandler
// for every successful try until the owner answers true, or ErrorHandler once when every try is
// spent. Every task reports exactly once, also for an empty URL list, a failed body read, a
// time-out and a cancellation (pool disposal, or dropped from the queue).
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/Http.h"
#include "net/Task.h"

namespace Vorkelgame {

class HttpTask : public Task {
 public:
  using FinishedFn = std::function<bool(HttpTask& task, int state, const std::string& result, int statusCode)>;
  using ErrorFn = std::function<void(HttpTask& task, int state, const std::string& message, int statusCode)>;

  static constexpr const char* kEmptyUrlListMessage = "URL列表为空，请检查URL!";

  std::string Param;  // POST body; empty makes a GET
  bool ParamIsJson = false;
  std::string SavePath;  // when set, the body is downloaded to this path
  bool FlushSavedFile = false;  // the download is flushed to disk on the worker before it takes SavePath
  std::vector<std::string> UrlList;
  int RetryMax = 3;
  // Called on the main thread. After the task has reported, the handlers and CallbackParam are
  // dropped on the main thread, so nothing the owner captured in them is destroyed elsewhere.
  FinishedFn FinishedHandler;
  ErrorFn ErrorHandler;
  Http::ByteCallback RunCallBack;  // called on the worker thread
  std::any CallbackParam;

  void WorkStart() override;
  void WorkRun() override;
  void WorkFinished() override {}
  void WorkDropped() override;

  int CurUrlIndex() const { return mCurUrlIndex; }
  int RetryTime() const { return mRetryTime; }

  // The calling thread's client, created on its first use and reused by later tasks on it.
  static Http& ClientForThisThread();

 private:
  void RunTries();
  std::string CallOnce(Http& client, const std::string& url);
  // Posts the single report (ErrorHandler when error is true), then drops the handlers.
  void Report(bool error, HTTPStates state, const std::string& message, int statusCode);

  int mCurUrlIndex = 0;
  int mRetryTime = 0;
  std::atomic<bool> reported_{false};
};

}  // namespace Vorkelgame
