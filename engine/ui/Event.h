#pragma once
// A list of listeners called in the order they were added. A listener removed during a dispatch
// (itself or another) is not called afterwards; one added during a dispatch is first called by the
// next dispatch. A listener that throws is logged and the dispatch goes on.
//
// Template listeners belong to the object as it was set up (a panel template's wiring); run-time
// listeners are the ones code adds later. They are called first, and RemoveAllListeners and
// GetListenerCount concern only the run-time ones, so code that rewires an event keeps them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

void LogListenerException(const std::exception& e);

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // Copies start without listeners (an object's events are its own).
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Returns an id for RemoveListener. A tag (a script function's identity) serves
  // RemoveTaggedListeners.
  int AddListener(Listener fn, const void* tag = nullptr) {
    auto e = std::make_shared<Entry>();
    e->id = ++nextId_;
    e->fn = std::move(fn);
    e->tag = tag;
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  // Removes the run-time listeners added with this tag.
  void RemoveTaggedListeners(const void* tag) {
    if (!tag) return;
    std::erase_if(entries_, [tag](const std::shared_ptr<Entry>& e) {
      if (e->tag != tag) return false;
      e->removed = true;
      return true;
    });
  }
  // A template listener; its id serves RemoveListener as well.
  int AddTemplateListener(Listener fn) {
    auto e = std::make_shared<Entry>();
    e->id = ++nextId_;
    e->fn = std::move(fn);
    templates_.push_back(std::move(e));
    return templates_.back()->id;
  }
  void RemoveListener(int id) {
    for (auto* list : {&templates_, &entries_})
      for (auto it = list->begin(); it != list->end(); ++it)
        if ((*it)->id == id) {
          (*it)->removed = true;
          list->erase(it);
          return;
        }
  }
  // Removes the run-time listeners; template listeners stay.
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  int GetListenerCount() const { return static_cast<int>(entries_.size()); }
  int GetTemplateListenerCount() const { return static_cast<int>(templates_.size()); }

  void Invoke(Args... args) {
    std::vector<std::shared_ptr<Entry>> snapshot = templates_;
    snapshot.insert(snapshot.end(), entries_.begin(), entries_.end());
    for (const auto& e : snapshot) {
      if (e->removed || !e->fn) continue;
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        LogListenerException(ex);
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    const void* tag = nullptr;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> templates_;
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 0;
};

}  // namespace engine::ui
