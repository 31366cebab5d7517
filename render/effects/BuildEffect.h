#pragma once
// Click flash of a building: "_ClickColor" dips from 1 towards a target and back over a time, in one
// property block shared by every building; names containing "_Shadow" are left out.
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class BuildEffect : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.BuildEffect")
 public:
  static engine::MaterialPropertyBlock& mPropertyBlock();
  float mTotalTime = 0.5f;
  float mTargetColor = 1.0f;
  float mCurTime = 0.0f;
  std::vector<engine::Ref<engine::Renderer>> mRenderers;
  bool mIsPlay = false;

  void PlayClickEffect(float color, float totalTime);
  // The brightness at `u` (0..1) of a flash towards `target`.
  static float Brightness(float target, float u);

 protected:
  void Update() override;

 private:
  void Reset();
  bool mCollected = false;
};

}  // namespace Vorkelgame
