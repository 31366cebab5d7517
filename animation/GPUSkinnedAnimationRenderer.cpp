/*
 * Plays clips by writing one frame number to the shader. Init takes or registers the identity's
 * manifest and prepares the renderers' shared materials, PlayAnimation selects a clip, and
 * PlayAnimationFrame turns a clip frame into a slot and sets it on each renderer. The manager,
 * shared by all instances, hands out render queues and decides whether instancing is used.
 */
#include "animation/GPUSkinnedAnimationRenderer.h"

#include "animation/AnimationContent.h"
#include "engine/content/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void MaterialContainer::Clear() {
  if (engine::Material* m = Mat.get()) engine::Object::DestroyImmediate(m);
  Mat.reset();
}

// ---- manager ---------------------------------------------------------------------------------------

bool GPUSkinnedAnimationManager::m_Init = false;
bool GPUSkinnedAnimationManager::m_Instancing = true;

int GPUSkinnedAnimationManager::ShaderPropertys::GPUSkinnedFrame() {
  static const int id = engine::Shader::PropertyToID("_FrameIndex");
  return id;
}
int GPUSkinnedAnimationManager::ShaderPropertys::GPUSkinnedAnimationTex() {
  static const int id = engine::Shader::PropertyToID("_AnimationTex");
  return id;
}
int GPUSkinnedAnimationManager::ShaderPropertys::GPUSkinnedPixelsPerFrame() {
  static const int id = engine::Shader::PropertyToID("_NumPixelsPerFrame");
  return id;
}

GPUSkinnedAnimationManager::GPUSkinnedAnimationManager() {
  MaterialMap.reserve(50);
  m_MaterialQueue.reserve(512);
}

bool GPUSkinnedAnimationManager::Instancing() {
  if (!m_Init) {
    m_Init = true;
    // Looks for the text anywhere in the version string: one containing "OpenGL ES 3.0" turns
    // instancing off, "OpenGL ES 3.2" leaves it on. The answer is kept until ResetInstancing.
    m_Instancing = engine::SystemInfo::graphicsDeviceVersion().find("OpenGL ES 3.0") == std::string::npos;
  }
  return m_Instancing;
}

void GPUSkinnedAnimationManager::ResetInstancing() {
  m_Init = false;
  m_Instancing = true;
}

int GPUSkinnedAnimationManager::GetMaterialQueue(const std::string& key) {
  if (!Instancing()) return 2000;
  for (size_t i = 0; i < m_MaterialQueue.size(); ++i)
    if (m_MaterialQueue[i] == key) return GPUSkinnedMaterialQueueStartAt + static_cast<int>(i);
  // A key's position is its queue offset: the first key gets the start value plus 0, the second
  // plus 1, and asking for the first again gives plus 0. Removing or reordering entries would
  // change queues already set on materials.
  m_MaterialQueue.push_back(key);
  return GPUSkinnedMaterialQueueStartAt + static_cast<int>(m_MaterialQueue.size() - 1);
}

engine::Material* GPUSkinnedAnimationManager::getMaterial(engine::Material* origin) {
  if (!origin) {
    Logman::LogError("GPUSkinnedAnimationManager.getMaterial 源材质球为空!");
    return nullptr;
  }
  engine::Material* m = engine::Material::Create(origin);
  m->set_enableInstancing(false);
  return m;
}

void GPUSkinnedAnimationManager::enableInstancing(engine::Material* material, bool enable) {
  if (!material) {
    Logman::LogError("GPUSkinnedAnimationManager.enableInstancing 材质球为空!!");
    return;
  }
  material->set_enableInstancing(enable);
}

// Asks the device once and logs the answer once. GPUSkinnedAnimationRenderer::Init goes by the
// manager's Instancing instead.
bool AnimationUtil::SupportGPUInstancing() {
  if (!mInstancingInit) {
    mInstancingInit = true;
    mSupportGPUInstancing = engine::SystemInfo::supportsInstancing();
    Logman::Log(mSupportGPUInstancing ? "硬件支持GPUInstancing" : "硬件不支持GPUInstancing");
  }
  return mSupportGPUInstancing;
}

// ---- renderer --------------------------------------------------------------------------------------

void GPUSkinnedAnimationRenderer::Fields(engine::FieldArchive& a) {
  AnimationRendererBase::Fields(a);
  AnimationContent::GpuClipsField(a, "AnimationMetadatas", AnimationMetadatas, metadatasSource_);
}

bool GPUSkinnedAnimationRenderer::Init(const std::string& identity, int instanceId) {
  // Only an identity not yet registered needs its dictionary built; later instances reuse that
  // manifest and their own AnimationMetadatas are not read here.
  if (!AnimationRendererBase::Init(identity, instanceId)) {
    std::optional<AnimationMetadataDict> dict;
    if (AnimationMetadatas)
      dict = BuildMetadataDict(AnimationMetadatas->Metadatas, AnimationMetadatas->Metadatas.size());
    SetAnimationManifest(identity, std::move(dict));
  }
  GPUSkinnedAnimationManager& mgr = GPUSkinnedAnimationManager::Instance();
  for (const auto& ref : Renderers) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    // Instances of one identity share a queue per object name, while differently named parts get
    // their own: "a" with "body" and "hair" gives the keys "abody" and "ahair".
    const int queue = mgr.GetMaterialQueue(identity + r->gameObject()->name());
    if (engine::Material* m = r->sharedMaterial()) {
      m->set_renderQueue(queue);
      m->set_enableInstancing(GPUSkinnedAnimationManager::Instancing());
    }
  }
  return true;
}

std::shared_ptr<AnimationMetadataBase> GPUSkinnedAnimationRenderer::PlayAnimation(const std::string& name) {
  auto found = GetAnimationMetadataByName(name);
  if (!found) return nullptr;
  // A clip of another metadata type casts to null, after which PlayAnimationFrame does nothing. An
  // unknown name returned earlier and left the current clip selected.
  mCurrentMetadata = std::dynamic_pointer_cast<GPUSkinnedAnimationMetadata>(found);
  CurrentAnimationframe = 0;
  return mCurrentMetadata;
}

void GPUSkinnedAnimationRenderer::PlayAnimationFrame(int frame) {
  if (!mCurrentMetadata) return;
  // Frames past the clip show its last frame, as the other back ends do.
  if (frame >= mCurrentMetadata->TotalFrame) frame = mCurrentMetadata->TotalFrame - 1;
  // Must follow the upper clamp, which yields -1 for a clip with no frames. With TotalFrame 30 and
  // StartIndex 100, frame 45 becomes 29 and the slot 129.
  if (frame < 0) frame = 0;
  const int slot = frame + mCurrentMetadata->StartIndex;
  CurrentAnimationframe = slot;
  // Share is false so that renderers using one material can each show their own frame. The
  // qualified call bypasses any SetFloat override.
  AnimationRendererBase::SetFloat(GPUSkinnedAnimationManager::ShaderPropertys::GPUSkinnedFrame(),
                                  static_cast<float>(slot), false);
}

}  // namespace Vorkelgame
