#include "engine/render/RenderPass.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <string>
#include <typeinfo>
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
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// What culling keeps for one camera between frames. A full cull takes every enabled renderer of an
// active object in the live list (in its order) whose kept world bounds lie inside the camera's
// frustum planes, plus every such renderer whose bounds follow more than its transform and mesh
// (skinned meshes, particles, lines: tested again every time). It runs again when a bounds count,
// the renderers' state count (Renderer::stateChanges) or the planes move; until then each entry's
// renderer and object are alive and keep their enabled and active flags, so a cull only reads each
// object's layer again (a layer changes without notice) and takes the kept list of drawn renderers
// when nothing differs.
struct CullEntry {
  Ref<Renderer> renderer;
  Renderer* raw = nullptr;  // read only while `alive` holds and the state count has not moved
  GameObject* go = nullptr;
  int layer = 0;            // the object's layer when the entry was last read
  bool alive = false;       // the renderer was alive, enabled and active when last read
  bool retest = false;      // bounds taken every time
  bool drawn = false;       // drawn by the last cull
};

struct CameraCull {
  Ref<Camera> camera;
  std::vector<Plane> planes;
  uint64_t boundsAt = ~uint64_t{0};  // bounds changes count of the planes' full cull
  uint64_t stateAt = ~uint64_t{0};   // state changes count when the entries were last read
  uint64_t layersAt = ~uint64_t{0};  // layer changes count when the entries' layers were last read
  bool retests = false;              // some entry's bounds are taken at every cull
  int mask = 0;
  std::vector<CullEntry> entries;
  std::vector<Ref<Renderer>> drawn;  // the renderers the last cull drew, in order
  // Beside each entry of `drawn`: the behaviours of its object as last looked up, kept while the
  // object's components do not change.
  struct DrawnInfo {
    uint32_t components = 0;       // the object's componentsVersion of the look-up
    Behaviour* single = nullptr;   // its one behaviour (kind One)
    enum Kind : uint8_t { Unknown, None, One, Many } kind = Unknown;
  };
  std::vector<DrawnInfo> info;
  int reading = 0;                   // `drawn` is being walked (a callback may cull the camera again)
  bool drawnStale = false;           // a cull while `drawn` was walked found other renderers
  uint64_t drawnId = 0;              // names this `drawn` list: a new one each time it is rebuilt
  // After the last walk of `drawn`: the entries whose objects may still get OnWillRenderObject
  // (a behaviour whose hook does something, or not yet looked up), and the component changes
  // count when that walk began.
  size_t calls = ~size_t{0};
  uint64_t componentsAt = ~uint64_t{0};
};

// A renderer drawn by some camera since the last frame pass. The renderers of the pass before hold
// their own handles in PassState::visible; the others are held here.
struct SeenRenderer {
  Renderer* raw;
  const detail::Life* life;
  Ref<Renderer> held;
};

// A walk of a camera's drawn list in a frame pass, and the length of the seen list after it.
struct PassCull {
  const CameraCull* cull = nullptr;
  uint64_t drawnId = 0;
  size_t seenEnd = 0;
};

struct PassState {
  std::vector<SeenRenderer> seen;
  // The walks that made the seen list of the running pass, and those of the last pass when they
  // alone made it (`lastTracked`; the list is then `visible`). A walk outside the pass's camera loop
  // or of a list other than a camera's kept one sets `untracked` until the seen list is taken.
  std::vector<PassCull> walks;
  std::vector<PassCull> lastWalks;
  bool lastTracked = false;
  bool untracked = false;
  bool inCameraLoop = false;
  // While the culls of the running pass repeat the last pass's walks with nothing to call and
  // nothing changed, they walk nothing: the seen list would come out as the last one. `replayed`
  // counts them; the first cull that differs first puts their part of the seen list in place.
  bool replaying = false;
  size_t replayed = 0;
  // The renderers visible since the last pass (handles, their life blocks, and the mark they carry).
  std::vector<Ref<Renderer>> visible;
  std::vector<const detail::Life*> visibleLives;
  uint64_t visibleMark = ~uint64_t{0};
  int frames = 0;
  std::deque<CameraCull> culls;  // a deque: a callback may cull a new camera while one is walked
};

