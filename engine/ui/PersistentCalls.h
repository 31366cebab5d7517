#pragma once
// Listeners set up in a template: each names a component (by its object, as reference fields do, and
// its type) and a method of it, and is called through the script binding, as a listener a script
// added is. The form in a prefab is
//
//   "m_OnEndEdit": {"m_PersistentCalls": [{"m_Target": {"path": "../Panel", "type": "Vorkelgame.X"},
//                                          "m_MethodName": "OnEdited"}]}
//
// The binding of the script state installs the invoker; without one a call is logged and skipped.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/ComponentRef.h"

namespace engine {
class Component;
class FieldArchive;
}  // namespace engine

namespace engine::ui {

// The values events pass to their listeners and take back from a validator.
using PersistentArgument = std::variant<bool, double, std::string>;

// Calls `method` of `target` with the arguments; returns its first result when it is a boolean,
// number or text, else nullopt (also when the call failed, which the invoker logs).
using PersistentCallInvoker = std::function<std::optional<PersistentArgument>(
    Component* target, const std::string& method, const std::vector<PersistentArgument>& args)>;

class PersistentCalls {
 public:
  // Replaces the invoker (an empty one removes it).
  static void SetInvoker(PersistentCallInvoker invoker);
  static bool HasInvoker();

  bool empty() const { return calls_.empty(); }
  size_t size() const { return calls_.size(); }
  void Add(Component* target, std::string method);
  void Clear() { calls_.clear(); }
  // The target of call i (resolved from the owner's hierarchy) and its method name.
  Component* target(size_t i, const Component* owner) const;
  const std::string& method(size_t i) const { return calls_[i].method; }

  // Calls each in order (a call whose target is gone is logged and skipped); returns the result of
  // the last call that gave one.
  std::optional<PersistentArgument> Invoke(const Component* owner, const std::vector<PersistentArgument>& args) const;

  // The field `name` as {"m_PersistentCalls": [...]}; entries without a method name are left out.
  void Field(FieldArchive& a, const char* name, const Component* owner);

 private:
  struct Call {
    ComponentRef<Component> target;
    std::string method;
  };
  std::vector<Call> calls_;
};

}  // namespace engine::ui
