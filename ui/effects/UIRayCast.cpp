#include "ui/effects/UIRayCast.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<UIRayCast>(), true);
}

void UIRayCast::OnPopulateMesh(engine::ui::VertexHelper& vh) { vh.Clear(); }

}  // namespace Vorkelgame
