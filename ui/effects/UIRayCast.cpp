/*
 * Clears the vertex helper instead of filling it with a quad.
 */
#include "ui/effects/UIRayCast.h"

#include "engine/ui/VertexHelper.h"

namespace Vorkelgame {

void UIRayCast::OnPopulateMesh(engine::ui::VertexHelper& vh) { vh.Clear(); }

}  // namespace Vorkelgame
