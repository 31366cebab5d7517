#include "scripting/UIPanel.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<UIPanel>(), true);
}

void UIPanel::Fields(engine::FieldArchive& a) {
  a("alpha", alpha);
  a("depth", depth);
}

}  // namespace Vorkelgame
