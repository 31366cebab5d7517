/*
 * Turns a mesh's stored vertices into posed ones on the CPU. The matrices come either from a
 * renderer's bones combined with the mesh's bind poses, or from pixels of an animation texture
 * picked by a frame slot. Both lists go through SkinVertices, but in different spaces: bone
 * matrices lead straight to world space, while texture matrices stay in model space and
 * WorldVertices applies the object's matrix afterwards. BakeMesh reuses the bone path and brings
 * the result back to the renderer's local space.
 */
#include "engine/render/Skinning.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

int FrameIndexId() {
  static const int id = Shader::PropertyToID("_FrameIndex");
  return id;
}
int AnimationTexId() {
  static const int id = Shader::PropertyToID("_AnimationTex");
  return id;
}
int PixelsPerFrameId() {
  static const int id = Shader::PropertyToID("_NumPixelsPerFrame");
  return id;
}

// Influences with zero weight or an index outside `skin` are dropped, and the other weights are
// not scaled up to compensate. With weights 0.5 and 0.5 and the second index out of range, the
// result is half of the first bone's point.
Vector3 Blend(const std::vector<Matrix4x4>& skin, const BoneWeight& w, const Vector3& v) {
  const int idx[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
  const float wt[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
  Vector3 out = Vector3::zero();
  for (int i = 0; i < 4; ++i) {
    if (wt[i] == 0.0f || idx[i] < 0 || idx[i] >= static_cast<int>(skin.size())) continue;
    out = out + skin[static_cast<size_t>(idx[i])].MultiplyPoint3x4(v) * wt[i];
  }
  return out;
}

}  // namespace

std::vector<Vector3> SkinVertices(const Mesh& mesh, const std::vector<Matrix4x4>& skin) {
  const auto& verts = mesh.vertices();
  const auto& weights = mesh.boneWeights();
  // Without one weight entry per vertex the input comes back in mesh space. Callers whose matrices
  // lead to world space must test for this first, as SkinnedWorldVertices does.
  if (weights.size() != verts.size()) return verts;
  std::vector<Vector3> out(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) out[i] = Blend(skin, weights[i], verts[i]);
  return out;
}

bool GpuSkinning::Applies(const Material* material, const MaterialPropertyBlock* block) {
  // WorldVertices relies on this check: once it passes, both pointers are non-null, the frame
  // index can be read from the block and the texture cast succeeds.
  if (!material || !block || !block->HasFloat(FrameIndexId())) return false;
  const Texture* t = block->HasTexture(AnimationTexId()) ? block->GetTexture(AnimationTexId())
                                                         : material->GetTexture(AnimationTexId());
  return dynamic_cast<const Texture2D*>(t) != nullptr;
}

std::vector<Matrix4x4> GpuSkinning::FrameMatrices(const Texture2D& tex, int slot, int pixelsPerFrame) {
  std::vector<Matrix4x4> out;
  if (pixelsPerFrame <= 0 || slot < 0) return out;
  const int w = tex.width();
  const int bones = pixelsPerFrame / 3;
  out.reserve(static_cast<size_t>(bones));
  // With 6 pixels per frame, slot 2 starts at pixel 12 and its bone 1 reads pixels 15 to 17. In a
  // texture 8 wide those are (7, 1), (0, 2) and (1, 2), so a bone may span two rows.
  const long base = static_cast<long>(slot) * pixelsPerFrame;
  auto pixel = [&](long i) {
    const Color c = tex.GetPixel(static_cast<int>(i % w), static_cast<int>(i / w));
    return Vector4(c.r, c.g, c.b, c.a);
  };
  for (int b = 0; b < bones; ++b) {
    const Vector4 r0 = pixel(base + b * 3), r1 = pixel(base + b * 3 + 1), r2 = pixel(base + b * 3 + 2);
    // The pixels hold rows but the constructor takes columns, so the x parts of the three rows
    // form column 0. The last row, 0 0 0 1, is not stored in the texture.
    out.emplace_back(Vector4(r0.x, r1.x, r2.x, 0), Vector4(r0.y, r1.y, r2.y, 0), Vector4(r0.z, r1.z, r2.z, 0),
                     Vector4(r0.w, r1.w, r2.w, 1));
  }
  return out;
}

std::vector<Vector3> GpuSkinning::WorldVertices(const Renderer& renderer) {
  if (const auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return s->SkinnedWorldVertices();
  const MeshFilter* f = renderer.GetComponent<MeshFilter>();
  const Mesh* mesh = f ? f->sharedMesh() : nullptr;
  if (!mesh) return {};
  const Matrix4x4 world = renderer.transform()->localToWorldMatrix();
  std::vector<Vector3> local = mesh->vertices();
  const Material* m = renderer.sharedMaterial();
  const MaterialPropertyBlock* block = renderer.propertyBlock();
  if (Applies(m, block)) {
    const auto* tex = dynamic_cast<const Texture2D*>(block->HasTexture(AnimationTexId()) ? block->GetTexture(AnimationTexId())
                                                                                        : m->GetTexture(AnimationTexId()));
    const float ppf = block->HasFloat(PixelsPerFrameId()) ? block->GetFloat(PixelsPerFrameId()) : m->GetFloat(PixelsPerFrameId());
    const int slot = static_cast<int>(std::lround(block->GetFloat(FrameIndexId())));
    local = SkinVertices(*mesh, FrameMatrices(*tex, slot, static_cast<int>(std::lround(ppf))));
  }
  for (Vector3& v : local) v = world.MultiplyPoint3x4(v);
  return local;
}

// ---- skinned mesh renderer ------------------------------------------------------------------

Transform* SkinnedMeshRenderer::rootBone() const { return rootBone_.get(); }
void SkinnedMeshRenderer::set_rootBone(Transform* t) { rootBone_ = Ref<Transform>(t); }

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  for (const auto& b : bones_) out.push_back(b.get());
  return out;
}

void SkinnedMeshRenderer::set_bones(const std::vector<Transform*>& bones) {
  // Order matters and null entries keep their place: entry i pairs with bind pose i and is what
  // the vertices' bone indices refer to.
  bones_.clear();
  for (Transform* b : bones) bones_.emplace_back(b);
}

std::vector<Vector3> SkinnedMeshRenderer::SkinnedWorldVertices() const {
  const Mesh* mesh = sharedMesh();
  if (!mesh) return {};
  const auto& bind = mesh->bindposes();
  if (mesh->boneWeights().size() != mesh->vertices().size() || bones_.empty()) {
    std::vector<Vector3> out = mesh->vertices();
    const Matrix4x4 world = transform()->localToWorldMatrix();
    for (Vector3& v : out) v = world.MultiplyPoint3x4(v);
    return out;
  }
  std::vector<Matrix4x4> skin(bones_.size(), Matrix4x4::identity());
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Transform* b = bones_[i].get();
    const Matrix4x4 boneWorld = b ? b->localToWorldMatrix() : transform()->localToWorldMatrix();
    // The bind pose takes a vertex from mesh space to the bone's space, then the bone takes it to
    // the world. For a bone bound at x = 2 and now at x = 5, a vertex at 3 becomes 1, then 6.
    skin[i] = i < bind.size() ? boneWorld * bind[i] : boneWorld;
  }
  return SkinVertices(*mesh, skin);
}

void SkinnedMeshRenderer::BakeMesh(Mesh* out) const {
  if (!out) return;
  const Mesh* mesh = sharedMesh();
  // `out` must not be the shared mesh, because it is cleared before the source is read. With no
  // shared mesh it is left empty.
  out->Clear();
  if (!mesh) return;
  std::vector<Vector3> v = SkinnedWorldVertices();
  const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  for (Vector3& p : v) p = toLocal.MultiplyPoint3x4(p);
  out->set_vertices(std::move(v));
  out->set_uv(mesh->uv());
  out->set_colors(mesh->colors());
  out->set_subMeshCount(mesh->subMeshCount());
  for (int i = 0; i < mesh->subMeshCount(); ++i) out->SetTriangles(mesh->GetTriangles(i), i, false);
  out->RecalculateBounds();
}

}  // namespace engine
