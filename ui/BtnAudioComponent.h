#pragma once
// Names the click sound of the button on its object; sent with the "PlayClickAudio" notification.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class BtnAudioComponent : public engine::Behaviour {
  ENGINE_TYPE("BtnAudioComponent")
 public:
  int audioID = -1;  // -1 when not set

  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
