#pragma once
// The panel of the widget toolkit for 3D heads-up layers: groups the widgets below it into one draw
// call list. Script helpers only add it (disabled), so the widgets below it are not drawn by it.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class UIPanel : public engine::Behaviour {
  ENGINE_TYPE("UIPanel")
 public:
  float alpha = 1.0f;
  int depth = 0;

  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
