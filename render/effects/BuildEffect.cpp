/*
 * Plays a brightness flash over a building's renderers: PlayClickEffect arms it, Update writes the
 * current value through the shared property block, and Reset takes the block off again.
 */
#include "render/effects/BuildEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {

engine::MaterialPropertyBlock& BuildEffect::mPropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}

void BuildEffect::PlayClickEffect(float color, float totalTime) {
  mTotalTime = totalTime;
  mTargetColor = color;
  mIsPlay = true;
  // Renderers are gathered on the first play only; children added later do not flash.
  if (mCollected) return;
  mCollected = true;
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>())
    if (r->gameObject()->name().find("_Shadow") == std::string::npos) mRenderers.emplace_back(r);
}

float BuildEffect::Brightness(float target, float u) {
  // The two halves meet halfway to the target, not at it: for a target of 2, u = 0.25 gives 1.25,
  // u = 0.5 gives 1.5 and u = 1 returns to 1.
  return u < 0.5f ? 1.0f + (target - 1.0f) * u : target + (1.0f - target) * u;
}

void BuildEffect::Update() {
  if (!mIsPlay) return;
  mCurTime += engine::Time::deltaTime();
  // A zero time never advances: the flash holds at 1 until the next play with a positive time.
  const float u = mTotalTime == 0.0f ? 0.0f : std::clamp(mCurTime / mTotalTime, 0.0f, 1.0f);
  const float v = Brightness(mTargetColor, u);
  mPropertyBlock().SetColor("_ClickColor", engine::Color(v, v, v, 1.0f));
  for (auto& ref : mRenderers)
    if (engine::Renderer* r = ref.get()) r->SetPropertyBlock(&mPropertyBlock());
  if (u >= 1.0f) Reset();
}

void BuildEffect::Reset() {
  mIsPlay = false;
  mCurTime = 0.0f;
  mTargetColor = 1.0f;
  for (auto& ref : mRenderers)
    if (engine::Renderer* r = ref.get()) r->SetPropertyBlock(nullptr);
}

}  // namespace Vorkelgame
