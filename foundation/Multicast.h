#pragma once
// An ordered list of callable targets, called in order; each target carries a tag so a
// known target (the engine default, an empty sink) can be found and removed again.
#include <functional>
#include <vector>

template <class... Args>
class Multicast {
 public:
  using Fn = std::function<void(Args...)>;
  enum Tag { kCustom = 0, kDefault = 1, kEmpty = 2 };

  void operator()(Args... args) const {
    if (targets_.empty()) return;
    const auto copy = targets_;  // a target may rebind the channel while it runs
    for (const auto& t : copy) t.fn(args...);
  }
  void Set(Fn fn, int tag = kCustom) {
    targets_.clear();
    if (fn) targets_.push_back({tag, std::move(fn)});
  }
  void Add(Fn fn, int tag = kCustom) {
    if (fn) targets_.push_back({tag, std::move(fn)});
  }
  void RemoveTag(int tag) { std::erase_if(targets_, [tag](const Target& t) { return t.tag == tag; }); }
  bool HasTag(int tag) const {
    for (const auto& t : targets_)
      if (t.tag == tag) return true;
    return false;
  }
  void Clear() { targets_.clear(); }
  bool Empty() const { return targets_.empty(); }
  size_t Size() const { return targets_.size(); }

 private:
  struct Target {
    int tag;
    Fn fn;
  };
  std::vector<Target> targets_;
};
