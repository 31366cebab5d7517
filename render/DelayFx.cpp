#include "render/DelayFx.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<DelayFx>(), true);
}

void DelayFx::StartDelay() {
  ++mStartCount;
  mElapsed = 0.0f;
  mCounting = true;
  ShowChildren(delayTime <= 0.0f);
  if (delayTime <= 0.0f) mCounting = false;
}

void DelayFx::Update() {
  if (!mCounting) return;
  mElapsed += engine::Time::deltaTime();
  if (mElapsed < delayTime) return;
  mCounting = false;
  ShowChildren(true);
}

void DelayFx::ShowChildren(bool show) {
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(show);
}

void DelayFx::Fields(engine::FieldArchive& a) { a("delayTime", delayTime); }

}  // namespace Vorkelgame
