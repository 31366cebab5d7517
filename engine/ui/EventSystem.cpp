/*
 * Keeps the registered event systems in a shared list, where the first enabled one is current and
 * the only one whose Update does any work. Each frame that system updates its modules, picks one
 * and lets it process input. Modules send events through ExecuteEvents and can use RaycastAll to
 * find what lies under a pointer. Selection changes go through SetSelectedGameObject, which tells
 * the old object before the new one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"

namespace engine::ui {
namespace {

using Registry = LiveList<EventSystem>;
Registry& R() { return Registry::Get(); }

// Front first: camera depth, module priorities, sorting layer and order, depth, distance, index.
bool FrontFirst(const RaycastResult& a, const RaycastResult& b) {
  BaseRaycaster* ma = a.module.get();
  BaseRaycaster* mb = b.module.get();
  // Camera and priority matter only between two different ray casters; hits from the same one go
  // straight to the layer tests.
  if (ma && mb && ma != mb) {
    Camera* ca = ma->eventCamera();
    Camera* cb = mb->eventCamera();
    if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
    if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
    if (ma->renderOrderPriority() != mb->renderOrderPriority()) return ma->renderOrderPriority() > mb->renderOrderPriority();
  }
  // Layer ids only show whether the layers differ; their rank comes from the layer value.
  if (a.sortingLayer != b.sortingLayer)
    return SortingLayer::GetLayerValueFromID(a.sortingLayer) > SortingLayer::GetLayerValueFromID(b.sortingLayer);
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depths are comparable only within one scope. There, depth 7 beats depth 3 even when it is
  // farther away; otherwise distance decides.
  if (a.depth != b.depth && ma && mb && ma->depthScope() == mb->depthScope()) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& r = R();
  for (auto& s : r.list)
    if (s->isActiveAndEnabled()) return s.get();
  return nullptr;
}

// Moves the system to the front of the list: with A, B a call for B gives B, A. A system that is
// not in the list is ignored, and a disabled one is still passed over by current.
void EventSystem::set_current(EventSystem* es) {
  auto& r = R();
  auto it = std::find(r.list.begin(), r.list.end(), Ref<EventSystem>(es));
  if (it == r.list.end()) return;
  // A copy, because erase destroys the element that the iterator points to.
  Ref<EventSystem> keep = *it;
  r.list.erase(it);
  r.list.insert(r.list.begin(), keep);
}

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.get(); }
GameObject* EventSystem::firstSelectedGameObject() const { return firstSelected_.get(); }
void EventSystem::set_firstSelectedGameObject(GameObject* go) { firstSelected_ = Ref<GameObject>(go); }
BaseInputModule* EventSystem::currentInputModule() const { return currentModule_.get(); }

// Appends at the end, so a system enabled later does not displace the current one.
void EventSystem::OnEnable() {
  auto& r = R();
  if (std::find(r.list.begin(), r.list.end(), Ref<EventSystem>(this)) == r.list.end())
    r.list.emplace_back(this);
  UpdateModules();
}

void EventSystem::OnDisable() {
  // The module is deactivated before it is dropped, so that it can end what it has under way.
  if (BaseInputModule* m = currentModule_.get()) {
    m->DeactivateModule();
    currentModule_.reset();
  }
  std::erase_if(R().list, [this](const Ref<EventSystem>& s) { return s.get() == this; });
}

// Keeps component order, which Update uses as the priority between modules.
void EventSystem::UpdateModules() {
  modules_.clear();
  if (!gameObject()) return;
  for (BaseInputModule* m : gameObject()->GetComponents<BaseInputModule>())
    if (m->isActiveAndEnabled()) modules_.emplace_back(m);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
  // A handler that selects something while a selection is running gets an error and no change,
  // which prevents nested selections.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (go ? go->name() : std::string("null")) + " while already selecting an object.");
    return;
  }
  if (go == selected_.get()) return;
  BaseEventData fallback(this);
  BaseEventData& d = data ? *data : fallback;
  // Deselect handlers run while selected_ still names the old object, and select handlers once it
  // names the new one. Execute logs standard exceptions from handlers, so the flag is still
  // cleared after them.
  selecting_ = true;
  ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), d, ExecuteEvents::deselectHandler);
  selected_ = Ref<GameObject>(go);
  ExecuteEvents::Execute<ISelectHandler>(go, d, ExecuteEvents::selectHandler);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::All()) r->Raycast(data, results);
  // Stable, so hits that compare equal stay in the order the ray casters added them.
  std::stable_sort(results.begin(), results.end(), FrontFirst);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* m = currentModule_.get();
  return m && m->IsPointerOverGameObject(pointerId);
}

// The old module is shut down before the new one starts; currentModule_ still names the old one
// during both calls.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
  if (currentModule_.get() == module) return;
  if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
  if (module) module->ActivateModule();
  currentModule_ = Ref<BaseInputModule>(module);
}

void EventSystem::Update() {
  if (current() != this) return;
  std::erase_if(modules_, [](const Ref<BaseInputModule>& m) { return !m || !m->isActiveAndEnabled(); });
  // Runs over a copy, because a module may call UpdateModules, which clears modules_.
  for (auto& m : std::vector<Ref<BaseInputModule>>(modules_))
    if (m) m->UpdateModule();
  // The first supported module that asks for activation wins; if none asks, the current one stays.
  for (auto& m : modules_) {
    if (m->IsModuleSupported() && m->ShouldActivateModule()) {
      ChangeEventModule(m.get());
      break;
    }
  }
  // With no module active yet, the first supported one is taken even if it did not ask.
  if (!currentModule_) {
    for (auto& m : modules_)
      if (m->IsModuleSupported()) {
        ChangeEventModule(m.get());
        break;
      }
  }
  // Processed in the frame the module became active too, so the first press is not lost.
  if (BaseInputModule* m = currentModule_.get()) m->Process();
}

void EventSystem::Fields(FieldArchive& a) {
  a("sendNavigationEvents", sendNavigationEvents_);
  a("pixelDragThreshold", dragThreshold_);
}

}  // namespace engine::ui
