#pragma once
// Registry of component types by full type name ("Vorkelgame.Package.Runtime.VersionControl").
#include <functional>
#include <memory>
#include <string>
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

  static void Register(const std::string& fullName, Factory factory);
  template <class T>
  static void Register() {
    Register(T::StaticTypeName(), [] { return std::unique_ptr<Component>(new T()); });
  }
  // Finds by full name, or by short name when unambiguous.
  static const Info* Find(const std::string& name);
  static std::vector<std::string> Names();
};

std::string ShortTypeName(const std::string& fullName);

}  // namespace engine

// Declares a component's registered full type name.
#define ENGINE_TYPE(FullName)                                  \
 public:                                                       \
  static const char* StaticTypeName() { return FullName; }     \
  const char* TypeName() const override { return FullName; }   \
                                                               \
 private:
