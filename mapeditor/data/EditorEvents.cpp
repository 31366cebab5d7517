#include "mapeditor/data/EditorEvents.h"

#include <exception>

#include "mapeditor/data/EditorLog.h"

namespace com::vorkelgame::tools {

void EventManager::Init() { listeners.clear(); }

int EventManager::AddListener(Events evtId, EventDelegate listener) {
  auto& list = listeners[static_cast<int>(evtId)];
  list.push_back(std::move(listener));
  return static_cast<int>(list.size()) - 1;
}

void EventManager::DelListener(Events evtId, int listenerId) {
  auto it = listeners.find(static_cast<int>(evtId));
  if (it == listeners.end()) return;
  if (listenerId < 0 || listenerId >= static_cast<int>(it->second.size())) return;
  it->second[static_cast<size_t>(listenerId)] = nullptr;
}

void EventManager::Dispatch(Events evtId, IEvent* ievt) {
  const int key = static_cast<int>(evtId);
  if (listeners.find(key) == listeners.end()) return;
  for (size_t i = 0;; ++i) {
    // Looked up again each step: a listener may add to this list (which can move it).
    auto it = listeners.find(key);
    if (it == listeners.end() || i >= it->second.size()) break;
    EventDelegate call = it->second[i];  // a copy: the listener may empty its own slot
    if (!call) continue;
    try {
      call(ievt);
    } catch (const std::exception& e) {
      EditorLog::Error("event " + std::to_string(key) + " listener " + std::to_string(i) + " failed: " + e.what());
    } catch (...) {
      EditorLog::Error("event " + std::to_string(key) + " listener " + std::to_string(i) + " failed");
    }
  }
}

}  // namespace com::vorkelgame::tools
