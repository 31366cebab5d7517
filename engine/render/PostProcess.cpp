/*
 * Creates profiles, looks up effects by type name and lists the fields of volumes and layers for
 * the archive.
 */
#include "engine/render/PostProcess.h"

#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

PostProcessProfile* PostProcessProfile::Create(const std::string& name) {
  auto* p = ObjectStore::New<PostProcessProfile>();
  p->set_name(name);
  return p;
}

// Compares exact names, so a base type's name does not find a derived effect, whereas GetSetting's
// dynamic_cast does.
bool PostProcessProfile::HasSettings(const std::string& typeName) const {
  for (const auto& s : settings_)
    if (s && typeName == s->TypeName()) return true;
  return false;
}

void PostProcessVolume::Fields(FieldArchive& a) {
  AssetField(a, "sharedProfile", shared_);
  a("isGlobal", isGlobal);
  a("weight", weight);
  a("priority", priority);
}

void PostProcessLayer::Fields(FieldArchive& a) { a("volumeLayer", volumeLayer); }

}  // namespace engine
