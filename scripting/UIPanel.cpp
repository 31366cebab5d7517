/*
 * Reads and writes the panel's two designer fields by name.
 */
#include "scripting/UIPanel.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {

void UIPanel::Fields(engine::FieldArchive& a) {
  a("alpha", alpha);
  a("depth", depth);
}

}  // namespace Vorkelgame
