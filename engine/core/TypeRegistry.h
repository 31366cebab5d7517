#pragma once
// Registry of component types by full type name ("Vorkelgame.Package.Runtime.VersionControl").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  struct Info {
    std::string fullName;
    std::string shortName;
    Factory factory;
  };

  // Registering a name again replaces its entry (registration is idempotent).
  static void Register(const std::string& fullName, Factory factory);
  template <class T>
  static void Register() {
    Register(T::StaticTypeName(), [] { return std::unique_ptr<Component>(new T()); });
  }
  // Finds by full name, or by short name when unambiguous.
  static const Info* Find(const std::string& name);
  // Moves with every registration: what Find answered holds while it stays the same.
  static uint64_t version();
  static std::vector<std::string> Names();
};

std::string ShortTypeName(const std::string& fullName);

}  // namespace engine

// Declares a component's registered full type name. Every class declaring one is registered at
// start-up from the program's composition list (and engine::RegisterEngineTypes for the engine's own).
#define ENGINE_TYPE(FullName)                                                              \
 public:                                                                                   \
  static const char* StaticTypeName() { return FullName; }                                 \
  const char* TypeName() const override {                                                  \
    static_assert(!std::is_abstract_v<std::remove_cvref_t<decltype(*this)>>,               \
                  "an abstract component base declares its name with ENGINE_ABSTRACT_TYPE"); \
    return FullName;                                                                       \
  }                                                                                        \
                                                                                           \
 private:

// Declares the full type name of an abstract component base. It is never registered: nothing can
// create one, and only its concrete derived types are added to objects.
#define ENGINE_ABSTRACT_TYPE(FullName)                                                     \
 public:                                                                                   \
  static const char* StaticTypeName() { return FullName; }                                 \
  const char* TypeName() const override {                                                  \
    static_assert(std::is_abstract_v<std::remove_cvref_t<decltype(*this)>>,                \
                  "a concrete component declares its name with ENGINE_TYPE");              \
    return FullName;                                                                       \
  }                                                                                        \
                                                                                           \
 private:
