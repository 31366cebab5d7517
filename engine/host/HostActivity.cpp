#include "engine/host/HostActivity.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string ToText(const HostValue& v) {
  struct Visit {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(long long i) const { return std::to_string(i); }
    std::string operator()(double d) const {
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
  std::lock_guard lock(a.mutex_);
  a.calls_.clear();
  a.answers_.clear();
  a.handlers_.clear();
  a.uiTasks_.clear();
}

void HostActivity::Record(const std::string& method, std::vector<HostValue> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back({method, std::move(args)});
}

HostValue HostActivity::Call(const std::string& method, const std::vector<HostValue>& args) {
  Record(method, args);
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
  {
    std::lock_guard lock(mutex_);
    uiTasks_.push_back(std::move(task));
  }
  if (Dispatcher::Main().IsMainThread()) EnsureFrameHook();
  else Dispatcher::Main().Post([this] { EnsureFrameHook(); });
}

void HostActivity::EnsureFrameHook() {
  // Re-registered after every engine reset, on the next post.
  static PersistentHook hook(FramePhase::EndOfFrame, [] { Current().RunUiThreadTasks(); });
  hook.Ensure();
}

int HostActivity::RunUiThreadTasks() {
  int ran = 0;
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(uiTasks_);
    }
    if (batch.empty()) return ran;
    for (auto& t : batch) {
      try {
        t();
      } catch (const std::exception& e) {
        Debug::LogException(e);  // one failing task never drops the others
      }
      ++ran;
    }
  }
}

int HostActivity::PendingUiThreadTasks() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(uiTasks_.size());
}

void HostActivity::SendCallback(const std::string& objectName, const std::string& method, const std::string& text) {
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
