/*
 * Turns object references into JSON and back through a static table from instance ID to object.
 * Write enters the object in the table; Read looks there first and falls back to the resolver when
 * the ID is unknown or its object is gone.
 */
#include "engine/render/AssetRef.h"

#include <unordered_map>

#include "engine/render/PlayerHooks.h"

namespace engine {
namespace {

struct Table {
  std::unordered_map<int, Ref<Object>> live;
  AssetRefs::Resolver resolver;
  int epoch = -1;
  int writes = 0;
};

Table& T() {
  static Table t;
  int now = PlayerEpoch();
  if (t.epoch != now) {
    // Only the live objects go with the old epoch; the resolver stays installed.
    t.live.clear();
    t.epoch = now;
  }
  return t;
}

}  // namespace

void AssetRefs::SetResolver(Resolver resolver) { T().resolver = std::move(resolver); }

nlohmann::json AssetRefs::Write(const Object* o) {
  if (!o || o->IsDestroyed()) return nullptr;
  Table& t = T();
  // Every 256th write sweeps out entries whose object is gone, which bounds the growth of dead
  // entries.
  if (++t.writes % 256 == 0) std::erase_if(t.live, [](auto& kv) { return !kv.second; });
  t.live[o->GetInstanceID()] = Ref<Object>(const_cast<Object*>(o));
  return {{"instanceID", o->GetInstanceID()}, {"name", o->name()}};
}

Object* AssetRefs::Read(const nlohmann::json& ref) {
  if (!ref.is_object()) return nullptr;
  Table& t = T();
  if (auto it = ref.find("instanceID"); it != ref.end() && it->is_number_integer()) {
    auto found = t.live.find(it->get<int>());
    if (found != t.live.end() && found->second) return found->second.get();
  }
  return t.resolver ? t.resolver(ref) : nullptr;
}

}  // namespace engine
