/*
 * Drives skinned models through the engine's Animator, with clip metadata kept beside it for
 * lookups by name. Init finds the Animator and must succeed before playback; PlayAnimation and
 * SetPlaySpeed run verify again before they touch it.
 */
#include "animation/NativeAnimationRenderer.h"

#include "animation/AnimationContent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void NativeAnimationRenderer::Fields(engine::FieldArchive& a) {
  AnimationRendererBase::Fields(a);
  AnimationContent::ClipsField(a, "AnimationMetadatas", AnimationMetadatas);
}

bool NativeAnimationRenderer::Init(const std::string& identity, int instanceId) {
  ResolveRenderers();
  for (const auto& ref : Renderers) {
    auto* r = dynamic_cast<engine::SkinnedMeshRenderer*>(ref.get());
    // Renderer problems are only logged; Init fails only when verify finds no Animator or
    // controller.
    if (!r) {
      engine::Debug::LogError(identity + " NativeAnimationRenderer 包含空的渲染器！");
      continue;
    }
    if (!r->sharedMaterial()) Logman::LogErrorFormat("{0} : {1} 材质球为空!!", {r->gameObject()->name(), OwnerName()});
  }
  mAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!verify()) return false;
  if (AnimationRendererBase::Init(identity, instanceId)) return true;
  // The controller can be read without a check because verify has just passed. Its clip count
  // serves only as the capacity argument; the entries come from AnimationMetadatas.
  const size_t capacity = mAnimator->runtimeAnimatorController()->animationClips().size();
  SetAnimationManifest(identity, BuildMetadataDict(AnimationMetadatas, capacity));
  return true;
}

bool NativeAnimationRenderer::verify() const {
  engine::Animator* a = mAnimator.get();
  if (!a) {
    Logman::LogErrorFormat("{0} Animator 组件为空!", {OwnerName()});
    return false;
  }
  if (!a->runtimeAnimatorController()) {
    Logman::LogErrorFormat("{0} AnimatorController 组件为空!", {OwnerName()});
    return false;
  }
  return true;
}

std::shared_ptr<AnimationMetadataBase> NativeAnimationRenderer::PlayAnimation(const std::string& name) {
  if (!verify()) return nullptr;
  auto found = GetAnimationMetadataByName(name);
  // The Animator is told to play only names that have metadata; for others the current clip goes
  // on and null is returned.
  if (found) {
    mCurrentMetadata = found;
    mAnimator->Play(name);
  }
  return found;
}

void NativeAnimationRenderer::SetPlaySpeed(float speed) {
  if (verify()) mAnimator->set_speed(speed);
}

engine::MaterialPropertyBlock& NativeAnimationRenderer::MaterialBlock() {
  // Made on first use and then reused, so values set earlier stay in the block.
  if (!mMaterialBlock) mMaterialBlock = std::make_shared<engine::MaterialPropertyBlock>();
  return *mMaterialBlock;
}

}  // namespace Vorkelgame
