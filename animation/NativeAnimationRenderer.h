#pragma once
// Native back end: the engine's skeletal animator plays the clips; the renderer starts states by
// name and sets the speed. The player does not step frames for this kind.
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationRendererBase.h"

namespace engine {
class Animator;
class MaterialPropertyBlock;
}  // namespace engine

namespace Vorkelgame {

class NativeAnimationRenderer : public AnimationRendererBase {
  ENGINE_TYPE("Vorkelgame.Animation.Runtime.SkinnedAnimation.Native.NativeAnimationRenderer")
 public:
  std::vector<std::shared_ptr<AnimationMetadataBase>> AnimationMetadatas;

  void Fields(engine::FieldArchive& a) override;
  bool Init(const std::string& identity, int instanceId) override;
  std::shared_ptr<AnimationMetadataBase> PlayAnimation(const std::string& name) override;
  void PlayAnimationFrame(int) override {}
  std::shared_ptr<AnimationMetadataBase> GetCurrentAnimationMetadata() override { return mCurrentMetadata; }
  void SetPlaySpeed(float speed) override;
  engine::Animator* animator() const { return mAnimator.get(); }
  // A per-renderer override block, made on first use.
  engine::MaterialPropertyBlock& MaterialBlock();

 private:
  bool verify() const;
  engine::Ref<engine::Animator> mAnimator;
  std::shared_ptr<AnimationMetadataBase> mCurrentMetadata;
  std::shared_ptr<engine::MaterialPropertyBlock> mMaterialBlock;
};

}  // namespace Vorkelgame
