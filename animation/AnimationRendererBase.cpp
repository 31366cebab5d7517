/*
 * Holds the part of an animation back end that does not depend on how clips are drawn. A back end
 * calls Init first; on false it builds the clip dictionary and passes it to SetAnimationManifest,
 * and clip lookups then read mManifest. Instances with one identity share a manifest through a
 * static registry, which drops the entry once its reference count runs out. The property setters
 * end in SetOnRenderers, which works through one scratch block common to all instances.
 */
#include "animation/AnimationRendererBase.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/ArrayPool.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

std::unordered_map<std::string, std::shared_ptr<AnimationManifest>>& AnimationRendererBase::Registry() {
  static std::unordered_map<std::string, std::shared_ptr<AnimationManifest>> map = [] {
    std::unordered_map<std::string, std::shared_ptr<AnimationManifest>> m;
    m.reserve(40);
    return m;
  }();
  return map;
}

engine::MaterialPropertyBlock& AnimationRendererBase::PropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}

std::string AnimationRendererBase::OwnerName() const {
  engine::Transform* t = transform();
  engine::Transform* parent = t ? t->parent() : nullptr;
  if (parent && parent->gameObject()) return parent->gameObject()->name();
  return gameObject() ? gameObject()->name() : std::string();
}

void AnimationRendererBase::Fields(engine::FieldArchive& a) {
  engine::RefListField(a, "Renderers", this, Renderers, pendingRenderers_);
}

// Const so that queries such as Visible can trigger it, which is why the list is cast and
// pendingRenderers_ is mutable. Awake, Init, Visible and the setters each call it, so none relies
// on another having run.
void AnimationRendererBase::ResolveRenderers() const {
  if (pendingRenderers_)
    engine::ResolveRefs(this, const_cast<std::vector<engine::Ref<engine::Renderer>>&>(Renderers), pendingRenderers_);
}

void AnimationRendererBase::Awake() { ResolveRenderers(); }

// On false the previous manifest is still held while Identity_ and InstanceId_ already have the
// new values; SetAnimationManifest has to follow to swap the manifest.
bool AnimationRendererBase::Init(const std::string& identity, int instanceId) {
  ResolveRenderers();
  Identity_ = identity;
  InstanceId_ = instanceId;
  auto& reg = Registry();
  auto it = reg.find(identity);
  if (it == reg.end()) return false;
  ReleaseManifest();
  mManifest = it->second;
  mManifest->Reference();
  return true;
}

void AnimationRendererBase::SetAnimationManifest(const std::string& identity,
                                                 std::optional<AnimationMetadataDict> metadatas) {
  auto& reg = Registry();
  // Release comes before the lookup because it may erase a registry entry, possibly this
  // identity's own, which would invalidate an iterator found earlier.
  ReleaseManifest();
  auto it = reg.find(identity);
  if (it == reg.end()) {
    mManifest = std::make_shared<AnimationManifest>(identity, std::move(metadatas));
    reg.emplace(identity, mManifest);
  } else {
    Logman::LogErrorFormat("{0} 标识符 : {1} 已经存在!", {OwnerName(), identity});
    // The registered manifest wins and the metadatas passed in are dropped, so instances of one
    // identity keep reading the same clips.
    mManifest = it->second;
  }
  mManifest->Reference();
}

std::shared_ptr<AnimationMetadataBase> AnimationRendererBase::GetAnimationMetadataByName(const std::string& name) const {
  const AnimationMetadataDict* dict = mManifest ? mManifest->AnimationMetadatas() : nullptr;
  if (!dict) {
    Logman::LogErrorFormat("{0} animationMetadatas 为空!", {OwnerName()});
    return nullptr;
  }
  if (const auto* found = dict->Find(name)) return *found;
  Logman::LogErrorFormat("{0} 动画 {1} 未找到!", {OwnerName(), name});
  return nullptr;
}

int AnimationRendererBase::GetAnimationFrameCount(const std::string& name) const {
  auto m = GetAnimationMetadataByName(name);
  // The lookup has already logged a missing clip; -1 keeps it apart from a clip with zero frames.
  return m ? m->TotalFrame : -1;
}

std::vector<std::shared_ptr<AnimationMetadataBase>> AnimationRendererBase::GetAllAnimationMetadata() const {
  if (!mManifest) {
    Logman::LogErrorFormat("{0} manifest 为空!", {OwnerName()});
    return {};
  }
  const AnimationMetadataDict* dict = mManifest->AnimationMetadatas();
  if (!dict) {
    Logman::LogErrorFormat("{0} animationMetadatas 为空!", {OwnerName()});
    return {};
  }
  auto out = ArrayPool::Instance().GetArray<std::shared_ptr<AnimationMetadataBase>>(static_cast<int>(dict->size()));
  size_t i = 0;
  for (const auto& [name, m] : dict->items()) out[i++] = m;
  return out;
}

