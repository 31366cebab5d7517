/*
 * Records host calls, answers them from a table and runs posted tasks on a thread of its own. Call
 * looks for a handler first, then a fixed answer. Two locks split the state: mutex_ guards the
 * record and the tables, uiMutex_ the task queue and the thread's status. Posting starts the
 * thread when needed, and StopUiThread ends it for both Reset and Shutdown. Callbacks to scene
 * objects go through the main dispatcher.
 */
#include "engine/host/HostActivity.h"

#include <cstdio>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string ToText(const HostValue& v) {
  struct Visit {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(long long i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      // %g keeps six significant digits, so 1234567.0 becomes 1.23457e+06.
      char b[32];
      std::snprintf(b, sizeof b, "%g", d);
      return b;
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visit{}, v);
}

HostActivity& HostActivity::Current() {
  static HostActivity* a = new HostActivity();  // lives for the process (posted tasks may outlive statics)
  return *a;
}

void HostActivity::Reset() {
  HostActivity& a = Current();
  // Joins before mutex_ is taken: a running task may need that lock to record a call, and the join
  // would then never end.
  a.StopUiThread(true);
  std::lock_guard lock(a.mutex_);
  a.calls_.clear();
  a.answers_.clear();
  a.handlers_.clear();
}

void HostActivity::Record(const std::string& method, std::vector<HostValue> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back({method, std::move(args), std::this_thread::get_id()});
}

HostValue HostActivity::Call(const std::string& method, const std::vector<HostValue>& args) {
  Record(method, args);
  // The handler is copied under the lock and run after it is released, so a slow handler doesn't
  // block calls from other threads and may replace itself.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    for (auto& [m, h] : handlers_)
      if (m == method) handler = h;
    if (!handler)
      for (auto& [m, v] : answers_)
        if (m == method) return v;
  }
  return handler ? handler(args) : HostValue{};
}

void HostActivity::SetAnswer(const std::string& method, HostValue answer) {
  std::lock_guard lock(mutex_);
  for (auto& [m, v] : answers_)
    if (m == method) {
      v = std::move(answer);
      return;
    }
  answers_.emplace_back(method, std::move(answer));
}

void HostActivity::SetHandler(const std::string& method, Handler handler) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [&](const auto& e) { return e.first == method; });
  // An empty handler just removes the entry, which lets a fixed answer for the method apply again.
  if (handler) handlers_.emplace_back(method, std::move(handler));
}

HostActivity::Window HostActivity::getWindow() {
  Record("getWindow", {});
  return Window{};
}

HostActivity::LayoutParams HostActivity::Window::getAttributes() const {
  Current().Record("getAttributes", {});
  LayoutParams p;
  p.screenBrightness = Screen::brightness();
  return p;
}

void HostActivity::Window::setAttributes(const LayoutParams& p) const {
  Current().Record("setAttributes", {HostValue(static_cast<double>(p.screenBrightness))});
  Screen::set_brightness(p.screenBrightness);
}

void HostActivity::runOnUiThread(std::function<void()> task) {
  Record("runOnUiThread", {});
  if (!task) return;
  std::lock_guard lock(uiMutex_);
  uiTasks_.push_back(std::move(task));
  // While a stop is in progress the task is only queued; StopUiThread then starts a new thread for
  // it if it is still waiting.
  if (!uiStopping_ && !uiThread_.joinable()) {
    uiThread_ = std::thread([this] { UiThreadMain(); });
    uiId_ = uiThread_.get_id();
  }
  uiWake_.notify_one();
}

void HostActivity::UiThreadMain() {
  std::unique_lock lock(uiMutex_);
  for (;;) {
    uiWake_.wait(lock, [this] { return uiStopping_ || !uiTasks_.empty(); });
    // The queue is checked rather than the stop flag, so a stop request takes effect only after
    // the queued tasks have run.
    if (uiTasks_.empty()) break;  // asked to stop and nothing left
    std::function<void()> task = std::move(uiTasks_.front());
    uiTasks_.pop_front();
    // Set under the same lock as the pop, so a waiter can't see an empty queue and an idle thread
    // while this task is still to run.
    uiBusy_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      Debug::LogException(e);  // one failing task never drops the others
    } catch (...) {
      Debug::LogError("a UI-thread task failed");
    }
    task = nullptr;  // what it captured goes on this thread, before the queue counts it done
    lock.lock();
    uiBusy_ = false;
    ++uiRan_;
    if (uiTasks_.empty()) uiIdle_.notify_all();
  }
}

void HostActivity::StopUiThread(bool dropQueued) {
  std::lock_guard join(uiJoinMutex_);
  std::thread thread;
  {
    std::lock_guard lock(uiMutex_);
    if (dropQueued) uiTasks_.clear();
    uiStopping_ = true;
    // Moving the thread out lets the join happen without uiMutex_, which the UI thread needs in
    // order to finish.
    thread = std::move(uiThread_);
  }
  uiWake_.notify_all();
  if (thread.joinable()) thread.join();
  std::lock_guard lock(uiMutex_);
  uiStopping_ = false;
  uiId_ = {};
  if (dropQueued) uiRan_ = 0;
  if (!uiTasks_.empty()) {  // posted while the thread was stopping
    uiThread_ = std::thread([this] { UiThreadMain(); });
    uiId_ = uiThread_.get_id();
  }
  // Dropping tasks can empty the queue without the UI thread signalling it, so waiters are woken
  // here to check again.
  uiIdle_.notify_all();
}

void HostActivity::Shutdown() { StopUiThread(false); }

int HostActivity::WaitForUiThread() {
  std::unique_lock lock(uiMutex_);
  // A task waiting for its own thread would block forever, since uiBusy_ stays set until that task
  // returns.
  if (uiId_ == std::this_thread::get_id()) return 0;
  uiIdle_.wait(lock, [this] { return uiTasks_.empty() && !uiBusy_; });
  // Reading the count also clears it: after three tasks the first wait returns 3 and a second one
  // 0.
  return std::exchange(uiRan_, 0);
}

int HostActivity::PendingUiThreadTasks() const {
  std::lock_guard lock(uiMutex_);
  return static_cast<int>(uiTasks_.size());
}

std::thread::id HostActivity::UiThreadId() const {
  std::lock_guard lock(uiMutex_);
  return uiId_;
}

void HostActivity::SendCallback(const std::string& objectName, const std::string& method, const std::string& text) {
  // The texts are captured by value because the task may run after the caller's strings are gone.
  Dispatcher::Main().Post([objectName, method, text] { GameObject::SendMessageTo(objectName, method, text); });
}

std::vector<HostCall> HostActivity::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int HostActivity::CallCount(const std::string& method) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& c : calls_)
    if (c.method == method) ++n;
  return n;
}

void HostActivity::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace engine
