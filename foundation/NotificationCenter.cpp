/*
 * Keeps script observers per notification name as shared records and calls them in registration
 * order. Dispatch walks a copy of the list, and the `removed` flag on the shared records tells
 * that walk about removals made meanwhile. Removal therefore always calls Release before dropping
 * the record.
 */
#include "foundation/NotificationCenter.h"

#include "foundation/Logman.h"

namespace Vorkelgame {

void NotificationCenter::Observer::Release() {
  removed = true;
  func.Dispose();
  self.Dispose();
}

NotificationCenter::~NotificationCenter() { ClearObservers(); }

void NotificationCenter::RegisterObserver(const std::string& id, lua::LuaFunction func, lua::LuaTable self) {
  if (!self) {
    Logman::LogError("RegisterObserver " + id + ": the observer table is nil");
    return;
  }
  auto it = observers.find(id);
  if (it != observers.end()) {
    for (const auto& o : it->second) {
      // The limit holds per name: the same table may observe other names.
      if (o->self.SameValue(self)) {
        Logman::LogError("同一个LuaTable不支持多个处理方法");
        return;  // the passed handles are released on return
      }
    }
  }
  auto o = std::make_shared<Observer>();
  o->self = std::move(self);
  o->func = std::move(func);
  observers[id].push_back(std::move(o));
}

void NotificationCenter::UnregisterObserver(const std::string& id, lua::LuaTable self) {
  auto it = observers.find(id);
  if (it == observers.end()) return;
  ObserverList& list = it->second;
  if (!self) {
    for (auto& o : list) o->Release();
    observers.erase(it);
    return;
  }
  for (auto o = list.begin(); o != list.end(); ++o) {
    if ((*o)->self.SameValue(self)) {
      (*o)->Release();
      // The erase invalidates the iterator, so the loop must end here; registration allows one
      // entry per table, so nothing is missed.
      list.erase(o);
      break;
    }
  }
  if (list.empty()) observers.erase(it);
}

bool NotificationCenter::Dispatch(const std::string& id, const ObserverCall& call) {
  auto it = observers.find(id);
  // Having no observers counts as success; false means that a call ended the walk.
  if (it == observers.end()) return true;
  // The walk holds its own references, so handlers may change the registrations as it runs.
  const ObserverList snapshot = it->second;
  for (const auto& o : snapshot) {
    if (o->removed || !o->self || !o->func) continue;
    if (!call(o->func, o->self)) return false;
  }
  return true;
}

void NotificationCenter::ClearObservers() {
  // Moving the map out first leaves the center empty before any script handle is disposed.
  auto all = std::move(observers);
  observers.clear();
  for (auto& [id, list] : all)
    for (auto& o : list) o->Release();
}

size_t NotificationCenter::ObserverCount(const std::string& id) const {
  auto it = observers.find(id);
  return it == observers.end() ? 0 : it->second.size();
}

}  // namespace Vorkelgame
