#pragma once
// Payload of the editor's window events (UI_OPEN, UI_CLOSE, UI_CLOSE_ALL): the window's name, the
// anchored position it takes under the window root (zero unless given) and the argument of its
// Init (empty unless given).
#include <any>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "mapeditor/data/EditorEvents.h"

namespace com::vorkelgame::tools {

class UIEvent : public IEvent {
 public:
  explicit UIEvent(std::string name_) : name(std::move(name_)) {}
  UIEvent(std::string name_, std::any obj_) : name(std::move(name_)), obj(std::move(obj_)) {}
  UIEvent(std::string name_, engine::Vector3 pos_) : pos(pos_), name(std::move(name_)) {}
  UIEvent(std::string name_, engine::Vector3 pos_, std::any obj_) : pos(pos_), name(std::move(name_)), obj(std::move(obj_)) {}

  engine::Vector3 pos;
  std::string name;
  std::any obj;
};

// The engine object an event argument holds (as T* or engine::Ref<T>), or null for anything else
// or a destroyed object.
template <class T>
T* ObjectArg(const std::any& obj) {
  if (const auto* p = std::any_cast<T*>(&obj)) return *p;
  if (const auto* r = std::any_cast<engine::Ref<T>>(&obj)) return r->get();
  return nullptr;
}

}  // namespace com::vorkelgame::tools