PassState& S() { return RunState<PassState>(); }

// Marks of the seen list and of the visible list; never reused, so marks left on renderers by an
// earlier engine run cannot match.
uint64_t gSeenMark = 1;
uint64_t gVisibleMark = 1;
uint64_t gDrawnIds = 0;

// A component's type tells whether it is a behaviour; the answer is kept per type.
bool IsBehaviour(Component* comp) {
  struct TypeSlot {
    const std::type_info* type = nullptr;
    bool behaviour = false;
  };
  static TypeSlot slots[256];
  const std::type_info* type = &typeid(*comp);
  TypeSlot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 255];
  if (slot.type != type) slot = {type, dynamic_cast<Behaviour*>(comp) != nullptr};
  return slot.behaviour;
}

// Calls `fn` on every enabled behaviour of the object; an exception is logged and the rest go on.
// The behaviours are taken first: a callback may add or remove components.
template <class Fn>
void Notify(GameObject* go, Fn fn) {
  if (!go) return;
  constexpr size_t kInline = 8;
  Behaviour* found[kInline];
  std::vector<Behaviour*> more;
  size_t count = 0;
  for (auto& c : go->components()) {
    Component* comp = c.get();
    if (!IsBehaviour(comp) || comp->IsDestroyed()) continue;
    auto* b = static_cast<Behaviour*>(comp);
    if (count < kInline) found[count] = b;
    else more.push_back(b);
    ++count;
  }
  if (count == 0) return;
  auto call = [&fn](Behaviour* b) {
    if (!b || !b->isActiveAndEnabled()) return;
    try {
      fn(b);
    } catch (const std::exception& e) {
      Debug::LogException(std::string(e.what()) + " (in " + b->TypeName() + ")", {});
    }
  };
  if (count == 1) {  // nothing ran since it was found
    call(found[0]);
    return;
  }
  std::vector<Ref<Behaviour>> targets;
  targets.reserve(count);
  for (size_t i = 0; i < count; ++i) targets.emplace_back(i < kInline ? found[i] : more[i - kInline]);
  for (auto& r : targets) call(r.get());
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

// Changes that can move a renderer's world bounds: renderers and mesh filters added or changed,
// moved transforms of renderers, changed or destroyed meshes. Each count only grows, so their sum
// moves whenever one of them does.
uint64_t BoundsChangesNow() { return Renderer::boundsChanges() + Mesh::boundsChanges() + Transform::renderTrackedChanges(); }

// Renderers whose bounds depend only on their transform and their mesh filter's mesh keep them
// between culls; the bounds of the others (skinned meshes, particles, lines) are taken every time.
bool KeepsBounds(const Renderer* r) {
  const std::type_info& t = typeid(*r);
  return t == typeid(MeshRenderer) || t == typeid(Renderer) || t == typeid(TrailRenderer);
}

bool SamePlanes(const std::vector<Plane>& a, const std::vector<Plane>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].normal == b[i].normal) || !(a[i].distance == b[i].distance)) return false;
  return true;
}

bool InMask(int layer, int mask) { return layer >= 0 && layer <= 31 && (mask & (1 << layer)); }

CameraCull& CullOf(PassState& s, Camera* camera) {
  CameraCull* free = nullptr;
  for (CameraCull& c : s.culls) {
    Camera* held = c.camera.get();
    if (held == camera) return c;
    if (!held && !free && c.reading == 0) free = &c;
  }
  CameraCull& c = free ? *free : s.culls.emplace_back();
  c = CameraCull{};
  c.camera = Ref<Camera>(camera);
  return c;
}

}  // namespace

