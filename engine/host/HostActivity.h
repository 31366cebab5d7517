#pragma once
// The Android host activity as the system sees it: methods called by name with arguments, tasks
// posted to the activity's UI thread, the activity window's attributes, and callbacks sent back
// to scene objects.
//
// This is the desktop stand-in. It records every call (method name, arguments and calling thread,
// in order) and answers from a table that tests and the demo configure: a fixed answer or a
// handler per method; a method without either answers nothing (an empty HostValue). Tasks posted
// with runOnUiThread run on a UI thread of the stand-in's own, one at a time in the order posted;
// the thread starts with the first post and is joined by Shutdown (and Reset). Nothing ties the
// UI thread to the player's frames: WaitForUiThread blocks until what was posted has run. The
// window's "screenBrightness" attribute is the engine Screen's brightness (-1: no override of the
// system brightness).
//
// Calls may come from any thread; answers and handlers run on the calling thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

// A value crossing to or from the host: nothing, a boolean, an integer, a number or a text.
using HostValue = std::variant<std::monostate, bool, long long, double, std::string>;

std::string ToText(const HostValue& v);

struct HostCall {
  std::string method;
  std::vector<HostValue> args;
  std::thread::id thread;  // the thread that made the call
};

class HostActivity {
 public:
  using Handler = std::function<HostValue(const std::vector<HostValue>& args)>;

  // The window attributes of the activity (a copy: changes apply through Window::setAttributes).
  struct LayoutParams {
    float screenBrightness = -1.0f;
  };
  // The activity's window. Each accessor is a recorded host call.
  class Window {
   public:
    LayoutParams getAttributes() const;   // recorded as "getAttributes"
    void setAttributes(const LayoutParams& p) const;  // recorded as "setAttributes" with the brightness
  };

  // The activity of the running player.
  static HostActivity& Current();
  // Forgets calls, answers, handlers and queued UI-thread tasks, waits for a running task and
  // joins the UI thread (between tests).
  static void Reset();

  // Calls a host method by name: records it, then answers from the handler or the answer table.
  HostValue Call(const std::string& method, const std::vector<HostValue>& args = {});
  void SetAnswer(const std::string& method, HostValue answer);
  void SetHandler(const std::string& method, Handler handler);

  Window getWindow();  // recorded as "getWindow"

  // Queues a task on the activity's UI thread (recorded as "runOnUiThread") and returns at once.
  // A task that throws is logged; the tasks after it still run.
  void runOnUiThread(std::function<void()> task);
  // Blocks until every task posted before the call has run; returns how many tasks ran since the
  // previous wait. Called on the UI thread itself it returns 0 at once.
  int WaitForUiThread();
  // Tasks posted and not yet started.
  int PendingUiThreadTasks() const;
  // The UI thread's id; the default id while it is not running.
  std::thread::id UiThreadId() const;
  // Runs what is queued, then joins the UI thread; a later post starts a new one.
  void Shutdown();

  // Sends a callback to the system: SendMessage(objectName, method, text) on the main thread.
  void SendCallback(const std::string& objectName, const std::string& method, const std::string& text);

  // The record of calls, oldest first.
  std::vector<HostCall> calls() const;
  int CallCount(const std::string& method) const;
  void ClearCalls();

 private:
  HostActivity() = default;
  void Record(const std::string& method, std::vector<HostValue> args);
  void UiThreadMain();
  // Stops and joins the UI thread; `dropQueued` forgets the tasks not yet started.
  void StopUiThread(bool dropQueued);

  mutable std::recursive_mutex mutex_;
  std::vector<HostCall> calls_;
  std::vector<std::pair<std::string, HostValue>> answers_;
  std::vector<std::pair<std::string, Handler>> handlers_;

  // The UI thread and its queue (own lock: tasks record calls while the queue is waited on).
  mutable std::mutex uiMutex_;
  std::condition_variable uiWake_;  // a task was posted or the thread is asked to stop
  std::condition_variable uiIdle_;  // the queue ran empty
  std::deque<std::function<void()>> uiTasks_;
  std::thread uiThread_;
  std::thread::id uiId_;
  std::mutex uiJoinMutex_;  // one stop at a time
  bool uiBusy_ = false;
  bool uiStopping_ = false;
  int uiRan_ = 0;
};

}  // namespace engine
