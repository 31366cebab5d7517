// Overlap queries: which colliders touch a capsule. Shapes are tested exactly in world space (mesh
// colliders triangle by triangle, both faces), after a bounds test.
//
// Many colliders are found through a uniform grid of their world bounds, built at the second query
// of a scene of many colliders. Colliders added since, and colliders whose transform or shape
// changed, are put into the grid again where they are now (their old entries only give candidates
// the exact test turns down); a changed mesh of an indexed mesh collider, or a change that touches
// more than a quarter of the grid drops it, and the scene is searched linearly until it stays put
// for two queries. Participation and layers are read at query time, so enabling, disabling and
// layer changes need no update.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0.0f ? Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

// Squared distance between the segments p1-q1 and p2-q2.
float SqrSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  constexpr float eps = 1e-12f;
  if (a <= eps && e <= eps) return r.sqrMagnitude();
  if (a <= eps) {
    t = Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= eps) {
      s = Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > eps ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether the segment p-q passes through the triangle.
bool SegmentCrossesTriangle(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = Vector3::Cross(b - a, c - a);
  const float dp = Vector3::Dot(p - a, n), dq = Vector3::Dot(q - a, n);
  if ((dp > 0.0f && dq > 0.0f) || (dp < 0.0f && dq < 0.0f) || dp == dq) return false;
  const Vector3 x = p + (q - p) * (dp / (dp - dq));
  return (ClosestOnTriangle(x, a, b, c) - x).sqrMagnitude() <= 1e-10f;
}

float SqrSegmentTriangle(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c) {
  if (SegmentCrossesTriangle(p, q, a, b, c)) return 0.0f;
  float best = std::min((ClosestOnTriangle(p, a, b, c) - p).sqrMagnitude(), (ClosestOnTriangle(q, a, b, c) - q).sqrMagnitude());
  best = std::min(best, SqrSegmentSegment(p, q, a, b));
  best = std::min(best, SqrSegmentSegment(p, q, b, c));
  return std::min(best, SqrSegmentSegment(p, q, c, a));
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

bool SphereTouches(const SphereCollider& s, Vector3 p, Vector3 q, float r) {
  const Transform* t = s.transform();
  const Vector3 sc = t->lossyScale();
  const float rs = s.radius() * std::max(std::fabs(sc.x), MaxAbs(sc.y, sc.z));
  const Vector3 c = t->TransformPoint(s.center());
  const float reach = r + rs;
  return (ClosestOnSegment(c, p, q) - c).sqrMagnitude() <= reach * reach;
}

bool CapsuleShapeTouches(const CapsuleCollider& cap, Vector3 p, Vector3 q, float r) {
  const Transform* t = cap.transform();
  const Vector3 s = t->lossyScale();
  const float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const int i = cap.direction(), j = (i + 1) % 3, k = (i + 2) % 3;
  const float rc = cap.radius() * std::max(sc[j], sc[k]);
  const float half = std::max(0.0f, cap.height() * sc[i] * 0.5f - rc);
  Vector3 axisLocal;
  axisLocal[i] = 1.0f;
  const Vector3 axis = t->TransformDirection(axisLocal).normalized();
  const Vector3 c = t->TransformPoint(cap.center());
  const float reach = r + rc;
  return SqrSegmentSegment(p, q, c - axis * half, c + axis * half) <= reach * reach;
}

// Squared distance from a point to the box (local frame: origin at the centre, unit axes).
float SqrPointBox(Vector3 local, Vector3 half) {
  float d = 0.0f;
  for (int a = 0; a < 3; ++a) {
    const float v = std::fabs(local[a]) - half[a];
    if (v > 0.0f) d += v * v;
  }
  return d;
}

bool BoxTouches(const BoxCollider& box, Vector3 p, Vector3 q, float r) {
  const Matrix4x4 m = box.transform()->localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint3x4(box.center());
  Vector3 axes[3], half;
  for (int a = 0; a < 3; ++a) {
    Vector3 unit;
    unit[a] = 1.0f;
    const Vector3 col = m.MultiplyVector(unit);
    const float len = col.magnitude();
    axes[a] = len > 0.0f ? col / len : unit;
    half[a] = std::fabs(box.size()[a]) * 0.5f * len;
  }
  auto local = [&](Vector3 w) {
    const Vector3 d = w - c;
    return Vector3(Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2]));
  };
  const Vector3 lp = local(p), lq = local(q);
  // The distance along the segment is convex: a golden-section search finds its least value.
  auto f = [&](float t) { return SqrPointBox(lp + (lq - lp) * t, half); };
  float lo = 0.0f, hi = 1.0f;
  constexpr float g = 0.618034f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
  for (int n = 0; n < 48; ++n) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1, x1 = hi - g * (hi - lo), f1 = f(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2, x2 = lo + g * (hi - lo), f2 = f(x2);
    }
  }
  const float best = std::min({f(0.0f), f(1.0f), f1, f2});
  return best <= r * r;
}

