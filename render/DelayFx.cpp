#include "render/DelayFx.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {

void DelayFx::StartDelay() {
  ++mStartCount;
  gameObject()->SetActive(false);
  engine::Delayed::Invoke(this, "DelayFunc", delayTime);
}

void DelayFx::DelayFunc() {
  gameObject()->SetActive(true);
  if (duration > 0.0f) engine::Delayed::DestroyAfter(gameObject(), duration);
}

bool DelayFx::OnInvoke(const std::string& method) {
  if (method != "DelayFunc") return false;
  DelayFunc();
  return true;
}

void DelayFx::Fields(engine::FieldArchive& a) {
  a("delayTime", delayTime);
  a("duration", duration);
}

}  // namespace Vorkelgame
