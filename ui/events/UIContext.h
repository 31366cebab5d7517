#pragma once
// Context values attached to scene objects: one value, and values by name.
#include <any>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"

namespace Vorkelgame {

class UIContext : public engine::Behaviour {
  ENGINE_TYPE("UIContext")
 public:
  std::any context;
  std::optional<std::map<std::string, std::any>> pairs;  // created by the first named attach

  static void Attach(engine::GameObject* go, std::any context);
  static void Attach(engine::GameObject* go, const std::string& name, std::any context);
  // Destroys the component at once (spelled so).
  static void Dettach(engine::GameObject* go);
  // The context; empty when `go` has no component.
  static std::any Get(engine::GameObject* go);
  // The context as a T: nullopt without a component or a context; another type throws
  // std::bad_any_cast.
  template <class T>
  static std::optional<T> Get(engine::GameObject* go) {
    UIContext* c = go ? go->GetComponent<UIContext>() : nullptr;
    if (!c || !c->context.has_value()) return std::nullopt;
    return std::any_cast<T>(c->context);
  }
  // The named entry as a T: nullopt without a component, map, entry or value; another type throws.
  template <class T>
  static std::optional<T> Get(engine::GameObject* go, const std::string& name) {
    UIContext* c = go ? go->GetComponent<UIContext>() : nullptr;
    if (!c || !c->pairs) return std::nullopt;
    auto it = c->pairs->find(name);
    if (it == c->pairs->end() || !it->second.has_value()) return std::nullopt;
    return std::any_cast<T>(it->second);
  }

 private:
  static UIContext* Take(engine::GameObject* go);
};

}  // namespace Vorkelgame
