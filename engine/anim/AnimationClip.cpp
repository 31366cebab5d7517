#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

AnimationClip* AnimationClip::Create(const std::string& name, float length, bool loop) {
  auto* c = ObjectStore::New<AnimationClip>();
  c->set_name(name);
  c->set_length(length);
  c->set_isLooping(loop);
  return c;
}

void AnimationClip::set_length(float seconds) { length_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace engine
