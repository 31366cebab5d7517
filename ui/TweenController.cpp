/*
 * Runs one scale tween at a time: StartScale stores the end points and shows the first state,
 * Update advances the clock, and Apply writes the interpolated scale to the target.
 */
#include "ui/TweenController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame::Tween {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<TweenController>(), true);
}

void TweenController::StartScale(engine::GameObject* obj, engine::Vector3 fromScale, engine::Vector3 toScale,
                                 bool isOpenOnlyType) {
  if (!obj) return;
  mTarget = engine::Ref<engine::GameObject>(obj);
  mFrom = fromScale;
  mTo = toScale;
  mOpenOnly = isOpenOnlyType;
  mElapsed = 0.0f;
  mPlaying = true;
  // With a time of 0 or less the end scale is set here and playing stops, before Update would
  // divide by time.
  Apply(time > 0.0f ? 0.0f : 1.0f);
  if (time <= 0.0f) mPlaying = false;
}

void TweenController::Update() {
  if (!mPlaying) return;
  mElapsed += engine::Time::deltaTime();
  // Capped so a late frame ends exactly on the target scale: 0.36 of 0.3 seconds gives 1, not 1.2.
  const float t = std::min(1.0f, mElapsed / time);
  Apply(t);
  if (t >= 1.0f) mPlaying = false;
}

void TweenController::Apply(float t) {
  engine::GameObject* go = mTarget.get();
  if (!go) {
    mPlaying = false;
    return;
  }
  go->transform()->set_localScale(mFrom + (mTo - mFrom) * t);
}

void TweenController::Dispose() {
  mPlaying = false;
  mTarget.reset();
}

void TweenController::DisposeAll() {
  Dispose();
  luaCallback.Dispose();
  luaSelf.Dispose();
}

void TweenController::OnDestroy() { DisposeAll(); }

void TweenController::Fields(engine::FieldArchive& a) { a("time", time); }

}  // namespace Vorkelgame::Tween
