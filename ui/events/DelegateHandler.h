#pragma once
// A multicast handler list of zero to three arguments: `delegates` lists the handlers added, and
// `eventListener` is the combined invocation list (empty when no handler is set). A handler is a
// shared callable compared by identity, so the same handler added twice runs twice and is removed
// one occurrence at a time. Main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

template <class... A>
class DelegateHandler {
 public:
  using Handler = std::shared_ptr<const std::function<void(A...)>>;

  static Handler Make(std::function<void(A...)> fn) {
    return std::make_shared<const std::function<void(A...)>>(std::move(fn));
  }

  std::vector<Handler> delegates;
  std::vector<Handler> eventListener;

  void AddHandle(Handler o) {
    if (!o) return;
    eventListener.push_back(o);
    delegates.push_back(std::move(o));
  }
  // The last occurrence leaves the combined list, the first occurrence leaves `delegates`.
  void RemoveHandle(const Handler& o) {
    auto last = std::find(eventListener.rbegin(), eventListener.rend(), o);
    if (last != eventListener.rend()) eventListener.erase(std::next(last).base());
    auto first = std::find(delegates.begin(), delegates.end(), o);
    if (first != delegates.end()) delegates.erase(first);
  }
  void RemoveAll() {
    for (const Handler& d : delegates) {
      auto it = std::find(eventListener.rbegin(), eventListener.rend(), d);
      if (it != eventListener.rend()) eventListener.erase(std::next(it).base());
    }
    delegates.clear();
    eventListener.clear();
  }
  // Calls the handlers of the combined list in order of addition, as it was when the call began.
  void Execute(A... args) const {
    if (eventListener.empty()) return;
    const std::vector<Handler> snapshot = eventListener;
    for (const Handler& h : snapshot)
      if (*h) (*h)(args...);
  }
  bool HasListener() const { return !eventListener.empty(); }
};
