/*
 * Keeps one table, keyed by instance id, that joins each asset to its bundle and its hold count.
 * Track and Hold may come in either order for an asset, since both create the entry when needed.
 * The sweep then destroys assets that came from a bundle, have no holds left and whose bundle is
 * gone.
 */
#include "engine/content/AssetGarbage.h"

#include <unordered_map>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Tracked {
  Ref<Object> asset;
  Ref<AssetBundle> bundle;
  int holds = 0;
  bool fromBundle = false;  // only assets made from a bundle are ever unloaded here
};

// By instance id; entries of destroyed assets are dropped on the next sweep.
std::unordered_map<int, Tracked>& Table() {
  static std::unordered_map<int, Tracked> table;
  return table;
}

void DropDead() {
  auto& table = Table();
  for (auto it = table.begin(); it != table.end();) {
    if (!it->second.asset) it = table.erase(it);
    else ++it;
  }
}

}  // namespace

void AssetGarbage::Track(Object* asset, AssetBundle* bundle) {
  if (!asset || asset->IsDestroyed()) return;
  Tracked& t = Table()[asset->GetInstanceID()];
  // An entry left by another object under this id is reset so its holds are not inherited; for the
  // same asset the holds survive.
  if (t.asset.get() != asset) t = Tracked{};
  t.asset = asset;
  t.bundle = bundle;
  t.fromBundle = true;
}

void AssetGarbage::Hold(Object* asset) {
  if (!asset || asset->IsDestroyed()) return;
  Tracked& t = Table()[asset->GetInstanceID()];
  // An asset held without being tracked is counted, but fromBundle stays false, so the sweep
  // leaves it alone.
  if (t.asset.get() != asset) t = Tracked{Ref<Object>(asset), nullptr, 0, false};
  ++t.holds;
}

void AssetGarbage::Unhold(Object* asset) {
  if (!asset) return;
  auto it = Table().find(asset->GetInstanceID());
  if (it == Table().end() || it->second.asset.get() != asset || it->second.holds <= 0) return;
  --it->second.holds;
}

int AssetGarbage::HoldCount(const Object* asset) {
  if (!asset) return 0;
  auto it = Table().find(asset->GetInstanceID());
  if (it == Table().end() || it->second.asset.get() != asset) return 0;
  return it->second.holds;
}

size_t AssetGarbage::UnloadUnusedAssets() {
  DropDead();
  std::vector<Ref<Object>> unused;
  // Candidates are gathered first, so the table is not being walked while objects are destroyed.
  for (auto& [id, t] : Table())
    if (t.fromBundle && t.holds <= 0 && !t.bundle) unused.push_back(t.asset);
  size_t freed = 0;
  for (auto& r : unused) {
    // Checked again because destroying an earlier candidate may have ended this one too.
    if (Object* o = r.get()) {
      Object::DestroyImmediate(o);
      ++freed;
    }
  }
  DropDead();
  return freed;
}

size_t AssetGarbage::TrackedCount() {
  DropDead();
  return Table().size();
}

}  // namespace engine
