#include "world/camera/WarCurve.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<WarCurve>(), true);
}

void WarCurve::Fields(engine::FieldArchive& a) {
  a("curveGO", curveGO);
  a("curveBack", curveBack);
}

}  // namespace Vorkelgame
