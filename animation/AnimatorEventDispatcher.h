#pragma once
// Relays the animation events of an animated object's clips to script functions: listeners by
// event name, and two callback pairs (function and table) for plain and anim-open events.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaDelegate;

class AnimatorEventDispatcher : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.AnimatorEventDispatcher")
 public:
  AnimatorEventDispatcher();
  ~AnimatorEventDispatcher() override;

  // A second listener for one name is refused (logged); the first stays.
  void RegisterEventListener(const std::string& eventName, lua::LuaFunction function, lua::LuaTable table);
  void UnRegisterEventListener(const std::string& eventName);
  // Calls the listener of that name with its table as its one argument; other names are ignored.
  void OnEvent(const std::string& eventName);
  // A present argument replaces the stored one (released first); a missing one keeps it.
  void SetEventCallBackFunc(lua::LuaFunction function, lua::LuaTable table);
  // Calls the function with the table when both are stored.
  void OnCallBack();
  void SetAnimOpenCallBackFunc(lua::LuaFunction function, lua::LuaTable table);
  void OnAnimOpenCallBack();
  size_t listenerCount() const { return interactives.size(); }

  // Animation events reach the three handlers by method name.
  bool OnMessage(const std::string& method, const std::string& text) override;

 protected:
  void OnDestroy() override;

 private:
  std::unordered_map<std::string, std::unique_ptr<LuaDelegate>> interactives;
  lua::LuaFunction m_CallBack;
  lua::LuaTable m_LuaSelf;
  lua::LuaFunction animOpenCallBack;
  lua::LuaTable animOpenLuaSelf;
};

}  // namespace Vorkelgame
