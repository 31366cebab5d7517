/*
 * Keeps the recorded state of renderers and mesh filters: material slots, property overrides,
 * sorting, bounds, and the fields an archive reads or writes. The shared accessors hand out the
 * assigned objects, while material(), materials() and mesh() first put a private copy in the slot
 * and return that. Changes that bypass or go through the setters move static counters, which let
 * culling notice that its kept results may be stale.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A layer's id is its index in this list, so "Default" must stay at index 0.
std::vector<std::string>& SortingLayers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

// The world bounds of local bounds under a transform: the box around its eight transformed corners.
Bounds WorldBounds(const Transform* t, const Bounds& local) {
  if (!t) return local;
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 mn = local.min(), mx = local.max();
  // Starts as a zero-size box on the all-minimum corner, so the loop only adds the other seven.
  // The bits of i pick the axes: i = 5 (binary 101) takes max x, min y and max z. All eight are
  // needed because a rotation can make any corner the outermost one.
  Bounds out(m.MultiplyPoint3x4(mn), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    Vector3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
    out.Encapsulate(m.MultiplyPoint3x4(c));
  }
  return out;
}

// A null source gives an empty mesh, so the caller gets an object either way.
Mesh* CopyMesh(const Mesh* src) {
  Mesh* m = ObjectStore::New<Mesh>();
  if (!src) return m;
  m->set_name(src->name() + " Instance");
  m->set_vertices(src->vertices());
  m->set_normals(src->normals());
  m->set_uv(src->uv());
  m->set_colors(src->colors());
  m->set_boneWeights(src->boneWeights());
  m->set_bindposes(src->bindposes());
  // The submesh count is set before the triangles, which are filled in by submesh index.
  m->set_subMeshCount(src->subMeshCount());
  for (int i = 0; i < src->subMeshCount(); ++i) m->SetTriangles(src->GetTriangles(i), i, false);
  m->set_bounds(src->bounds());
  return m;
}

}  // namespace

// ---- SortingLayer -------------------------------------------------------------------------------

int SortingLayer::NameToID(const std::string& name) {
  // An unknown name gives 0, the same id as "Default". After SetLayers({"Back", "Front"}), "Front"
  // gives 2.
  auto& l = SortingLayers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}
std::string SortingLayer::IDToName(int id) {
  auto& l = SortingLayers();
  return id >= 0 && id < static_cast<int>(l.size()) ? l[static_cast<size_t>(id)] : std::string();
}
int SortingLayer::GetLayerValueFromID(int id) {
  return id >= 0 && id < static_cast<int>(SortingLayers().size()) ? id : 0;
}
int SortingLayer::GetLayerValueFromName(const std::string& name) { return NameToID(name); }
void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  auto& l = SortingLayers();
  // Rebuilds the list from index 0. Skipped names take no id: {"A", "", "B"} gives A = 1 and B =
  // 2. Renderers store the id, not the name, so a new order changes the layer they refer to.
  l.assign(1, "Default");
  for (const auto& n : names)
    if (!n.empty() && n != "Default") l.push_back(n);
}
std::vector<std::string> SortingLayer::layers() { return SortingLayers(); }

// ---- Renderer -----------------------------------------------------------------------------------

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  if (hasBlock_) out.CopyFrom(*block_);
  else out.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  // Null keeps the allocated block for reuse and only empties it; hasBlock_, not block_, tells
  // whether overrides exist.
  if (!block) {
    hasBlock_ = false;
    if (block_) block_->Clear();
    return;
  }
  if (!block_) block_ = std::make_shared<MaterialPropertyBlock>();
  block_->CopyFrom(*block);
  hasBlock_ = true;
}

bool Renderer::HasPropertyBlock() const { return hasBlock_; }

const MaterialPropertyBlock* Renderer::propertyBlock() const { return hasBlock_ ? block_.get() : nullptr; }


// Looks at the first slot only; null means either no slots or an empty first slot.
Material* Renderer::sharedMaterial() const {
  for (auto& r : materials_)
    return r.get();
  return nullptr;
}

void Renderer::set_sharedMaterial(Material* m) {
  // Replaces slot 0 and leaves any further slots as they were.
  if (materials_.empty()) materials_.emplace_back(m);
  else materials_[0] = Ref<Material>(m);
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (auto& r : materials_) out.push_back(r.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& ms) {
  materials_.clear();
  for (Material* m : ms) materials_.emplace_back(m);
}

// A material counts as owned if this renderer made it, even when it was put back through a setter.
// A copy made by another renderer does not count.
bool Renderer::IsOwnCopy(const Material* m) const {
  return m && std::any_of(ownCopies_.begin(), ownCopies_.end(), [m](const Ref<Material>& r) { return r.get() == m; });
}

// The copy replaces slot 0, so sharedMaterial() returns it too from then on. "Wood" becomes "Wood
// (Instance)"; a second call finds the copy in ownCopies_ and returns it without copying or
// renaming again.
Material* Renderer::material() {
  if (materials_.empty()) return nullptr;
  Material* m = materials_[0].get();
  if (!m || IsOwnCopy(m)) return m;
  Material* copy = Material::Create(m);
  copy->set_name(m->name() + " (Instance)");
  ownCopies_.emplace_back(copy);
  materials_[0] = Ref<Material>(copy);
  return copy;
}

void Renderer::set_material(Material* m) { set_sharedMaterial(m); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  // The loop variable is a reference, so assigning to it changes the slot itself. Empty slots
  // yield null, which keeps the result's indices equal to the slot indices. A material used in two
  // slots gets two separate copies.
  for (auto& r : materials_) {
    Material* m = r.get();
    if (m && !IsOwnCopy(m)) {
      Material* copy = Material::Create(m);
      copy->set_name(m->name() + " (Instance)");
      ownCopies_.emplace_back(copy);
      r = Ref<Material>(copy);
      m = copy;
    }
    out.push_back(m);
  }
  return out;
}

void Renderer::set_materials(const std::vector<Material*>& ms) { set_sharedMaterials(ms); }

void Renderer::OnAttached() {
  LiveList<Renderer>::Add(this);
  BoundsChanged();
  ++stateChanges_;
  if (Transform* t = transform()) t->set_renderTracked(true);
}

// Both directions count as a change, so the flag itself is not needed.
void Renderer::OnActiveChanged(bool) { ++stateChanges_; }
void Renderer::OnComponentDestroy() { ++stateChanges_; }

// Keeps the order within the signed 16-bit range: 40000 is stored as 32767.
void Renderer::set_sortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  return Bounds(t ? t->position() : Vector3::zero(), Vector3::zero());
}

void Renderer::Fields(FieldArchive& a) {
  a("enabled", enabled_);
  // Reading writes enabled_ directly, past set_enabled, so the change is counted here, even if the
  // value stayed the same.
  if (a.reading()) ++stateChanges_;
  AssetField(a, "sharedMaterials", materials_);
  a("sortingOrder", sortingOrder_);
  a("sortingLayerID", sortingLayerID_);
  a("shadowCastingMode", shadowCasting_);
  a("receiveShadows", receiveShadows_);
}

// ---- MeshFilter / MeshRenderer ------------------------------------------------------------------

void MeshFilter::set_sharedMesh(Mesh* m) {
  mesh_ = Ref<Mesh>(m);
  // Any assigned mesh counts as shared, so the next mesh() call makes a new copy.
  ownCopy_ = false;
  Renderer::BoundsChanged();
}

Mesh* MeshFilter::mesh() {
  // The second test covers a copy that is no longer there; the code below then makes an empty
  // mesh.
  if (ownCopy_ && mesh_) return mesh_.get();
  Mesh* copy = CopyMesh(mesh_.get());
  mesh_ = Ref<Mesh>(copy);
  ownCopy_ = true;
  Renderer::BoundsChanged();
  return copy;
}

void MeshFilter::Fields(FieldArchive& a) {
  AssetField(a, "sharedMesh", mesh_);
  if (a.reading()) Renderer::BoundsChanged();
}

// World bounds of a MeshRenderer come from the filter beside it, so the filter moves the
// renderers' counter, which it can reach as a friend.
void MeshFilter::OnAttached() { Renderer::BoundsChanged(); }
void MeshFilter::OnComponentDestroy() { Renderer::BoundsChanged(); }

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  const Mesh* m = f ? f->sharedMesh() : nullptr;
  // Without a filter or mesh, falls back to a zero-size box at the object's position.
  if (!m) return Renderer::bounds();
  return WorldBounds(transform(), m->bounds());
}

// ---- SkinnedMeshRenderer / TrailRenderer / ParticleSystemRenderer ------------------------------

void SkinnedMeshRenderer::set_sharedMesh(Mesh* m) {
  mesh_ = Ref<Mesh>(m);
  // A null mesh leaves the previous local bounds in place.
  if (m) localBounds_ = m->bounds();
}

Bounds SkinnedMeshRenderer::bounds() const { return WorldBounds(transform(), localBounds_); }

void SkinnedMeshRenderer::Fields(FieldArchive& a) {
  Renderer::Fields(a);
  AssetField(a, "sharedMesh", mesh_);
  // The box travels as centre and size. The locals hold the current values for writing; after
  // reading, the box is rebuilt from them.
  Vector3 c = localBounds_.center, s = localBounds_.size();
  a("localBoundsCenter", c);
  a("localBoundsSize", s);
  if (a.reading()) localBounds_ = Bounds(c, s);
}

// Base fields go first, then the trail's own. The clear count is not archived.
void TrailRenderer::Fields(FieldArchive& a) {
  Renderer::Fields(a);
  a("time", time_);
  a("emitting", emitting_);
  a("startWidth", startWidth_);
  a("endWidth", endWidth_);
}

void ParticleSystemRenderer::Fields(FieldArchive& a) {
  Renderer::Fields(a);
  a("renderMode", renderMode_);
}

}  // namespace engine

namespace engine {
Mesh* MeshFilter::sharedMesh() const { return mesh_.get(); }
Mesh* SkinnedMeshRenderer::sharedMesh() const { return mesh_.get(); }
}  // namespace engine
