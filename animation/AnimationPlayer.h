#pragma once
// The baked-animation player component. Of its services this holds the bounds lookup: the baked
// bounds of each clip, by animation name, in the player's bounds manifest.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

// Baked bounds (centre and size) of the clips of one model, by animation name.
struct AnimationBoundsManifest {
  std::map<std::string, engine::Bounds> bounds;
};

// What the player knows of the clip now playing.
struct AnimationMetadata {
  std::string name;
};

class AnimationPlayer : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Animation.Runtime.AnimationPlayer")
 public:
  // The baked bounds of the clip now playing; the default bounds (logged on the formatted error
  // channel) when the manifest, the current clip or its entry is missing.
  engine::Bounds GetBounds() const;

  void SetBoundsManifest(std::shared_ptr<const AnimationBoundsManifest> manifest) { boundsManifest_ = std::move(manifest); }
  // The clip now playing; nullopt when none.
  void SetCurrentAnimation(std::optional<AnimationMetadata> metadata) { mCurrentAnimationMetadata = std::move(metadata); }
  const engine::Bounds& defaultBounds() const { return defaultBounds_; }
  void set_defaultBounds(const engine::Bounds& b) { defaultBounds_ = b; }

 private:
  std::shared_ptr<const AnimationBoundsManifest> boundsManifest_;
  std::optional<AnimationMetadata> mCurrentAnimationMetadata;
  engine::Bounds defaultBounds_{engine::Vector3::zero(), engine::Vector3::one()};
};

}  // namespace Vorkelgame
