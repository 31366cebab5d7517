#pragma once
// One named object of a script-built panel: a scene object or a component, exported to the panel's
// script table under `name` (the record's name is spelled so).
//
// Serialized as {"name": ..., "obj": {"path": ..., "type": ...}}: the object's path seen from the
// panel's own object and its registered type ("engine.GameObject" for a scene object), resolved
// after the panel's hierarchy exists, so a copy made by Instantiate or read from a prefab points into
// its own hierarchy.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Vorkelgame {

struct LuaObjFeild {
  std::string name;
  engine::Ref<engine::Object> obj;

  LuaObjFeild() = default;
  LuaObjFeild(std::string n, engine::Object* o) : name(std::move(n)), obj(o) {}

  // The object as a scene object: itself, or the object of a component; null otherwise.
  engine::GameObject* gameObject() const;

  // The serialized form seen from `owner`; the object is left out (null) when it is outside the
  // owner's hierarchy.
  nlohmann::json Write(const engine::Component* owner) const;
  // Reads the serialized form; the object is found by Resolve.
  void Read(const nlohmann::json& j);
  // Finds a read object below (or above) `owner`; nothing when there is nothing pending.
  void Resolve(const engine::Component* owner);

 private:
  nlohmann::json pending;
};

using LuaObjFeildList = std::vector<LuaObjFeild>;

}  // namespace Vorkelgame
