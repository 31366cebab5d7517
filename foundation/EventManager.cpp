/*
 * Keeps one list of listeners per event name and calls them in order. Add returns a position in
 * the list, which Del later uses to clear that slot, and Call passes over cleared slots.
 */
#include "foundation/EventManager.h"

#include "foundation/Logman.h"

void EventManager::Init() { listeners.clear(); }

void EventManager::Dispose() {
  listeners.clear();
  Release();  // destroys this instance: nothing may follow
}

int EventManager::Add(const std::string& evtName, degEventListener listener) {
  auto& list = listeners[evtName];
  list.push_back(std::move(listener));
  return static_cast<int>(list.size()) - 1;
}

void EventManager::Del(const std::string& evtName, int listenerId) {
  if (listenerId < 0) {
    Log::e("删除事件侦听器,id 不能为负数, evtName = " + evtName);
    return;
  }
  auto it = listeners.find(evtName);
  if (it == listeners.end() || listenerId >= static_cast<int>(it->second.size())) return;
  it->second[static_cast<size_t>(listenerId)] = nullptr;
}

void EventManager::Call(const std::string& evtName, const std::any& obj) {
  auto it = listeners.find(evtName);
  if (it == listeners.end()) return;
  const size_t count = it->second.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up again each time: a listener may change this list or remove it.
    auto cur = listeners.find(evtName);
    if (cur == listeners.end() || i >= cur->second.size()) return;
    // Called through a copy, because a listener that deletes itself would otherwise destroy the
    // function while it is running.
    degEventListener fn = cur->second[i];
    if (fn) fn(obj);
  }
}

// Removes the slots as well, so ids for this name start again at 0 and earlier ones must not be
// used.
void EventManager::DelAll(const std::string& evtName) { listeners.erase(evtName); }
