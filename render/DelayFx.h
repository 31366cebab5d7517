#pragma once
// Delayed activation of an effect: the children of the object are shown once `delayTime` seconds of
// game time have passed since the last StartDelay. Counting waits for StartDelay.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class DelayFx : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DelayFx")
 public:
  float delayTime = 0.0f;

  // Hides the children and restarts the count.
  void StartDelay();
  bool counting() const { return mCounting; }
  float elapsed() const { return mElapsed; }
  int startCount() const { return mStartCount; }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;

 private:
  void ShowChildren(bool show);
  bool mCounting = false;
  float mElapsed = 0.0f;
  int mStartCount = 0;
};

}  // namespace Vorkelgame
