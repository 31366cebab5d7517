/*
 * Plays baked clips by swapping the mesh of each node, and routes property changes to shared
 * material copies. Init builds one node per mesh object name and must run before frames or
 * properties can have an effect. PlayAnimation only selects the clip; PlayAnimationFrame then
 * looks up the clip's node names among those nodes. Setters go through SetOnNodes and makeUp to
 * MeshAnimationManager under InstanceId_, and Release hands the same ids back.
 */
#include "animation/MeshAnimationRenderer.h"

#include "animation/AnimationContent.h"
#include "engine/content/Assets.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

// The renderer must not be null; Init checks it first. A missing filter is logged but the node is
// still made, so it can take property changes while PlayAnimationFrame skips it. Without a
// material the id is 0.
MeshAnimationRenderNode::MeshAnimationRenderNode(engine::MeshRenderer* renderer) : Renderer(renderer) {
  engine::MeshFilter* filter = renderer->GetComponent<engine::MeshFilter>();
  if (!filter) Logman::LogError(renderer->gameObject()->name() + " meshFilter is null!");
  Filter = engine::Ref<engine::MeshFilter>(filter);
  engine::Material* m = renderer->sharedMaterial();
  OriginMaterial = engine::Ref<engine::Material>(m);
  OriginMaterialInstanceId = m ? m->GetInstanceID() : 0;
}

void MeshAnimationRenderer::Fields(engine::FieldArchive& a) {
  AnimationRendererBase::Fields(a);
  AnimationContent::MeshClipsField(a, "AnimationMetadatas", AnimationMetadatas, metadatasSource_);
}

bool MeshAnimationRenderer::Init(const std::string& identity, int instanceId) {
  ResolveRenderers();
  if (Renderers.empty()) {
    Logman::LogError((gameObject() ? gameObject()->name() : std::string()) + " meshRenderer is null!");
    return false;
  }
  for (const auto& ref : Renderers) {
    auto* mr = dynamic_cast<engine::MeshRenderer*>(ref.get());
    if (!mr) {
      engine::Debug::LogError(identity + " MeshAnimationRenderer 包含空的渲染器");
      continue;
    }
    const std::string name = mr->gameObject()->name();
    // The first renderer of a name wins. Keeping the existing node on a repeated Init also keeps
    // its true origin material, since the renderer may by then show a copy.
    if (!mNodes.Contains(name)) mNodes.TryAdd(name, std::make_unique<MeshAnimationRenderNode>(mr));
  }
  // The manifest is built here only when the base Init returns false; an empty clip list is passed
  // on as an empty optional.
  if (AnimationRendererBase::Init(identity, instanceId)) return true;
  std::optional<AnimationMetadataDict> dict;
  if (!AnimationMetadatas.empty()) dict = BuildMetadataDict(AnimationMetadatas, AnimationMetadatas.size());
  SetAnimationManifest(identity, std::move(dict));
  return true;
}

std::shared_ptr<AnimationMetadataBase> MeshAnimationRenderer::PlayAnimation(const std::string& name) {
  auto found = GetAnimationMetadataByName(name);
  // An unknown name leaves the current clip in place. No mesh changes until the next
  // PlayAnimationFrame.
  if (found) mCurrentMetadata = std::dynamic_pointer_cast<MeshAnimationMetadata>(found);
  return found;
}

void MeshAnimationRenderer::PlayAnimationFrame(int frame) {
  auto objName = [this] { return gameObject() ? gameObject()->name() : std::string(); };
  if (!mCurrentMetadata) {
    Logman::LogError(objName() + " current animation metadata is null!");
    return;
  }
  const int total = mCurrentMetadata->TotalFrame;
  // With 30 frames, frame 30 is logged and shown as 29. A clip of 0 frames turns frame 0 into -1,
  // which the next check drops; that check must come before the cast to size_t, where -1 would
  // become a huge index.
  if (frame >= total) {
    Logman::LogError(objName() + " frame : " + std::to_string(frame) + " out of " + mCurrentMetadata->AnimationName +
                     " length : " + std::to_string(total));
    frame = total - 1;
  }
  if (frame < 0) return;
  const auto f = static_cast<size_t>(frame);
  for (const MeshAnimationMeshMetadata& entry : mCurrentMetadata->BakedMeshs) {
    const auto* node = mNodes.Find(entry.NodeName);
    if (!node) continue;
    engine::MeshFilter* filter = (*node)->Filter.get();
    if (!filter) continue;
    // A track shorter than the clip leaves the node's mesh in place for the frames it lacks.
    if (f >= entry.BakedMeshs.size()) continue;
    filter->set_sharedMesh(entry.BakedMeshs[f].get());
  }
}

// With share, the node's container is changed in place, so every model on it follows; without
// share, the node moves to a container that holds the new value beside its other units.
template <class T>
void MeshAnimationRenderer::makeUp(MeshAnimationRenderNode& node, int propertyId, const T& value, bool share) {
  MeshAnimationManager& mgr = MeshAnimationManager::Instance();
  std::shared_ptr<MaterialPropertyContainer> next;
  if (share && node.CurrentContainer)
    next = mgr.ModifyMaterialPropertyContainer(node.OriginMaterialInstanceId, InstanceId_, propertyId, value,
                                               node.CurrentContainer);
  else
    next = mgr.GetMaterialPropertyContainer(node.OriginMaterialInstanceId, InstanceId_, propertyId, value,
                                            node.OriginMaterial.get(), node.CurrentContainer);
  // A failed request leaves the node on the container (and material) it had.
  if (!next) return;
  node.CurrentContainer = std::move(next);
  // GetMaterial is needed even when the container stayed the same: it writes the pending change
  // into the copy that the other models already show.
  if (engine::MeshRenderer* r = node.Renderer.get()) r->set_sharedMaterial(node.CurrentContainer->GetMaterial());
}

template <class T>
void MeshAnimationRenderer::SetOnNodes(int propertyId, const T& value, bool share) {
  for (const auto& [name, node] : mNodes.items()) {
    // A node without a container still shows its origin material, so a shared change is written
    // there directly and reaches everything that uses that material.
    if (share && !node->CurrentContainer) {
      if (engine::Material* m = node->OriginMaterial.get()) WritePropertyValue(*m, propertyId, value);
      continue;
    }
    makeUp(*node, propertyId, value, share);
  }
}

void MeshAnimationRenderer::SetColor(int id, engine::Color v, bool share) { SetOnNodes(id, v, share); }
void MeshAnimationRenderer::SetFloat(int id, float v, bool share) { SetOnNodes(id, v, share); }
void MeshAnimationRenderer::SetMatrix(int id, const engine::Matrix4x4& v, bool share) { SetOnNodes(id, v, share); }
void MeshAnimationRenderer::SetTexture(int id, engine::Texture* v, bool share) { SetOnNodes(id, v, share); }
void MeshAnimationRenderer::SetVector(int id, engine::Vector4 v, bool share) { SetOnNodes(id, v, share); }

void MeshAnimationRenderer::Release() {
  // Nodes may share an origin material; the first Remove takes this model off the list and later
  // ones for that material find nothing to do.
  for (const auto& [name, node] : mNodes.items())
    MeshAnimationManager::Instance().Remove(node->OriginMaterialInstanceId, InstanceId_);
}

const MeshAnimationRenderNode* MeshAnimationRenderer::node(const std::string& name) const {
  const auto* n = mNodes.Find(name);
  return n ? n->get() : nullptr;
}

}  // namespace Vorkelgame
