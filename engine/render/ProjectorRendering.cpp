/*
 * Lays projector materials over meshes that are already drawn. Draw collects the usable projectors
 * and passes each to DrawProjector, which redraws the receiving meshes with a fragment program
 * that takes the fragment's world position back into the projector's clip space. ColorAt goes
 * through the same sampling, so a queried point and a drawn pixel follow one rule.
 */
#include "engine/render/ProjectorRendering.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Color Sample(const Material* m, const Matrix4x4& worldToClip, const Vector3& p) {
  const Vector4 c = worldToClip * Vector4(p.x, p.y, p.z, 1.0f);
  // In perspective, w is zero or negative at or behind the projector; dividing by it would fail or
  // mirror such points into the volume.
  if (c.w <= 0.0f) return Color(0, 0, 0, 0);
  const float x = c.x / c.w, y = c.y / c.w, z = c.z / c.w;
  if (x < -1.0f || x > 1.0f || y < -1.0f || y > 1.0f || z < -1.0f || z > 1.0f) return Color(0, 0, 0, 0);
  const Color tint = m->HasProperty("_Color") ? m->color() : Color::white();
  const Texture* tex = m->mainTexture();
  if (!tex || tex->pixels().empty()) return tint;
  // Clip range -1..1 becomes texture range 0..1: x = -1 gives 0, x = 0 gives 0.5.
  const Color32 s = tex->Sample((x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f);
  return Color(tint.r * s.r / 255.0f, tint.g * s.g / 255.0f, tint.b * s.b / 255.0f, tint.a * s.a / 255.0f);
}

}  // namespace

Color ProjectorRendering::ColorAt(const Projector& projector, const Vector3& world) {
  const Material* m = projector.material();
  if (!m) return Color(0, 0, 0, 0);
  return Sample(m, projector.projectionMatrix() * projector.worldToProjectorMatrix(), world);
}

void ProjectorRendering::DrawProjector(SoftwareRasterizer& target, Camera* camera, Projector* projector,
                                       const std::vector<Ref<Renderer>>& drawn) {
  const Material* m = projector ? projector->material() : nullptr;
  if (!camera || !m) return;
  const Matrix4x4 worldToClip = projector->projectionMatrix() * projector->worldToProjectorMatrix();
  // The planes come from the same matrix as the sampling. They only drop whole meshes early;
  // Sample still rejects each point outside the volume.
  const std::vector<Plane> planes = GeometryUtility::CalculateFrustumPlanes(worldToClip);
  const int ignored = projector->ignoreLayers();
  // Holds worldToClip by reference, so the program must not outlive this call.
  const FragmentProgram program = [m, &worldToClip](const RasterFragment& f) {
    return Sample(m, worldToClip, f.world);
  };
  for (const auto& ref : drawn) {
    auto* r = dynamic_cast<MeshRenderer*>(ref.get());
    if (!r || !r->gameObject()) continue;
    const int layer = r->gameObject()->layer();
    // The range check comes before the shift, which is undefined from 32 up. A layer outside 0..31
    // can't be ignored.
    if (layer >= 0 && layer < 32 && (ignored & (1 << layer))) continue;
    const Material* rm = r->sharedMaterial();
    // A renderer without a material counts as opaque (2000); queue 2500 itself still receives.
    if ((rm ? rm->renderQueue() : 2000) > 2500) continue;
    MeshFilter* filter = r->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) continue;
    if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
    const CullMode cull = rm && rm->shader() ? rm->shader()->cull() : CullMode::Off;
    SoftwareRasterizer::DrawMeshWorld(target, camera, mesh, r->transform()->localToWorldMatrix(), program, cull);
  }
}

void ProjectorRendering::Draw(SoftwareRasterizer& target, Camera* camera, const std::vector<Ref<Renderer>>& drawn) {
  if (!camera || camera->replacementShader() || drawn.empty()) return;
  std::vector<Ref<Projector>> projectors;
  for (auto& p : LiveList<Projector>::Get().list)
    if (p && p->isActiveAndEnabled() && p->material()) projectors.push_back(p);
  for (auto& p : projectors) DrawProjector(target, camera, p.get(), drawn);
}

}  // namespace engine
