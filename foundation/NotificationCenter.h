#pragma once
// Notifications named by text, sent by native code and scripts to script observers. An observer
// is a script table with one handler function per notification name; a handler is called as
// func(self, param1, ...). Main thread only.
//
// Observers may register and unregister (themselves or others, also of the name being sent)
// while a dispatch runs: the dispatch walks the observers present when it started and skips the
// ones removed since; observers added during it are called from the next dispatch on.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class NotificationCenter : public Singleton<NotificationCenter> {
 public:
  // Receives one observer's function and table; false ends the dispatch.
  using ObserverCall = std::function<bool(const lua::LuaFunction& func, const lua::LuaTable& self)>;

  NotificationCenter() = default;
  ~NotificationCenter();

  // Adds (self -> func) under `id`. A table already observing `id` is refused with an error line;
  // its first handler stays.
  void RegisterObserver(const std::string& id, lua::LuaFunction func, lua::LuaTable self);
  // Removes the observer `self` of `id`; an absent `self` removes every observer of `id`.
  void UnregisterObserver(const std::string& id, lua::LuaTable self = {});
  // Calls every observer of `id` as func(self, params...) (at most four parameters). A script
  // error in a handler is logged and ends the dispatch: the result is then false.
  template <class... P>
  bool Dispatcher(const std::string& id, const P&... params) {
    static_assert(sizeof...(P) <= 4, "a notification carries at most four parameters");
    return Dispatch(id, [&](const lua::LuaFunction& func, const lua::LuaTable& self) {
      return static_cast<bool>(func.CallSelf(self, params...));
    });
  }
  // The walk under Dispatcher: `call` runs for each observer whose table and function are present.
  bool Dispatch(const std::string& id, const ObserverCall& call);
  // Releases every handle and forgets every observer.
  void ClearObservers();

  // Inspection.
  size_t ObserverCount(const std::string& id) const;
  bool HasObservers(const std::string& id) const { return ObserverCount(id) > 0; }

 private:
  struct Observer {
    lua::LuaTable self;
    lua::LuaFunction func;
    bool removed = false;
    void Release();
  };
  using ObserverList = std::vector<std::shared_ptr<Observer>>;

  // One entry per notification name, in registration order.
  std::unordered_map<std::string, ObserverList> observers;
};

}  // namespace Vorkelgame
