/*
 * Runs a request on a pool worker until the owner accepts a result or the tries are spent.
 * WorkStart resets the counters and WorkRun wraps RunTries, which calls CallOnce on the thread's
 * own client and waits while the main thread judges each successful result. The ways out that
 * still have a main thread to tell go through Report, which lets just the first report pass.
 */
#include "net/HttpTask.h"

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "net/Worker.h"

namespace Vorkelgame {
namespace {

struct ClientMap {
  std::mutex mutex;
  std::unordered_map<std::thread::id, std::unique_ptr<Http>> clients;
};

ClientMap& HttpMap() {
  static auto* map = new ClientMap();  // never destroyed: worker threads may outlive exit
  return *map;
}

}  // namespace

// The lock covers only the map. The returned reference stays valid when other threads add clients,
// because each client sits behind a unique_ptr and does not move.
Http& HttpTask::ClientForThisThread() {
  auto& map = HttpMap();
  std::lock_guard lock(map.mutex);
  auto& client = map.clients[std::this_thread::get_id()];
  if (!client) client = std::make_unique<Http>();
  return *client;
}

void HttpTask::WorkStart() {
  mCurUrlIndex = 0;
  mRetryTime = 0;
}

std::string HttpTask::CallOnce(Http& client, const std::string& url) {
  // A save path takes precedence: when it is set, Param is not sent.
  if (!SavePath.empty()) return client.Download(url, SavePath, RunCallBack, FlushSavedFile);
  if (Param.empty()) return client.Get(url);
  return client.Post(url, Param, ParamIsJson ? HttpPostContentType::Json : HttpPostContentType::Original);
}

void HttpTask::WorkRun() {
  try {
    RunTries();
  } catch (const std::exception& e) {
    // If RunTries had already reported, this second report is ignored.
    Report(true, HTTPStates::None, e.what(), 0);  // still heard once; the worker logs the failure
    throw;
  } catch (...) {
    Report(true, HTTPStates::None, std::string(), 0);
    throw;
  }
}

void HttpTask::RunTries() {
  if (UrlList.empty()) {
    engine::Debug::LogError(kEmptyUrlListMessage);
    Report(true, HTTPStates::None, kEmptyUrlListMessage, 0);
    return;
  }
  Http& client = ClientForThisThread();
  client.SetCancelFlag(Worker::StopToken());
  // The client outlives the task, so the flag must be cleared on every way out, exceptions
  // included.
  struct ClearCancel {
    Http& c;
    ~ClearCancel() { c.SetCancelFlag(nullptr); }
  } clearCancel{client};

  auto self = std::static_pointer_cast<HttpTask>(shared_from_this());
  bool called = false;
  for (;;) {
    // With two URLs and RetryMax 3, the first URL gets tries 0 to 2, then the index moves to 1 and
    // the count restarts; after three more failures the loop ends.
    if (mRetryTime >= RetryMax) {
      if (mCurUrlIndex >= static_cast<int>(UrlList.size()) - 1) break;
      ++mCurUrlIndex;
      mRetryTime = 0;
    }
    if (Worker::StopRequested()) break;
    std::string result;
    called = true;
    try {
      result = CallOnce(client, UrlList[mCurUrlIndex]);
    } catch (const HttpCancelled&) {
      break;
    } catch (const std::exception& e) {
      // A broken or timed-out body read counts as a failed try.
      engine::Debug::LogError(std::string("Task::::ThreadFunc:::") + e.what());
      ++mRetryTime;
      continue;
    } catch (...) {
      engine::Debug::LogError("Task::::ThreadFunc:::");
      ++mRetryTime;
      continue;
    }
    // A successful response with an empty body also costs a try.
    if (client.Status() != HTTPStates::Successful || result.empty()) {
      ++mRetryTime;
      continue;
    }
    if (!FinishedHandler) {
      engine::Debug::LogError("WorkRun::finishedHandler:it is null!!");
      break;
    }
    const int state = static_cast<int>(client.Status());
    const int code = client.StatusCode();
    // Blocks this worker until the handler has run. The lambda owns the task and copies of the
    // result, so it depends on nothing in this stack frame.
    auto answer = engine::Dispatcher::Main().PostAndWait([self, state, result, code] {
      return self->FinishedHandler ? self->FinishedHandler(*self, state, result, code) : true;
    });
    // Counted before the answer is looked at, so a refused result uses up a try of the same URL.
    ++mRetryTime;
    if (!answer) {
      if (engine::Dispatcher::Main().IsShutDown()) return;  // nobody is left to report to
      answer = false;  // the handler failed: the result counts as refused
    }
    if (*answer) {
      // Calls no handler, since FinishedHandler has already run; it only gets the handlers dropped
      // on the main thread.
      Report(false, HTTPStates::Successful, std::string(), code);
      return;
    }
  }
  if (!called) {  // no try was made (cancelled first, or no tries allowed)
    Report(true, HTTPStates::None, Worker::StopRequested() ? Http::kCancelledMessage : "", 0);
    return;
  }
  // The client still holds the outcome of the last call made.
  Report(true, client.Status(), client.Message(), client.StatusCode());
}

void HttpTask::WorkDropped() { Report(true, HTTPStates::None, Http::kCancelledMessage, 0); }

void HttpTask::Report(bool error, HTTPStates state, const std::string& message, int statusCode) {
  if (reported_.exchange(true)) return;
  auto self = std::static_pointer_cast<HttpTask>(shared_from_this());
  engine::Dispatcher::Main().Post([self, error, state, message, statusCode] {
    if (error && self->ErrorHandler) {
      ErrorFn onError = self->ErrorHandler;  // survives the handler changing the task
      onError(*self, static_cast<int>(state), message, statusCode);
    }
    self->ErrorHandler = nullptr;
    self->FinishedHandler = nullptr;
    self->RunCallBack = nullptr;
    self->CallbackParam.reset();
  });
}

}  // namespace Vorkelgame
