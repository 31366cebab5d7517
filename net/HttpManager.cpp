/*
 * Turns one request into an HttpTask whose two handlers share a single callback through a
 * CallbackHolder. Whichever handler runs first on the main thread takes the callback out and calls
 * it.
 */
#include "net/HttpManager.h"

#include <memory>

#include "foundation/Logman.h"
#include "net/HttpTask.h"
#include "net/ThreadPool.h"

namespace Vorkelgame {
namespace {

HttpManager* gInstance = nullptr;

// Hands the callback out once; whoever takes it calls and destroys it on the main thread.
struct CallbackHolder {
  HttpManager::Callback callback;
  HttpManager::Callback Take() {
    HttpManager::Callback c = std::move(callback);
    // A moved-from std::function has an unspecified value; the explicit null makes a second Take
    // return an empty callback, which the handlers skip.
    callback = nullptr;
    return c;
  }
};

}  // namespace

HttpManager::HttpManager() { gInstance = this; }

HttpManager::~HttpManager() {
  // A component created later may have replaced the pointer, and it must survive this one's end.
  if (gInstance == this) gInstance = nullptr;
}

HttpManager* HttpManager::Instance() { return gInstance; }

void HttpManager::Request(const std::string& url, const std::string& param, Callback callback) {
  auto holder = std::make_shared<CallbackHolder>();
  holder->callback = std::move(callback);
  auto task = std::make_shared<HttpTask>();
  task->UrlList = {url};
  task->Param = param;
  task->FinishedHandler = [holder](HttpTask&, int state, const std::string& result, int statusCode) {
    Logman::Info("result:{0}", result);
    if (auto cb = holder->Take()) cb(state, result, statusCode);
    // Accepts the body as it is, so the task ends without another try.
    return true;
  };
  task->ErrorHandler = [holder](HttpTask&, int state, const std::string& message, int statusCode) {
    Logman::Warning("error:{0}, msg:{1}, statusCode:{2}", state, message, statusCode);
    if (auto cb = holder->Take()) cb(state, std::string(), statusCode);
  };
  ThreadPool::Instance().AddTask(task);
}

}  // namespace Vorkelgame
