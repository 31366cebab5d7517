#pragma once
// Marker components of content templates.
#include "engine/core/Object.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {

// Names another template the carrying template depends on; no behaviour.
class PrefabsDependent : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Asset.Runtime.PrefabsDependent")

 public:
  engine::Ref<engine::Object> prefab;
  void Fields(engine::FieldArchive& a) override { engine::AssetField(a, "prefab", prefab); }
};

// Identifies a template asset; its creation and per-frame callbacks do nothing.
class TezAssetIdentify : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Asset.Runtime.TezAssetIdentify")
};

}  // namespace Vorkelgame
