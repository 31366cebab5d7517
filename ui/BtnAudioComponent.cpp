#include "ui/BtnAudioComponent.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<BtnAudioComponent>(), true);
}

void BtnAudioComponent::Fields(engine::FieldArchive& a) { a("audioID", audioID); }

}  // namespace Vorkelgame
