#pragma once
// GPU-skinned back end: the shader skins from bone poses baked into an animation texture; the
// renderer only writes the frame slot into each renderer's override block. Its manager decides
// GPU instancing and the render queues of the skinned materials.
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationRendererBase.h"
#include "foundation/Countor.h"
#include "foundation/Singleton.h"

namespace engine {
class DataAsset;
class Material;
}  // namespace engine

namespace Vorkelgame {

class MaterialContainer : public Countor {
 public:
  engine::Ref<engine::Material> OriginMat;
  engine::Ref<engine::Material> Mat;
  // Destroys Mat at once.
  void Clear() override;
};

class GPUSkinnedAnimationManager : public Singleton<GPUSkinnedAnimationManager> {
 public:
  static constexpr int32_t GPUSkinnedMaterialQueueStartAt = 2100;
  struct ShaderPropertys {
    static int GPUSkinnedFrame();           // "_FrameIndex"
    static int GPUSkinnedAnimationTex();    // "_AnimationTex"
    static int GPUSkinnedPixelsPerFrame();  // "_NumPixelsPerFrame"
  };

  GPUSkinnedAnimationManager();
  // Decided once: false on devices whose graphics version names OpenGL ES 3.0.
  static bool Instancing();
  // 2000 without instancing; else 2100 + the key's place in the order keys were first seen.
  int GetMaterialQueue(const std::string& key);
  engine::Material* getMaterial(engine::Material* origin);
  void enableInstancing(engine::Material* material, bool enable);
  // Forgets the cached instancing decision (tests change the device between runs).
  static void ResetInstancing();

  std::vector<std::pair<engine::Ref<engine::Material>, std::shared_ptr<MaterialContainer>>> MaterialMap;

 private:
  std::vector<std::string> m_MaterialQueue;
  static bool m_Init;
  static bool m_Instancing;
};

class AnimationUtil : public Singleton<AnimationUtil> {
 public:
  // Asked of the device on first call (logged) and cached.
  bool SupportGPUInstancing();

 private:
  bool mInstancingInit = false;
  bool mSupportGPUInstancing = false;
};

class GPUSkinnedAnimationRenderer : public AnimationRendererBase {
  ENGINE_TYPE("Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationRenderer")
 public:
  std::shared_ptr<GPUSkinnedAnimationMetadatas> AnimationMetadatas;
  int32_t CurrentAnimationframe = 0;
  int32_t CullingIndex = -1;

  void Fields(engine::FieldArchive& a) override;
  bool Init(const std::string& identity, int instanceId) override;
  std::shared_ptr<AnimationMetadataBase> PlayAnimation(const std::string& name) override;
  // Writes frame + StartIndex to "_FrameIndex" of each renderer's own overrides.
  void PlayAnimationFrame(int frame) override;
  // The clip now shown.
  std::shared_ptr<AnimationMetadataBase> GetCurrentAnimationMetadata() override { return mCurrentMetadata; }

 private:
  std::shared_ptr<GPUSkinnedAnimationMetadata> mCurrentMetadata;
  engine::Ref<engine::DataAsset> metadatasSource_;  // the clip data asset AnimationMetadatas came from
};

}  // namespace Vorkelgame