bool AnimationRendererBase::Visible() const {
  ResolveRenderers();
  if (Renderers.empty()) return false;
  for (const auto& r : Renderers) {
    const engine::Renderer* p = r.get();
    // One unseen renderer is enough for false. Empty references are skipped, so a list holding
    // only those gives ForceVisible.
    if (p && !p->isVisible()) return false;
  }
  return ForceVisible;
}

namespace {

// Writes the value into each renderer's shared material, or through the scratch block into the
// renderer's own overrides.
template <class Write>
void SetOnRenderers(const AnimationRendererBase& owner, bool share, Write write) {
  // With share set, the write reaches every renderer that uses the material. Otherwise the
  // renderer's present overrides are read into the block first, so that setting one property keeps
  // the others.
  owner.ResolveRenderers();
  const std::vector<engine::Ref<engine::Renderer>>& renderers = owner.Renderers;
  engine::MaterialPropertyBlock& block = AnimationRendererBase::PropertyBlock();
  for (const auto& ref : renderers) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    if (share) {
      if (engine::Material* m = r->sharedMaterial()) write(*m);
    } else {
      r->GetPropertyBlock(block);
      write(block);
      r->SetPropertyBlock(&block);
    }
  }
}

}  // namespace

void AnimationRendererBase::SetColor(int id, engine::Color c, bool share) {
  SetOnRenderers(*this, share, [&](auto& target) { target.SetColor(id, c); });
}
void AnimationRendererBase::SetFloat(int id, float v, bool share) {
  SetOnRenderers(*this, share, [&](auto& target) { target.SetFloat(id, v); });
}
void AnimationRendererBase::SetMatrix(int id, const engine::Matrix4x4& m, bool share) {
  SetOnRenderers(*this, share, [&](auto& target) { target.SetMatrix(id, m); });
}
void AnimationRendererBase::SetTexture(int id, engine::Texture* t, bool share) {
  if (!t) {
    Logman::LogErrorFormat("{0} 动画纹理为空!!", {OwnerName()});
    return;
  }
  SetOnRenderers(*this, share, [&](auto& target) { target.SetTexture(id, t); });
}
void AnimationRendererBase::SetVector(int id, engine::Vector4 v, bool share) {
  SetOnRenderers(*this, share, [&](auto& target) { target.SetVector(id, v); });
}

// The name is looked up again on each call; code that sets a property often can keep the id, as
// GPUSkinnedAnimationManager::ShaderPropertys does.
void AnimationRendererBase::SetColor(const std::string& n, engine::Color c, bool share) {
  SetColor(engine::Shader::PropertyToID(n), c, share);
}
void AnimationRendererBase::SetFloat(const std::string& n, float v, bool share) {
  SetFloat(engine::Shader::PropertyToID(n), v, share);
}
void AnimationRendererBase::SetMatrix(const std::string& n, const engine::Matrix4x4& m, bool share) {
  SetMatrix(engine::Shader::PropertyToID(n), m, share);
}
void AnimationRendererBase::SetTexture(const std::string& n, engine::Texture* t, bool share) {
  SetTexture(engine::Shader::PropertyToID(n), t, share);
}
void AnimationRendererBase::SetVector(const std::string& n, engine::Vector4 v, bool share) {
  SetVector(engine::Shader::PropertyToID(n), v, share);
}

void AnimationRendererBase::ReleaseManifest() {
  if (!mManifest) return;
  // Moving to a local empties the member, so a repeated call returns at the top, and keeps the
  // manifest alive while its registry entry is erased.
  std::shared_ptr<AnimationManifest> m = std::move(mManifest);
  mManifest.reset();
  m->Release();
  if (m->ReferenceCount() <= 0) {
    auto& reg = Registry();
    auto it = reg.find(m->Identity());
    // Compares pointers, so an entry under the same identity that holds a different manifest
    // stays.
    if (it != reg.end() && it->second == m) reg.erase(it);
  }
}

// The player releases its renderer when it goes, but a model destroyed whole may take the renderer
// first: releasing here too (a second release changes nothing) keeps no copies of a gone model.
void AnimationRendererBase::OnDestroy() {
  // The back end's Release runs while mManifest is still set, so an override can read it.
  Release();
  ReleaseManifest();
}

}  // namespace Vorkelgame
