#pragma once
// Delayed showing of an effect on request: StartDelay hides the object and shows it again after
// `delayTime` seconds of game time ("DelayFunc"); with `duration` > 0 the object is destroyed that
// long after it was shown. Nothing happens at start, so the effect shows at once until asked.
#include "engine/scene/Component.h"
#include "engine/scene/Delayed.h"

namespace Vorkelgame {

class DelayFx : public engine::Behaviour, public engine::Invokable {
  ENGINE_TYPE("DelayFx")
 public:
  float delayTime = 1.0f;
  float duration = 0.0f;

  void StartDelay();
  // The delayed step: shows the object and schedules its end.
  void DelayFunc();
  int startCount() const { return mStartCount; }

  bool OnInvoke(const std::string& method) override;
  void Fields(engine::FieldArchive& a) override;

 private:
  int mStartCount = 0;
};

}  // namespace Vorkelgame
