#include "engine/render/RenderPass.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/ProjectorRendering.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skinning.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct PassState {
  // Renderers drawn by some camera since the last frame pass, and those of the pass before.
  std::vector<Ref<Renderer>> seen;
  std::set<const Renderer*> seenSet;
  std::vector<Ref<Renderer>> visible;
  int frames = 0;
};

PassState& S() { return RunState<PassState>(); }

// Calls `fn` on every enabled behaviour of the object; an exception is logged and the rest go on.
template <class Fn>
void Notify(GameObject* go, Fn fn) {
  if (!go) return;
  std::vector<Ref<Behaviour>> targets;
  for (auto& c : go->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed()) targets.emplace_back(b);
  for (auto& r : targets) {
    Behaviour* b = r.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    try {
      fn(b);
    } catch (const std::exception& e) {
      Debug::LogException(std::string(e.what()) + " (in " + b->TypeName() + ")", {});
    }
  }
}

constexpr CameraEvent kBeforeOpaque[] = {
    CameraEvent::BeforeDepthTexture, CameraEvent::AfterDepthTexture, CameraEvent::BeforeDepthNormalsTexture,
    CameraEvent::AfterDepthNormalsTexture, CameraEvent::BeforeGBuffer, CameraEvent::BeforeReflections,
    CameraEvent::AfterReflections, CameraEvent::AfterGBuffer, CameraEvent::BeforeLighting,
    CameraEvent::AfterLighting, CameraEvent::BeforeFinalPass, CameraEvent::AfterFinalPass,
    CameraEvent::BeforeForwardOpaque};
constexpr CameraEvent kAfterOpaque[] = {CameraEvent::AfterForwardOpaque, CameraEvent::BeforeImageEffectsOpaque,
                                        CameraEvent::AfterImageEffectsOpaque, CameraEvent::BeforeSkybox,
                                        CameraEvent::AfterSkybox};
constexpr CameraEvent kBeforeAlpha[] = {CameraEvent::BeforeForwardAlpha};
constexpr CameraEvent kAfterAlpha[] = {CameraEvent::AfterForwardAlpha, CameraEvent::BeforeHaloAndLensFlares,
                                       CameraEvent::AfterHaloAndLensFlares, CameraEvent::BeforeImageEffects,
                                       CameraEvent::AfterImageEffects, CameraEvent::AfterEverything};

template <size_t N>
void RunBuffers(Camera* camera, const CameraEvent (&events)[N], CameraRenderContext& ctx) {
  for (CameraEvent e : events) {
    std::vector<Ref<CommandBuffer>> buffers;
    for (CommandBuffer* cb : camera->GetCommandBuffers(e)) buffers.emplace_back(cb);
    for (auto& cb : buffers)
      if (cb) cb->Execute(ctx);
  }
}

// The renderers the camera draws, in the frame's renderer order.
std::vector<Ref<Renderer>> Cull(Camera* camera) {
  std::vector<Ref<Renderer>> out;
  const std::vector<Plane> planes = GeometryUtility::CalculateFrustumPlanes(camera);
  const int mask = camera->cullingMask();
  for (auto& ref : LiveList<Renderer>::Get().list) {
    Renderer* r = ref.get();
    if (!r || !r->enabled() || !r->gameObject() || !r->gameObject()->activeInHierarchy()) continue;
    const int layer = r->gameObject()->layer();
    if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
    if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
    out.push_back(ref);
  }
  PassState& s = S();
  for (auto& ref : out) {
    Renderer* r = ref.get();
    if (!r) continue;
    RenderPass::MarkSeen(r);
    if (s.seenSet.insert(r).second) s.seen.push_back(ref);
    Notify(r->gameObject(), [](Behaviour* b) { b->OnWillRenderObject(); });
  }
  return out;
}

