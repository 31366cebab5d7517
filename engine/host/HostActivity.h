#pragma once
// The Android host activity as the system sees it: methods called by name with arguments, tasks
// posted to the activity's UI thread, the activity window's attributes, and callbacks sent back
// to scene objects.
//
// This is the desktop stand-in. It records every call (method name and arguments, in order) and
// answers from a table that tests and the demo configure: a fixed answer or a handler per method;
// a method without either answers nothing (an empty HostValue). Tasks posted with runOnUiThread
// are queued and run in order at the end of the player's frame (or by RunUiThreadTasks), so
// a change posted in a frame is in effect when that frame ends. The window's "screenBrightness"
// attribute is the engine Screen's brightness (-1: no override of the system brightness).
//
// Calls may come from any thread; answers and handlers run on the calling thread.
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value crossing to or from the host: nothing, a boolean, an integer, a number or a text.
using HostValue = std::variant<std::monostate, bool, long long, double, std::string>;

std::string ToText(const HostValue& v);

struct HostCall {
  std::string method;
  std::vector<HostValue> args;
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
  // Forgets calls, answers, handlers and queued tasks (between tests).
  static void Reset();

  // Calls a host method by name: records it, then answers from the handler or the answer table.
  HostValue Call(const std::string& method, const std::vector<HostValue>& args = {});
  void SetAnswer(const std::string& method, HostValue answer);
  void SetHandler(const std::string& method, Handler handler);

  Window getWindow();  // recorded as "getWindow"

  // Queues a task on the activity's UI thread (recorded as "runOnUiThread").
  void runOnUiThread(std::function<void()> task);
  // Runs the queued UI-thread tasks in order (tasks they post run too); returns how many ran.
  int RunUiThreadTasks();
  int PendingUiThreadTasks() const;

  // Sends a callback to the system: SendMessage(objectName, method, text) on the main thread.
  void SendCallback(const std::string& objectName, const std::string& method, const std::string& text);

  // The record of calls, oldest first.
  std::vector<HostCall> calls() const;
  int CallCount(const std::string& method) const;
  void ClearCalls();

 private:
  HostActivity() = default;
  void Record(const std::string& method, std::vector<HostValue> args);
  void EnsureFrameHook();

  mutable std::recursive_mutex mutex_;
  std::vector<HostCall> calls_;
  std::vector<std::pair<std::string, HostValue>> answers_;
  std::vector<std::pair<std::string, Handler>> handlers_;
  std::vector<std::function<void()>> uiTasks_;
};

}  // namespace engine
