#pragma once
// Effect sort orders and effect helpers of the script utility LuaUtil. Particle systems, trails,
// meshes and nested canvases inside a UI panel draw in the panel's band of sort orders: each piece
// is shifted by an offset from the order it was authored with. The authored order is remembered on
// the object itself, in its UserData entry "sortingOrder" (decimal text), written by the first
// sort-order call on the object; one record serves every sortable component of the object. So the
// order always equals authored order + latest offset, and repeating a call changes nothing.
//
// Every operation is null-safe (a null object does nothing). Main thread only.
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class MeshRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Vorkelgame::LuaUtil {

inline constexpr const char* kSortingOrderKey = "sortingOrder";

// With a ParticleScaler on the object, SetSortOrderParticle on it; then SetSortOrderByParticalSystem
// on its transform.
void SetEffectSortOrder(engine::GameObject* obj, int sortOrder);
// Shifts every descendant (not the transform itself), depth first, inactive ones included: a child's
// particle system renderer, canvas, trail renderer and mesh renderer, then its children.
void SetSortOrderByParticalSystem(engine::Transform* transform, int sortOrder);
// Shifts the object's renderer (of any kind); nothing without one.
void SetSortOrderParticle(engine::GameObject* obj, int sortOrder);
void SetSortOrderCanvas(engine::Canvas* canvas, int sortOrder);
void SetSortOrderTrailRenderer(engine::TrailRenderer* trail, int sortOrder);
void SetSortOrderMeshRenderer(engine::MeshRenderer* renderer, int sortOrder);

// Every renderer of the object and its descendants (inactive ones included) gets exactly `order`.
void SetParticleSystemRenderOrder(engine::GameObject* obj, int order);
// The object's own canvas gets exactly `order` (override sorting untouched); nothing without one.
void SetCanvasSortOrder(engine::GameObject* obj, int order);
// Enables or disables the object's own canvas, when it has one.
void SetUIActive(engine::GameObject* obj, bool active);
// Enables or disables every canvas on the object and its active descendants.
void SetAllCanvasActive(engine::GameObject* obj, bool active);
void UpdateCanvasEnabled(engine::GameObject* obj, bool enabled);
// Replaces the object's ParticleMask (removed at once) with a fresh one.
void SetParticleMask(engine::GameObject* obj);
// Plays every particle system on the object and its active descendants.
void ReplayParticle(engine::GameObject* obj);
// Clears every trail renderer on the object and its active descendants.
void TrailRendererClear(engine::GameObject* obj);
// StartDelay on every DelayFx on the object and its active descendants.
void ResetDelay(engine::GameObject* obj);
// Combines for static batching, under the object as root, the objects of every mesh renderer on the
// object and its active descendants, except those whose name contains "_Shadow".
void Combine(engine::GameObject* obj);
// The objects Combine batches, in hierarchy order.
std::vector<engine::GameObject*> CombineTargets(engine::GameObject* obj);
// Adds a disabled panel of the 3D heads-up widget toolkit.
void AddDisableUIPanel(engine::GameObject* obj);

}  // namespace Vorkelgame::LuaUtil
