#pragma once
// Payload of the editor's window events: the window's name, optionally a position and an object.
#include <any>
#include <string>

#include "engine/math/Vector3.h"
#include "mapeditor/data/EditorEvents.h"

namespace com::vorkelgame::tools {

class UIEvent : public IEvent {
 public:
  explicit UIEvent(std::string name_) : name(std::move(name_)) {}
  UIEvent(std::string name_, engine::Vector3 pos_, std::any obj_ = {}) : name(std::move(name_)), pos(pos_), obj(std::move(obj_)) {}
  std::string name;
  engine::Vector3 pos;
  std::any obj;
};

}  // namespace com::vorkelgame::tools