bool MeshTouches(const MeshCollider& mc, Vector3 p, Vector3 q, float r) {
  const Mesh* mesh = mc.sharedMesh();
  if (!mesh) return false;
  const Matrix4x4 m = mc.transform()->localToWorldMatrix();
  const std::vector<Vector3>& v = mesh->vertices();
  const std::vector<int> tris = mesh->triangles();
  const float r2 = r * r;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const size_t i0 = static_cast<size_t>(tris[t]), i1 = static_cast<size_t>(tris[t + 1]), i2 = static_cast<size_t>(tris[t + 2]);
    if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
    if (SqrSegmentTriangle(p, q, m.MultiplyPoint3x4(v[i0]), m.MultiplyPoint3x4(v[i1]), m.MultiplyPoint3x4(v[i2])) <= r2)
      return true;
  }
  return false;
}

bool InMask(const Collider* c, int layerMask) {
  const int layer = c->gameObject()->layer();
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace

bool Physics::CapsuleTouches(const Collider* c, Vector3 point0, Vector3 point1, float radius) {
  if (!c || !c->participates() || !(radius >= 0.0f)) return false;
  // Bounds first: the capsule's box against the collider's.
  const Bounds b = c->bounds();
  const Vector3 lo = Vector3::Min(point0, point1) - Vector3::one() * radius;
  const Vector3 hi = Vector3::Max(point0, point1) + Vector3::one() * radius;
  const Vector3 bmin = b.min(), bmax = b.max();
  for (int a = 0; a < 3; ++a)
    if (hi[a] < bmin[a] || lo[a] > bmax[a]) return false;
  if (auto* s = dynamic_cast<const SphereCollider*>(c)) return SphereTouches(*s, point0, point1, radius);
  if (auto* k = dynamic_cast<const CapsuleCollider*>(c)) return CapsuleShapeTouches(*k, point0, point1, radius);
  if (auto* x = dynamic_cast<const BoxCollider*>(c)) return BoxTouches(*x, point0, point1, radius);
  if (auto* m = dynamic_cast<const MeshCollider*>(c)) return MeshTouches(*m, point0, point1, radius);
  return false;
}

namespace {

constexpr size_t kIndexFrom = 256;        // fewer colliders are searched linearly
constexpr long long kMaxCellsPerEntry = 64;  // larger colliders are tested on every query
constexpr long long kMaxQueryCells = 4096;   // larger queries search linearly

struct Key {
  uint64_t attached = 0, shapes = 0, transforms = 0;
  bool operator==(const Key&) const = default;
};

Key CurrentKey() { return {Collider::attachedCount(), Collider::shapeChanges(), Transform::trackedChanges()}; }

struct Cell3 {
  long long x, y, z;
};

struct GridIndex {
  bool valid = false;
  Key key;
  float cell = 1.0f;
  std::vector<Ref<Collider>> colliders;  // in the order they were added
  struct MeshUse {
    const Mesh* mesh;
    Ref<Mesh> ref;
    uint64_t version;
  };
  std::vector<MeshUse> meshes;
  std::unordered_map<uint64_t, std::vector<uint32_t>> buckets;
  std::vector<uint32_t> large;
  std::vector<uint64_t> poses;  // each collider's transform and shape changes when it was put in the grid
  std::vector<uint32_t> stamp;
  uint32_t stampNow = 0;
  size_t entries = 0, stale = 0;  // grid and large entries; those that moved colliders left behind
  bool seen = false;
  bool churning = false;  // the grid went because too much changed: wait until the scene stays put
  size_t served = 0;      // queries answered from the grid since it was built
  Key lastSeen;  // the key of the previous query

  Cell3 CellOf(Vector3 p) const {
    return {static_cast<long long>(std::floor(p.x / cell)), static_cast<long long>(std::floor(p.y / cell)),
            static_cast<long long>(std::floor(p.z / cell))};
  }
  static uint64_t Hash(long long x, long long y, long long z) {
    const auto u = [](long long v) { return static_cast<uint64_t>(v) & 0x1FFFFFu; };
    return u(x) | (u(y) << 21) | (u(z) << 42);
  }
  bool MeshesUnchanged() const {
    for (const MeshUse& m : meshes)
      if (m.ref.get() != m.mesh || m.mesh->geometryVersion() != m.version) return false;
    return true;
  }

  void NoteMesh(const Collider* c) {
    if (auto* mc = dynamic_cast<const MeshCollider*>(c))
      if (const Mesh* m = mc->sharedMesh();
          m && std::none_of(meshes.begin(), meshes.end(), [m](const MeshUse& u) { return u.mesh == m; }))
        meshes.push_back({m, Ref<Mesh>(const_cast<Mesh*>(m)), m->geometryVersion()});
  }

  static uint64_t PoseOf(const Collider* c) {
    const Transform* t = c->transform();
    return (static_cast<uint64_t>(t ? t->changes() : 0) << 32) | c->shapeVersion();
  }

  // Puts collider i into the cells its bounds cover now (or among the large ones).
  void Place(uint32_t i, const Bounds& bounds) {
    const Vector3 mn = bounds.min(), mx = bounds.max();
    if (!std::isfinite(mn.x + mn.y + mn.z + mx.x + mx.y + mx.z)) {
      large.push_back(i);
      ++entries;
      return;
    }
    const Cell3 a = CellOf(mn), b = CellOf(mx);
    const long long n = (b.x - a.x + 1) * (b.y - a.y + 1) * (b.z - a.z + 1);
    if (n > kMaxCellsPerEntry || std::max({std::llabs(a.x), std::llabs(a.y), std::llabs(a.z), std::llabs(b.x),
                                           std::llabs(b.y), std::llabs(b.z)}) >= (1 << 20)) {
      large.push_back(i);
      ++entries;
      return;
    }
    for (long long x = a.x; x <= b.x; ++x)
      for (long long y = a.y; y <= b.y; ++y)
        for (long long z = a.z; z <= b.z; ++z) buckets[Hash(x, y, z)].push_back(i);
    entries += static_cast<size_t>(n);
  }

  void Build(const std::vector<Collider*>& all, const Key& k) {
    valid = true;
    key = k;
    colliders.assign(all.begin(), all.end());
    buckets.clear();
    large.clear();
    meshes.clear();
    entries = stale = 0;
    served = 0;
    poses.resize(all.size());
    stamp.assign(all.size(), 0);
    stampNow = 0;
    std::vector<Bounds> bounds(all.size());
    double extent = 0;
    size_t sized = 0;
    std::vector<Ref<Transform>> log;
    Transform::TakeTrackedLog(log);  // what changed before now is in the grid as it is now
    for (size_t i = 0; i < all.size(); ++i) {
      bounds[i] = all[i]->bounds();
      poses[i] = PoseOf(all[i]);
      all[i]->set_indexSlot(static_cast<uint32_t>(i));
      NoteMesh(all[i]);
      const Vector3 sz = bounds[i].size();
      const float e = std::max({sz.x, sz.y, sz.z});
      if (std::isfinite(e) && e < 1e4f) {
        extent += e;
        ++sized;
      }
    }
    cell = sized ? std::max(0.05f, static_cast<float>(2.0 * extent / static_cast<double>(sized))) : 1.0f;
    for (size_t i = 0; i < all.size(); ++i) Place(static_cast<uint32_t>(i), bounds[i]);
  }

  enum class Updated { kYes, kRebuild, kTooMuch };

  // Brings the grid up to date after colliders were added, moved or reshaped (no mesh geometry
  // changed). kRebuild: it holds too many stale entries; kTooMuch: too much changed for an update to
  // pay (nothing was changed).
  Updated Update(const Key& k) {
    std::vector<uint32_t> moved;
    const size_t budget = colliders.size() / 4 + 16;
    auto check = [&](const Collider* c, size_t i) {
      if (c && PoseOf(c) != poses[i]) moved.push_back(static_cast<uint32_t>(i));
    };
    std::vector<Ref<Transform>> log;
    if (Transform::TakeTrackedLog(log) && log.size() <= budget) {
      // Only the colliders of the transforms that changed can have moved.
      for (const Ref<Transform>& ref : log)
        if (Transform* t = ref.get(); t && t->gameObject())
          for (const auto& comp : t->gameObject()->components())
            if (auto* c = dynamic_cast<const Collider*>(comp.get());
                c && c->indexSlot() < colliders.size() && colliders[c->indexSlot()].get() == c)
              check(c, c->indexSlot());
    } else {
      for (size_t i = 0; i < colliders.size(); ++i) {
        check(colliders[i].get(), i);
        if (moved.size() > budget) return Updated::kTooMuch;
      }
    }
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    if (moved.size() > budget) return Updated::kTooMuch;
    std::vector<Collider*> added;
    if (k.attached != key.attached) {
      // The registry keeps the adding order, so what was added since the build follows the last
      // indexed collider that is still alive.
      const Collider* last = nullptr;
      for (size_t i = colliders.size(); i-- > 0 && !last;) last = colliders[i].get();
      if (!Collider::AddedAfter(last, added)) return Updated::kRebuild;
      if (moved.size() + added.size() > budget) return Updated::kTooMuch;
    }
    for (uint32_t i : moved) {
      const Collider* c = colliders[i].get();
      const size_t before = entries;
      NoteMesh(c);
      Place(i, c->bounds());
      stale += entries - before;
      poses[i] = PoseOf(c);
    }
    for (Collider* c : added) {
      const auto i = static_cast<uint32_t>(colliders.size());
      c->set_indexSlot(i);
      colliders.emplace_back(c);
      poses.push_back(PoseOf(c));
      stamp.push_back(0);
      NoteMesh(c);
      Place(i, c->bounds());
    }
    key = k;
    return stale <= entries / 2 + 64 ? Updated::kYes : Updated::kRebuild;
  }

  // The indices of the colliders whose cells the box touches, ascending; false when the box is too
  // large for the grid.
  bool Candidates(Vector3 lo, Vector3 hi, std::vector<uint32_t>& out) {
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return false;
    const Cell3 a = CellOf(lo), b = CellOf(hi);
    if ((b.x - a.x + 1) * (b.y - a.y + 1) * (b.z - a.z + 1) > kMaxQueryCells) return false;
    if (++stampNow == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      stampNow = 1;
    }
    out.clear();
    for (uint32_t i : large)
      if (stamp[i] != stampNow) {
        stamp[i] = stampNow;
        out.push_back(i);
      }
    for (long long x = a.x; x <= b.x; ++x)
      for (long long y = a.y; y <= b.y; ++y)
        for (long long z = a.z; z <= b.z; ++z) {
          auto it = buckets.find(Hash(x, y, z));
          if (it == buckets.end()) continue;
          for (uint32_t i : it->second)
            if (stamp[i] != stampNow) {
              stamp[i] = stampNow;
              out.push_back(i);
            }
        }
    std::sort(out.begin(), out.end());
    return true;
  }
};

GridIndex& Index() {
  static GridIndex index;
  return index;
}

}  // namespace

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f)) return out;
  auto linear = [&](const std::vector<Collider*>& all) {
    for (Collider* c : all)
      if (c->participates() && InMask(c, layerMask) && CapsuleTouches(c, point0, point1, radius)) out.push_back(c);
    return out;
  };
  GridIndex& index = Index();
  const Key key = CurrentKey();
  const bool meshesChanged = index.valid && !index.MeshesUnchanged();
  if (index.valid && !meshesChanged && !(index.key == key)) {
    using Updated = GridIndex::Updated;
    const Updated u = index.Update(key);
    // A grid that could not follow the very query after its build goes until the scene stays put;
    // one that served a while is built again at once.
    if (u == Updated::kTooMuch && index.served <= 1) index.churning = true;
    if (u != Updated::kYes) index.valid = false;
  }
  if (!index.valid || meshesChanged) {
    index.valid = false;
    if (meshesChanged) {
      index.seen = false;
      index.churning = true;
    }
    const std::vector<Collider*> all = Collider::All();
    const bool settled = index.seen && index.lastSeen == key;
    if (settled) index.churning = false;
    const bool build = index.seen && !index.churning;
    index.seen = true;
    index.lastSeen = key;
    if (all.size() < kIndexFrom || !build) return linear(all);
    index.Build(all, key);
  }
  index.lastSeen = key;
  ++index.served;
  const Vector3 lo = Vector3::Min(point0, point1) - Vector3::one() * radius;
  const Vector3 hi = Vector3::Max(point0, point1) + Vector3::one() * radius;
  std::vector<uint32_t> candidates;
  if (!index.Candidates(lo, hi, candidates)) return linear(Collider::All());
  for (uint32_t i : candidates) {
    Collider* c = index.colliders[i].get();
    if (c && c->participates() && InMask(c, layerMask) && CapsuleTouches(c, point0, point1, radius)) out.push_back(c);
  }
  return out;
}

}  // namespace engine