void DrawQueue(SoftwareRasterizer& target, Camera* camera, const std::vector<Ref<Renderer>>& drawn,
               bool transparent) {
  struct Item {
    Renderer* renderer;
    Material* material;
    Mesh* mesh;
    int queue;
    float distance;
  };
  std::vector<Item> items;
  const Vector3 camPos = camera->transform() ? camera->transform()->position() : Vector3::zero();
  for (auto& ref : drawn) {
    if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(ref.get())) {
      Material* m = pr->sharedMaterial();
      const int queue = m ? m->renderQueue() : 3000;
      if ((queue > 2500) == transparent) items.push_back({pr, m, nullptr, queue, Vector3::Distance(camPos, pr->bounds().center)});
      continue;
    }
    Renderer* r = ref.get();
    Mesh* mesh = nullptr;
    if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      mesh = sk->sharedMesh();
    } else if (dynamic_cast<MeshRenderer*>(r)) {
      MeshFilter* f = r->GetComponent<MeshFilter>();
      mesh = f ? f->sharedMesh() : nullptr;
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      mesh = line->StripFor(camPos);
    } else {
      continue;
    }
    if (!mesh || mesh->vertexCount() == 0) continue;
    Material* m = r->sharedMaterial();
    const int queue = m ? m->renderQueue() : 2000;
    if ((queue > 2500) != transparent) continue;
    items.push_back({r, m, mesh, queue, Vector3::Distance(camPos, r->bounds().center)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue > 2500) {
      const int la = SortingLayer::GetLayerValueFromID(a.renderer->sortingLayerID());
      const int lb = SortingLayer::GetLayerValueFromID(b.renderer->sortingLayerID());
      if (la != lb) return la < lb;
      if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
        return a.renderer->sortingOrder() < b.renderer->sortingOrder();
      return a.distance > b.distance;  // far to near
    }
    return a.distance < b.distance;
  });
  Shader* replacement = camera->replacementShader();
  Ref<Material> scratchMaterial;
  if (replacement && !items.empty()) scratchMaterial = Material::Create(replacement);
  for (const Item& it : items) {
    if (!it.mesh) {
      if (!replacement) static_cast<ParticleSystemRenderer*>(it.renderer)->DrawParticles(target, camera);
      continue;
    }
    // With a replacement shader: its pass matching the material's tag value, with the material's values.
    Material* material = it.material;
    int pass = -1;
    if (replacement) {
      const std::string& tag = camera->replacementTag();
      pass = 0;
      if (!tag.empty()) {
        const std::string value = it.material ? it.material->GetTag(tag, true) : std::string();
        pass = value.empty() ? -1 : replacement->FindPassByTag(tag, value);
      }
      if (pass < 0) continue;
      if (it.material) scratchMaterial->CopyPropertiesFromMaterial(it.material);
      scratchMaterial->set_renderQueue(it.queue);
      material = scratchMaterial.get();
    }
    const MaterialPropertyBlock* block = it.renderer->propertyBlock();
    if (dynamic_cast<SkinnedMeshRenderer*>(it.renderer) || GpuSkinning::Applies(it.material, block)) {
      // Skinned on the CPU: the world vertices go through a scratch copy of the mesh.
      static Ref<Mesh> scratch;
      if (!scratch) scratch = Ref<Mesh>(ObjectStore::New<Mesh>());
      Mesh* m = scratch.get();
      m->Clear();
      m->set_vertices(GpuSkinning::WorldVertices(*it.renderer));
      m->set_uv(it.mesh->uv());
      m->set_colors(it.mesh->colors());
      m->set_subMeshCount(it.mesh->subMeshCount());
      for (int i = 0; i < it.mesh->subMeshCount(); ++i) m->SetTriangles(it.mesh->GetTriangles(i), i, false);
      SoftwareRasterizer::DrawMesh(target, camera, m, Matrix4x4::identity(), material, -1, block, pass, it.renderer->gameObject()->layer());
      continue;
    }
    // A line's strip is built in world space.
    const Matrix4x4 world = dynamic_cast<LineRenderer*>(it.renderer) ? Matrix4x4::identity()
                                                                     : it.renderer->transform()->localToWorldMatrix();
    SoftwareRasterizer::DrawMesh(target, camera, it.mesh, world, material, -1, block, pass, it.renderer->gameObject()->layer());
  }
  if (scratchMaterial) Object::DestroyImmediate(scratchMaterial.get());
}

