/*
 * Stores component factories in a mutex-guarded map keyed by full type name. Each registration
 * raises a version counter, so callers can tell when an earlier lookup may be out of date.
 */
#include "engine/core/TypeRegistry.h"

#include <atomic>
#include <map>
#include <mutex>

namespace engine {
namespace {
std::map<std::string, TypeRegistry::Info>& Map() {
  static std::map<std::string, TypeRegistry::Info> m;
  return m;
}
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::atomic<uint64_t> gVersion{1};
}  // namespace

std::string ShortTypeName(const std::string& fullName) {
  auto pos = fullName.rfind('.');
  return pos == std::string::npos ? fullName : fullName.substr(pos + 1);
}

void TypeRegistry::Register(const std::string& fullName, Factory factory) {
  std::lock_guard lock(Mutex());
  Map()[fullName] = Info{fullName, ShortTypeName(fullName), std::move(factory)};
  ++gVersion;
}

uint64_t TypeRegistry::version() { return gVersion.load(std::memory_order_acquire); }

// A full name wins over short names. With "A.Mover" and "B.Mover" registered, "Mover" gives null.
// The pointer stays valid after the lock is released because entries are not erased, but
// registering the name again rewrites the entry in place.
const TypeRegistry::Info* TypeRegistry::Find(const std::string& name) {
  std::lock_guard lock(Mutex());
  auto& m = Map();
  auto it = m.find(name);
  if (it != m.end()) return &it->second;
  const Info* found = nullptr;
  for (auto& [k, v] : m) {
    if (v.shortName == name) {
      if (found) return nullptr;  // ambiguous
      found = &v;
    }
  }
  return found;
}

std::vector<std::string> TypeRegistry::Names() {
  std::lock_guard lock(Mutex());
  std::vector<std::string> out;
  for (auto& [k, v] : Map()) out.push_back(k);
  return out;
}

}  // namespace engine
