/*
 * Keeps the navigation mesh in step with the box obstacles that carve it. Sync compares what an
 * obstacle should cut with what the last build recorded for it and asks NavMesh to rebuild on a
 * difference; that build calls back into CarvingBoxes, which updates the records.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

bool SameBox(const Bounds& a, const Bounds& b) {
  // The limits are squared lengths, so shifts under 0.0001 do not trigger a rebuild.
  return (a.center - b.center).sqrMagnitude() < 1e-8f && (a.extents - b.extents).sqrMagnitude() < 1e-8f;
}
}  // namespace

Bounds NavMeshObstacle::worldBounds() const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 mn = center_ - size_ * 0.5f, mx = center_ + size_ * 0.5f;
  Bounds out(m.MultiplyPoint3x4(mn), Vector3::zero());
  // The bits of i pick a corner: 5 is max x, min y, max z.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z}));
  return out;
}

std::vector<Bounds> NavMeshObstacle::CarvingBoxes() {
  std::vector<Bounds> out;
  for (const Ref<NavMeshObstacle>& ref : LiveList<NavMeshObstacle>::Get().list) {
    NavMeshObstacle* o = ref.get();
    if (!o) continue;
    const bool cut = o->carving_ && o->active_;
    o->carved_ = cut;
    if (!cut) continue;
    o->carvedBounds_ = o->worldBounds();
    out.push_back(o->carvedBounds_);
  }
  return out;
}

void NavMeshObstacle::Sync() {
  const bool want = carving_ && active_;
  if (want == carved_ && (!want || SameBox(worldBounds(), carvedBounds_))) return;
  if (!NavMesh::Rebuild()) carved_ = want;  // no mesh yet: the next build cuts it
}

void NavMeshObstacle::OnEnable() {
  auto& list = LiveList<NavMeshObstacle>::Get().list;
  // OnDisable leaves the entry in the list, so enabling again must not add a second one.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
  active_ = true;
  Sync();
}

void NavMeshObstacle::OnDisable() {
  active_ = false;
  Sync();
}

void NavMeshObstacle::Update() { Sync(); }

void NavMeshObstacle::Fields(FieldArchive& a) {
  a("center", center_);
  a("size", size_);
  a("carving", carving_);
}

}  // namespace engine