struct RenderPassCull {
  // The entries of a full cull: the enabled renderers of active objects in the live list whose
  // world bounds lie inside the planes (kept bounds where the renderer keeps them), and every such
  // renderer whose bounds are taken each time. The state count moving starts a full cull again.
  static void Rebuild(CameraCull& c, const std::vector<Plane>& planes, uint64_t now) {
    c.entries.clear();
    c.planes = planes;
    c.boundsAt = now;
    c.stateAt = ~uint64_t{0};
    c.retests = false;
    for (auto& ref : LiveList<Renderer>::Get().list) {
      Renderer* r = ref.get();
      if (!r) continue;
      // A transform that replaced the one the renderer found when attached is tracked from now on.
      if (Transform* t = r->transform()) t->set_renderTracked(true);
      if (!r->enabled() || !r->gameObject() || !r->gameObject()->activeInHierarchy()) continue;
      CullEntry e;
      e.renderer = ref;
      e.raw = r;
      e.go = r->gameObject();
      if (!KeepsBounds(r)) {
        e.retest = true;
        c.retests = true;
        c.entries.push_back(std::move(e));
        continue;
      }
      if (r->cullBoundsAt_ != now) {
        r->cullBounds_ = r->bounds();
        r->cullBoundsAt_ = now;
      }
      if (GeometryUtility::TestPlanesAABB(planes, r->cullBounds_)) c.entries.push_back(std::move(e));
    }
  }

  // Reads every entry's state and whether it is drawn; true when the drawn renderers changed.
  static bool ReadAll(CameraCull& c, const std::vector<Plane>& planes, int mask) {
    bool changed = false;
    for (CullEntry& e : c.entries) {
      Renderer* r = e.renderer.get();
      e.alive = r && r->enabled() && e.go && e.go->activeInHierarchy();
      e.layer = e.alive ? e.go->layer() : 0;
      const bool drawn = e.alive && InMask(e.layer, mask) && (!e.retest || GeometryUtility::TestPlanesAABB(planes, r->bounds()));
      changed |= drawn != e.drawn;
      e.drawn = drawn;
    }
    return changed;
  }

  // With the state count unchanged since the last read: only layers and retested bounds can differ.
  static bool ReadLayers(CameraCull& c, const std::vector<Plane>& planes, int mask) {
    bool changed = false;
    const size_t n = c.entries.size();
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n && c.entries[i + kAhead].alive) __builtin_prefetch(c.entries[i + kAhead].go);
      CullEntry& e = c.entries[i];
      if (!e.alive) continue;
      e.layer = e.go->layer();
      const bool drawn = InMask(e.layer, mask) && (!e.retest || GeometryUtility::TestPlanesAABB(planes, e.raw->bounds()));
      changed |= drawn != e.drawn;
      e.drawn = drawn;
    }
    return changed;
  }

  static void Seen(PassState& s, Renderer* r, const Ref<Renderer>& ref) {
    r->visible_ = true;
    if (r->seenGeneration_ == gSeenMark) return;
    r->seenGeneration_ = gSeenMark;
    const bool heldByVisible = r->visibleGeneration_ == s.visibleMark;
    s.seen.push_back({r, r->life().get(), heldByVisible ? Ref<Renderer>() : ref});
  }
  // The seen list as the walks skipped so far would have left it: the first entries of the last
  // pass's list (the visible list), each renderer held by it.
  static void StopReplay(PassState& s) {
    if (!s.replaying) return;
    s.replaying = false;
    const size_t n = std::min(s.replayed ? s.lastWalks[s.replayed - 1].seenEnd : 0, s.visibleLives.size());
    s.walks.assign(s.lastWalks.begin(), s.lastWalks.begin() + static_cast<std::ptrdiff_t>(s.replayed));
    s.seen.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const detail::Life* life = s.visibleLives[i];
      Renderer* r = life->object ? s.visible[i].get() : nullptr;
      if (r) r->seenGeneration_ = gSeenMark;
      const bool heldByVisible = !r || r->visibleGeneration_ == s.visibleMark;
      s.seen.push_back({r, life, heldByVisible ? Ref<Renderer>() : s.visible[i]});
    }
  }
  static bool SeenIn(const Renderer* r, uint64_t mark) { return r->seenGeneration_ == mark; }
  static bool VisibleIn(const Renderer* r, uint64_t mark) { return r->visibleGeneration_ == mark; }
  static void MarkVisible(Renderer* r, uint64_t mark) { r->visibleGeneration_ = mark; }
  static void MarkInvisible(Renderer* r) { r->visible_ = false; }
};

