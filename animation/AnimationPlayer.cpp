#include "animation/AnimationPlayer.h"

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

engine::Bounds AnimationPlayer::GetBounds() const {
  const std::string name = gameObject() ? gameObject()->name() : std::string();
  if (!boundsManifest_) {
    Logman::LogErrorFormat(" AnimationBoundsManifest 为空!", {name});
    return defaultBounds_;
  }
  if (!mCurrentAnimationMetadata) {
    Logman::LogErrorFormat("mCurrentAnimationMetadata 为空!", {name});
    return defaultBounds_;
  }
  auto it = boundsManifest_->bounds.find(mCurrentAnimationMetadata->name);
  if (it == boundsManifest_->bounds.end()) {
    Logman::LogErrorFormat("{0} 动画 : {1} 边界信息未找到!", {name, mCurrentAnimationMetadata->name});
    return defaultBounds_;
  }
  return it->second;
}

}  // namespace Vorkelgame
