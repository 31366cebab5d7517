#include "engine/ui/HudToolkit.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"

namespace engine::hud {
namespace {
const bool kRegistered = (TypeRegistry::Register<Panel>(), TypeRegistry::Register<Widget>(),
                          TypeRegistry::Register<Root>(), true);
}

void Panel::Fields(FieldArchive& a) {
  a("depth", depth);
  a("startingRenderQueue", startingRenderQueue);
  a("useSortingOrder", useSortingOrder);
  a("sortingOrder", sortingOrder);
  a("renderQueue", renderQueue);
}

}  // namespace engine::hud
