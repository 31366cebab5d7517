#pragma once
// Object references in serialized fields. A reference is written as {"instanceID": id, "name": name}
// and read back to the same live object (Instantiate's copy); references that name an asset of a bundle
// or package ({"asset": path, ...}) are resolved by the resolver the content loader installs.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

class AssetRefs {
 public:
  using Resolver = std::function<Object*(const nlohmann::json& ref)>;
  // Replaces the resolver for references that are not live objects (null removes it).
  static void SetResolver(Resolver resolver);
  // null for a null or destroyed object.
  static nlohmann::json Write(const Object* o);
  // The object a reference names, or null.
  static Object* Read(const nlohmann::json& ref);
};

// Declares one reference field: a("name", ref) for object references.
template <class T>
void AssetField(FieldArchive& a, const char* name, Ref<T>& ref) {
  if (!a.reading()) {
    nlohmann::json j = AssetRefs::Write(ref.get());
    a(name, j);
    return;
  }
  const nlohmann::json* it = a.Find(name);
  if (!it) return;
  ref = Ref<T>(dynamic_cast<T*>(AssetRefs::Read(*it)));
}

template <class T>
void AssetField(FieldArchive& a, const char* name, std::vector<Ref<T>>& refs) {
  if (!a.reading()) {
    nlohmann::json arr = nlohmann::json::array();
    for (auto& r : refs) arr.push_back(AssetRefs::Write(r.get()));
    a(name, arr);
    return;
  }
  const nlohmann::json* it = a.Find(name);
  if (!it || !it->is_array()) return;
  refs.clear();
  for (const auto& j : *it) refs.emplace_back(dynamic_cast<T*>(AssetRefs::Read(j)));
}

}  // namespace engine
