#pragma once
// Sits beside an engine input field: when the application regains focus while that field is being
// edited, the edit ends (through the field's deselect handler, with its end-of-edit event).
#include "engine/scene/Component.h"

class FixAndroidInput : public engine::Behaviour {
  ENGINE_TYPE("FixAndroidInput")
 protected:
  void OnApplicationFocus(bool focus) override;
};
