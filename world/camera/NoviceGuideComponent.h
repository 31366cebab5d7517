#pragma once
// The tutorial's hook on a UI object: it announces itself to the script notification bus when it
// wakes or is enabled ("addGuideGameObject") and when it is destroyed ("removeGuideGameObject"),
// and a click on it advances the tutorial ("startNextGuide").
#include "engine/scene/Component.h"

namespace Vorkelgame::NoviceGuide {

class NoviceGuideComponent : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.NoviceGuide.NoviceGuideComponent")
 public:
  // Stored for scripts: the tutorial forces the player to the current step, and that step's id.
  static bool isInForceGuide;
  static int curComponentId;

  int componentId = -1;  // -1 marks an element that is always allowed
  bool isOnEnable = false;  // announce on every enabling instead of on waking
  bool isRemoveGuideObj = true;
  int guideId = 0;
  bool isOpenGuide = false;
  bool isExecuteFunctionOnAwake = true;

  // Posts "addGuideGameObject" (componentId, object) unless componentId is 0.
  void AddGuideGameObject();
  // Posts "startNextGuide" (componentId) when componentId is above 0.
  void OnPointerClick();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame::NoviceGuide
