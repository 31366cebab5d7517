/*
 * Moves effect pieces into a panel's band of sort orders and offers small helpers for canvases,
 * particles, trails and static batching. The shifting calls run through ShiftedOrder, which adds
 * the offset to the order stored on the object, not to the current one. SetEffectSortOrder handles
 * the root and then walks the descendants. SetParticleSystemRenderOrder and SetCanvasSortOrder
 * write a fixed order and leave the stored record alone.
 */
#include "scripting/LuaUtilEffect.h"

#include <charconv>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "render/DelayFx.h"
#include "render/ParticleScaler.h"
#include "render/StaticBatching.h"
#include "scripting/UIPanel.h"
#include "ui/effects/ParticleMask.h"
#include "world/UserData.h"

namespace Vorkelgame::LuaUtil {
namespace {

// The order of a piece shifted by `sortOrder` from its authored order; records the authored order
// (`current`) on the object when it has no record yet.
int ShiftedOrder(engine::GameObject* go, int current, int sortOrder) {
  // With authored order 3, offset 100 gives 103 and a later offset 200 gives 203, not 303, because
  // the stored 3 is used again.
  auto* data = go->GetComponent<UserData>();
  if (!data) {
    data = go->AddComponent<UserData>();
    data->SetUserData(kSortingOrderKey, std::to_string(current));
  }
  if (!data->ContainsKey(kSortingOrderKey)) return sortOrder;
  const std::string& text = data->GetUserData(kSortingOrderKey);
  int authored = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), authored);
  // The whole text must be a number: "12" passes, while "12a" and an empty text are logged and the
  // bare offset is used.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogError("sortingOrder of " + go->name() + " is not a number: " + text);
    return sortOrder;
  }
  return sortOrder + authored;
}

void ShiftRenderer(engine::Renderer* r, int sortOrder) {
  if (!r) return;
  // The renderer's current order matters just on the call that creates the record; later calls
  // take the stored text.
  r->set_sortingOrder(ShiftedOrder(r->gameObject(), r->sortingOrder(), sortOrder));
}

template <class T, class F>
void EachActive(engine::GameObject* obj, F&& fn) {
  if (!obj) return;
  for (T* c : obj->GetComponentsInChildren<T>(false)) fn(c);
}

// Case-sensitive and matched anywhere in the name: "Tree_Shadow01" counts, "Tree_shadow" does not.
bool NameHasShadow(const engine::GameObject* go) { return go->name().find("_Shadow") != std::string::npos; }

}  // namespace

void SetEffectSortOrder(engine::GameObject* obj, int sortOrder) {
  if (!obj) return;
  // The walk below starts at the children, so the object's own renderer is shifted here or not at
  // all.
  if (obj->GetComponent<ParticleScaler>()) SetSortOrderParticle(obj, sortOrder);
  SetSortOrderByParticalSystem(obj->transform(), sortOrder);
}

void SetSortOrderByParticalSystem(engine::Transform* transform, int sortOrder) {
  if (!transform) return;
  for (engine::Transform* child : transform->children()) {
    engine::GameObject* go = child->gameObject();
    // The components of one object share one record, and the first one handled writes it. If a
    // particle renderer with order 2 and a canvas with order 5 sit on the same new object, both
    // end up at offset + 2, so changing this sequence changes results.
    if (go->GetComponent<engine::ParticleSystem>()) SetSortOrderParticle(go, sortOrder);
    if (auto* canvas = go->GetComponent<engine::Canvas>()) SetSortOrderCanvas(canvas, sortOrder);
    if (auto* trail = go->GetComponent<engine::TrailRenderer>()) SetSortOrderTrailRenderer(trail, sortOrder);
    if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) SetSortOrderMeshRenderer(mesh, sortOrder);
    SetSortOrderByParticalSystem(child, sortOrder);
  }
}

void SetSortOrderParticle(engine::GameObject* obj, int sortOrder) {
  if (!obj) return;
  ShiftRenderer(obj->GetComponent<engine::Renderer>(), sortOrder);
}

void SetSortOrderCanvas(engine::Canvas* canvas, int sortOrder) {
  if (!canvas) return;
  canvas->set_sortingOrder(ShiftedOrder(canvas->gameObject(), canvas->sortingOrder(), sortOrder));
}

void SetSortOrderTrailRenderer(engine::TrailRenderer* trail, int sortOrder) { ShiftRenderer(trail, sortOrder); }

void SetSortOrderMeshRenderer(engine::MeshRenderer* renderer, int sortOrder) { ShiftRenderer(renderer, sortOrder); }

void SetParticleSystemRenderOrder(engine::GameObject* obj, int order) {
  if (!obj) return;
  // On an object without UserData, a later shifting call takes the order written here as the
  // authored one: 50 here, then offset 100, gives 150.
  for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(true)) r->set_sortingOrder(order);
}

void SetCanvasSortOrder(engine::GameObject* obj, int order) {
  if (!obj) return;
  if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->set_sortingOrder(order);
}

void SetUIActive(engine::GameObject* obj, bool active) {
  if (!obj) return;
  if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->set_enabled(active);
}

void SetAllCanvasActive(engine::GameObject* obj, bool active) {
  EachActive<engine::Canvas>(obj, [active](engine::Canvas* c) { c->set_enabled(active); });
}

void UpdateCanvasEnabled(engine::GameObject* obj, bool enabled) { SetAllCanvasActive(obj, enabled); }

void SetParticleMask(engine::GameObject* obj) {
  if (!obj) return;
  // Removed immediately, so the old mask is gone before the new one is added in the next
  // statement.
  if (auto* mask = obj->GetComponent<ParticleMask>()) engine::Object::DestroyImmediate(mask);
  obj->AddComponent<ParticleMask>();
}

void ReplayParticle(engine::GameObject* obj) {
  EachActive<engine::ParticleSystem>(obj, [](engine::ParticleSystem* p) { p->Play(false); });
}

void TrailRendererClear(engine::GameObject* obj) {
  EachActive<engine::TrailRenderer>(obj, [](engine::TrailRenderer* t) { t->Clear(); });
}

void ResetDelay(engine::GameObject* obj) {
  EachActive<DelayFx>(obj, [](DelayFx* d) { d->StartDelay(); });
}

std::vector<engine::GameObject*> CombineTargets(engine::GameObject* obj) {
  std::vector<engine::GameObject*> out;
  EachActive<engine::MeshRenderer>(obj, [&out](engine::MeshRenderer* r) {
    if (!NameHasShadow(r->gameObject())) out.push_back(r->gameObject());
  });
  return out;
}

void Combine(engine::GameObject* obj) {
  if (!obj) return;
  // The root can be among its own targets when it carries a mesh renderer itself.
  StaticBatching::Combine(CombineTargets(obj), obj);
}

void AddDisableUIPanel(engine::GameObject* obj) {
  if (!obj) return;
  obj->AddComponent<UIPanel>()->set_enabled(false);
}

}  // namespace Vorkelgame::LuaUtil
