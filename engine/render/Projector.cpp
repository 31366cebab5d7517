#include "engine/render/Projector.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

void Projector::Fields(FieldArchive& a) {
  AssetField(a, "material", material_);
  a("orthographic", orthographic_);
  a("orthographicSize", orthographicSize_);
  a("fieldOfView", fieldOfView_);
  a("aspectRatio", aspectRatio_);
  a("nearClipPlane", nearClipPlane_);
  a("farClipPlane", farClipPlane_);
  a("ignoreLayers", ignoreLayers_);
}

namespace {
const bool kRegistered = (TypeRegistry::Register<Projector>(), true);
}

}  // namespace engine