namespace {

// The renderers the camera draws, in the frame's renderer order: marked seen, and their objects'
// OnWillRenderObject called. `keep` receives them when given.
void Cull(Camera* camera, std::vector<Ref<Renderer>>* keep) {
  const std::vector<Plane> planes = GeometryUtility::CalculateFrustumPlanes(camera);
  const int mask = camera->cullingMask();
  PassState& s = S();
  CameraCull& c = CullOf(s, camera);
  const uint64_t bounds = BoundsChangesNow();
  const uint64_t state = Renderer::stateChanges();
  bool changed = false;
  if (c.boundsAt != bounds || c.stateAt != state || !SamePlanes(c.planes, planes)) {
    RenderPassCull::Rebuild(c, planes, bounds);
    changed = true;
  }
  const uint64_t layers = GameObject::layerChanges();
  if (changed || c.mask != mask) changed |= RenderPassCull::ReadAll(c, planes, mask);
  else if (c.layersAt != layers || c.retests) changed = RenderPassCull::ReadLayers(c, planes, mask);
  c.stateAt = state;
  c.layersAt = layers;
  c.mask = mask;
  const uint64_t components = GameObject::componentChanges();
  if (s.replaying) {
    // The same list as at this point of the last pass, nothing on it to call: its renderers are
    // already seen and visible.
    const bool quiet = !changed && !c.reading && !c.drawnStale && c.calls == 0 && c.componentsAt == components;
    if (quiet && s.inCameraLoop && s.replayed < s.lastWalks.size() && s.lastWalks[s.replayed].cull == &c &&
        s.lastWalks[s.replayed].drawnId == c.drawnId) {
      ++s.replayed;
      if (keep) *keep = c.drawn;
      return;
    }
    RenderPassCull::StopReplay(s);
  }
  // A cull of this camera from one of the callbacks below leaves the list being walked alone.
  std::vector<Ref<Renderer>> own;
  std::vector<Ref<Renderer>>* drawn = c.reading ? &own : &c.drawn;
  if (c.reading) c.drawnStale |= changed;
  if (changed || c.reading || c.drawnStale) {
    if (!c.reading) {
      c.drawnStale = false;
      c.drawnId = ++gDrawnIds;
    }
    drawn->clear();
    for (const CullEntry& e : c.entries)
      if (e.drawn) drawn->push_back(e.renderer);
    if (!c.reading) c.info.assign(drawn->size(), {});
  }
  if (keep) *keep = *drawn;
  const bool walking = drawn == &c.drawn;
  if (walking) ++c.reading;
  const size_t count = drawn->size();
  size_t calls = 0;
  const auto will = [](Behaviour* b) { b->OnWillRenderObject(); };
  for (size_t i = 0; i < count; ++i) {
    const Ref<Renderer>& ref = (*drawn)[i];
    Renderer* r = ref.get();
    if (!r) {
      ++calls;
      continue;
    }
    RenderPassCull::Seen(s, r, ref);
    GameObject* go = r->gameObject();
    if (!walking || !go) {
      ++calls;
      Notify(go, will);
      continue;
    }
    // The object's behaviours as last looked up while its components stay as they were; a
    // behaviour destroyed since is still among them until it is removed.
    CameraCull::DrawnInfo& d = c.info[i];
    if (d.kind == CameraCull::DrawnInfo::Unknown || d.components != go->componentsVersion()) {
      d.components = go->componentsVersion();
      d.single = nullptr;
      d.kind = CameraCull::DrawnInfo::None;
      for (auto& comp : go->components()) {
        if (!IsBehaviour(comp.get())) continue;
        if (d.kind == CameraCull::DrawnInfo::None) {
          d.kind = CameraCull::DrawnInfo::One;
          d.single = static_cast<Behaviour*>(comp.get());
        } else {
          d.kind = CameraCull::DrawnInfo::Many;
          break;
        }
      }
    }
    if (d.kind == CameraCull::DrawnInfo::Many) {
      Notify(go, will);
    } else if (d.kind == CameraCull::DrawnInfo::One && !d.single->IsDestroyed() && d.single->isActiveAndEnabled()) {
      Behaviour* b = d.single;
      try {
        b->OnWillRenderObject();
      } catch (const std::exception& e) {
        Debug::LogException(std::string(e.what()) + " (in " + b->TypeName() + ")", {});
      }
      // A type that leaves the hook empty is not called again while the object's components stay.
      if (Behaviour::WillRenderWasEmpty(b) && i < c.info.size() && c.info[i].single == b)
        c.info[i].kind = CameraCull::DrawnInfo::None;
    }
    if (i >= c.info.size() || c.info[i].kind != CameraCull::DrawnInfo::None) ++calls;
  }
  if (walking) {
    --c.reading;
    c.calls = calls;
    c.componentsAt = components;
  }
  // Only a pass's walks of kept lists, in its camera loop, can be repeated by a later pass.
  if (walking && s.inCameraLoop) s.walks.push_back({&c, c.drawnId, s.seen.size()});
  else s.untracked = true;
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
  if (keep) Cull(camera, drawPixels ? &drawn : nullptr);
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
  s.walks.clear();
  s.replayed = 0;
  s.replaying = s.lastTracked && !s.untracked && s.seen.empty();
  s.inCameraLoop = true;
  for (auto& c : cameras)
    if (c && c->isActiveAndEnabled()) RenderCamera(c.get(), pixels);
  S().inCameraLoop = false;
  if (pixels) {
    SoftwareRasterizer r(SoftwareRasterizer::ScreenTexture());
    SoftwareRasterizer::RunDrawers(r, nullptr, std::nullopt);
  }
  PassState& s2 = S();
  // Every walk of the last pass repeated and nothing else seen: the visible list stands.
  if (s2.replaying && s2.replayed == s2.lastWalks.size()) {
    s2.replaying = false;
    ++gSeenMark;
    return;
  }
  RenderPassCull::StopReplay(s2);
  // Visibility changes against the previous pass: who left and who joined is decided before any
  // callback runs. The same renderers in the same order as before change nothing.
  std::vector<SeenRenderer> now = std::move(s2.seen);
  s2.seen.clear();
  s2.lastWalks = std::move(s2.walks);
  s2.walks.clear();
  s2.lastTracked = !s2.untracked;
  s2.untracked = false;
  const uint64_t seenMark = gSeenMark++;
  bool same = now.size() == s2.visibleLives.size();
  for (size_t i = 0; same && i < now.size(); ++i) same = now[i].life == s2.visibleLives[i];
  if (same) return;
  std::vector<Ref<Renderer>> previous = std::move(s2.visible);
  const uint64_t previousMark = s2.visibleMark;
  std::vector<Ref<Renderer>> current;
  std::vector<const detail::Life*> currentLives;
  current.reserve(now.size());
  currentLives.reserve(now.size());
  std::vector<Ref<Renderer>> left, joined;
  for (auto& ref : previous)
    if (Renderer* r = ref.get(); r && !RenderPassCull::SeenIn(r, seenMark)) left.push_back(ref);
  const uint64_t mark = gVisibleMark++;
  for (SeenRenderer& e : now) {
    // The life block is held by `previous` or by the entry itself.
    Renderer* r = e.life->object ? e.raw : nullptr;
    Ref<Renderer> ref = e.held ? std::move(e.held) : Ref<Renderer>(r);
    if (r && !r->IsDestroyed()) {
      if (!RenderPassCull::VisibleIn(r, previousMark)) joined.push_back(ref);
      RenderPassCull::MarkVisible(r, mark);
    }
    current.push_back(std::move(ref));
    currentLives.push_back(e.life);
  }
  s2.visibleMark = mark;
  for (auto& ref : left) {
    Renderer* r = ref.get();
    if (!r) continue;
    RenderPassCull::MarkInvisible(r);
    Notify(r->gameObject(), [](Behaviour* b) { b->OnBecameInvisible(); });
  }
  for (auto& ref : joined) {
    Renderer* r = ref.get();
    if (!r) continue;
    Notify(r->gameObject(), [](Behaviour* b) { b->OnBecameVisible(); });
  }
  PassState& after = S();
  after.visible = std::move(current);
  after.visibleLives = std::move(currentLives);
}

}  // namespace engine
