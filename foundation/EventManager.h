#pragma once
// Text-keyed listener lists with index ids (used by the animation test scene). A removed listener
// leaves an empty slot, so later ids stay valid. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/EditorSingleton.h"

class EventManager : public com::vorkelgame::tools::Singleton<EventManager> {
 public:
  using degEventListener = std::function<void(const std::any& obj)>;

  void Init() override;
  void Dispose() override;

  // Appends the listener to the name's list and returns its index there (the listener id).
  int Add(const std::string& evtName, degEventListener listener);
  // Empties the slot `listenerId` of the name; a negative id is logged and changes nothing.
  void Del(const std::string& evtName, int listenerId);
  // Calls every present listener of the name in index order. Listeners removed during the call are
  // skipped; listeners added during it are called from the next call on.
  void Call(const std::string& evtName, const std::any& obj = {});
  void DelAll(const std::string& evtName);

 private:
  std::map<std::string, std::vector<degEventListener>> listeners;
};
