#pragma once
// Added to every engine input field of a panel: when the application regains focus while the input
// field on this object is focused, the field is deselected (which ends its edit).
#include "engine/scene/Component.h"

namespace Vorkelgame {

class FixAndroidInput : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.FixAndroidInput")
 protected:
  void OnApplicationFocus(bool focus) override;
};

}  // namespace Vorkelgame
