#pragma once
// Renderers as recorded state: materials (shared, or per-renderer copies made on first access),
// sorting, bounds. The software rasterizer draws mesh renderers unlit.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class SoftwareRasterizer;

// Sorting layers by name; "Default" (id 0) always exists.
class SortingLayer {
 public:
  static int NameToID(const std::string& name);
  static std::string IDToName(int id);
  // Draw order of the layer (index in the layer list), 0 for unknown layers.
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(const std::string& name);
  // Replaces the layer list after "Default" (project settings).
  static void SetLayers(const std::vector<std::string>& namesAfterDefault);
  static std::vector<std::string> layers();
};

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
  ENGINE_TYPE("engine.Renderer")
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool on) {
    if (on != enabled_) ++stateChanges_;
    enabled_ = on;
  }
  // True when some camera drew it in the last render pass (or an explicit Camera::Render since).
  bool isVisible() const { return visible_; }

  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& ms);
  // This renderer's own copy of the first material ("<name> (Instance)"), made on first access.
  Material* material();
  void set_material(Material* m);
  std::vector<Material*> materials();
  void set_materials(const std::vector<Material*>& ms);

  int sortingOrder() const { return sortingOrder_; }
  // Clamped to -32768..32767.
  void set_sortingOrder(int order);
  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingLayerID() const { return sortingLayerID_; }
  void set_sortingLayerID(int id) { sortingLayerID_ = id; }
  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void set_shadowCastingMode(ShadowCastingMode m) { shadowCasting_ = m; }
  bool receiveShadows() const { return receiveShadows_; }
  void set_receiveShadows(bool on) { receiveShadows_ = on; }
  int lightmapIndex() const { return lightmapIndex_; }
  void set_lightmapIndex(int i) { lightmapIndex_ = i; }
  // Placement in the lightmap: scale x, scale y, offset x, offset y.
  Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
  void set_lightmapScaleOffset(Vector4 v) { lightmapScaleOffset_ = v; }

  // World-space bounds (zero bounds at the object's position for renderers without geometry).
  virtual Bounds bounds() const;
  // Moves whenever a renderer is added or a mesh filter's mesh changes. With the changes of the
  // renderers' transforms (Transform::renderTrackedChanges) and of the meshes' bounds
  // (Mesh::boundsChanges) it tells culling when world bounds it keeps may have moved.
  static uint64_t boundsChanges() { return boundsChanges_; }
  // Moves whenever a renderer is enabled, disabled, activated, deactivated or destroyed.
  static uint64_t stateChanges() { return stateChanges_; }

  // Property overrides of this renderer: `out` receives a copy of them (cleared when there are
  // none); Set copies the block in, null removes it. Drawing prefers the block's values.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void SetPropertyBlock(const MaterialPropertyBlock* block);
  bool HasPropertyBlock() const;
  // The overrides now held, or null.
  const MaterialPropertyBlock* propertyBlock() const;

  void Fields(FieldArchive& a) override;

 protected:
  bool IsOwnCopy(const Material* m) const;
  // Joins the renderers the render pass culls; its transform's changes are tracked from now on.
  void OnAttached() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  void OnComponentDestroy() override;
  static void BoundsChanged() { ++boundsChanges_; }

 private:
  bool enabled_ = true;
  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Material>> ownCopies_;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  int lightmapIndex_ = -1;
  Vector4 lightmapScaleOffset_{1.0f, 1.0f, 0.0f, 0.0f};
  std::shared_ptr<MaterialPropertyBlock> block_;  // shared_ptr: the class stays copyable in fields
  bool hasBlock_ = false;
  // Render pass state: visible to some camera in the last pass; the generations of the pass's
  // list of drawn renderers in which a camera last drew it and in which it was last visible; its
  // world bounds as culling last computed them, and the changes count they belong to.
  friend class RenderPass;
  friend struct RenderPassCull;
  friend class MeshFilter;
  bool visible_ = false;
  uint64_t seenGeneration_ = 0;
  uint64_t visibleGeneration_ = 0;
  Bounds cullBounds_;
  uint64_t cullBoundsAt_ = ~uint64_t{0};
  static inline uint64_t boundsChanges_ = 0;
  static inline uint64_t stateChanges_ = 0;
};

class MeshFilter : public Component {
  ENGINE_TYPE("engine.MeshFilter")
 public:
  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* m);
  // This filter's own copy of the mesh, made on first access (an empty mesh when there is none).
  Mesh* mesh();
  void set_mesh(Mesh* m) { set_sharedMesh(m); }
  void Fields(FieldArchive& a) override;

 protected:
  // A filter coming or going changes its object's mesh renderer's bounds.
  void OnAttached() override;
  void OnComponentDestroy() override;

 private:
  Ref<Mesh> mesh_;
  bool ownCopy_ = false;
};

class MeshRenderer : public Renderer {
  ENGINE_TYPE("engine.MeshRenderer")
 public:
  // The mesh bounds of the object's MeshFilter, in world space.
  Bounds bounds() const override;
};

class SkinnedMeshRenderer : public Renderer {
  ENGINE_TYPE("engine.SkinnedMeshRenderer")
 public:
  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* m);
  // The bones the mesh's bone indices name, and the root of the skeleton.
  std::vector<Transform*> bones() const;
  void set_bones(const std::vector<Transform*>& bones);
  Transform* rootBone() const;
  void set_rootBone(Transform* t);
  // The mesh as the bones pose it now (linear blend skinning), in this renderer's local space;
  // without bone weights the mesh's own vertices.
  void BakeMesh(Mesh* out) const;
  // The skinned vertices in world space (what is drawn).
  std::vector<Vector3> SkinnedWorldVertices() const;
  const Bounds& localBounds() const { return localBounds_; }
  void set_localBounds(const Bounds& b) { localBounds_ = b; }
  Bounds bounds() const override;
  void Fields(FieldArchive& a) override;

 private:
  Ref<Mesh> mesh_;
  Bounds localBounds_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
};

class TrailRenderer : public Renderer {
  ENGINE_TYPE("engine.TrailRenderer")
 public:
  float time() const { return time_; }
  void set_time(float t) { time_ = t; }
  bool emitting() const { return emitting_; }
  void set_emitting(bool on) { emitting_ = on; }
  // Width at the head and at the tail of the trail.
  float startWidth() const { return startWidth_; }
  void set_startWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void set_endWidth(float w) { endWidth_ = w; }
  // Drops the trail; recorded.
  void Clear() { ++clearCount_; }
  int clearCount() const { return clearCount_; }
  void Fields(FieldArchive& a) override;

 private:
  float time_ = 5.0f;
  bool emitting_ = true;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  int clearCount_ = 0;
};

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4, None = 5 };

class ParticleSystemRenderer : public Renderer {
  ENGINE_TYPE("engine.ParticleSystemRenderer")
 public:
  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void set_renderMode(ParticleSystemRenderMode m) { renderMode_ = m; }
  // Around the live particles of the object's particle system (world space).
  Bounds bounds() const override;
  // Draws the live particles as squares of their start size facing the camera (turned by rotation3D.z),
  // coloured by their start colour times the material's "_Color" and textured by its main texture.
  void DrawParticles(SoftwareRasterizer& target, Camera* camera) const;
  void Fields(FieldArchive& a) override;

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
};

}  // namespace engine