void DrawPixels(Camera* camera, const std::vector<Ref<Renderer>>& drawn, CameraRenderContext& ctx) {
  Texture* target = camera->targetTexture();
  if (!target) target = SoftwareRasterizer::ScreenTexture();
  ctx.camera = camera;
  ctx.target = target;
  ctx.pixelWidth = camera->pixelWidth();
  ctx.pixelHeight = camera->pixelHeight();
  const Rect viewport = camera->pixelRect();
  SoftwareRasterizer r(target);
  r.SetClip(viewport);
  if (camera->clearFlags() == CameraClearFlags::SolidColor || camera->clearFlags() == CameraClearFlags::Skybox)
    r.Clear(camera->backgroundColor());
  RunBuffers(camera, kBeforeOpaque, ctx);
  // The camera's depth buffer: opaque renderers test and write it, transparent ones only test it.
  std::vector<float> depth(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()), 1.0f);
  r.SetClip(viewport);
  r.SetDepthBuffer(&depth, true);
  DrawQueue(r, camera, drawn, false);
  r.SetDepthBuffer(&depth, false);
  ProjectorRendering::Draw(r, camera, drawn);
  r.SetDepthBuffer(nullptr);
  RunBuffers(camera, kAfterOpaque, ctx);
  RunBuffers(camera, kBeforeAlpha, ctx);
  r.SetClip(viewport);
  r.SetDepthBuffer(&depth, false);
  DrawQueue(r, camera, drawn, true);
  r.SetDepthBuffer(nullptr);
  SoftwareRasterizer::RunDrawers(r, camera, viewport);
  RunBuffers(camera, kAfterAlpha, ctx);
}

PersistentHook& Hook() {
  static PersistentHook hook(FramePhase::Render, [] { RenderPass::RenderFrame(); });
  return hook;
}

}  // namespace

void RenderPass::Ensure() { Hook().Ensure(); }

int RenderPass::frameCount() { return S().frames; }

void RenderPass::MarkSeen(Renderer* r) { r->visible_ = true; }

void RenderPass::RenderCamera(Camera* camera, bool drawPixels) {
  if (!camera || camera->IsDestroyed()) return;
  Ref<Camera> keep(camera);
  Camera* previous = Camera::current();
  Camera::SetCurrent(camera);
  CameraRenderContext ctx;
  Notify(camera->gameObject(), [](Behaviour* b) { b->OnPreCull(); });
  std::vector<Ref<Renderer>> drawn;
  if (keep) drawn = Cull(camera);
  if (keep) Notify(camera->gameObject(), [](Behaviour* b) { b->OnPreRender(); });
  if (keep && drawPixels) {
    DrawPixels(camera, drawn, ctx);
    camera->CountRender();
  }
  if (keep) Notify(camera->gameObject(), [](Behaviour* b) { b->OnPostRender(); });
  ctx.ReleaseTemporaries();
  Camera::SetCurrent(previous);
}

void RenderPass::RenderFrame() {
  PassState& s = S();
  ++s.frames;
  const bool pixels = DeviceProfile::Current().drawPixels;
  std::vector<Camera*> all = Camera::allCameras();
  std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  std::vector<Ref<Camera>> cameras(all.begin(), all.end());
  if (pixels) SoftwareRasterizer(SoftwareRasterizer::ScreenTexture()).Clear(Color(0, 0, 0, 1));
  for (auto& c : cameras)
    if (c && c->isActiveAndEnabled()) RenderCamera(c.get(), pixels);
  if (pixels) {
    SoftwareRasterizer r(SoftwareRasterizer::ScreenTexture());
    SoftwareRasterizer::RunDrawers(r, nullptr, std::nullopt);
  }
  // Visibility changes against the previous pass.
  std::vector<Ref<Renderer>> previous = std::move(s.visible);
  std::vector<Ref<Renderer>> now = std::move(s.seen);
  std::set<const Renderer*> nowSet = std::move(s.seenSet);
  s.seen.clear();
  s.seenSet.clear();
  std::set<const Renderer*> before;
  for (auto& ref : previous)
    if (Renderer* r = ref.get()) before.insert(r);
  for (auto& ref : previous) {
    Renderer* r = ref.get();
    if (!r || nowSet.count(r)) continue;
    r->visible_ = false;
    Notify(r->gameObject(), [](Behaviour* b) { b->OnBecameInvisible(); });
  }
  for (auto& ref : now) {
    Renderer* r = ref.get();
    if (!r || before.count(r)) continue;
    Notify(r->gameObject(), [](Behaviour* b) { b->OnBecameVisible(); });
  }
  S().visible = std::move(now);
}

}  // namespace engine
