/*
 * Connects prefab parsing to bundle loading; until Register has run, prefab assets load as
 * RawAsset.
 */
#include "engine/content/PrefabAssetKind.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/scene/Prefab.h"

namespace engine {

void PrefabAssetKind::Register() {
  AssetBundle::RegisterKind(bundle::kind::Prefab,
                            [](const AssetSource& s) -> Object* { return Prefab::Parse(s.bytes, s.name); });
}

}  // namespace engine
