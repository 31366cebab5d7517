/*
 * Passes a panel's depth, sorting and render-queue settings through the archive, each under its
 * field name.
 */
#include "engine/ui/HudToolkit.h"

#include "engine/scene/FieldArchive.h"

namespace engine::hud {

void Panel::Fields(FieldArchive& a) {
  a("depth", depth);
  a("startingRenderQueue", startingRenderQueue);
  a("useSortingOrder", useSortingOrder);
  a("sortingOrder", sortingOrder);
  a("renderQueue", renderQueue);
}

}  // namespace engine::hud
