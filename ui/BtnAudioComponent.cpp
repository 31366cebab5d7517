/*
 * Exchanges the component's sound id with the field archive under "audioID".
 */
#include "ui/BtnAudioComponent.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {

void BtnAudioComponent::Fields(engine::FieldArchive& a) { a("audioID", audioID); }

}  // namespace Vorkelgame
