/*
 * Collects the elements that need a graphic rebuild, each at most once, and runs them as one batch
 * through two stages and a completion call.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/render/PlayerHooks.h"
#include "engine/scene/Component.h"

namespace engine::ui {
namespace {

struct Queue {
  std::vector<Ref<Behaviour>> elements;
  bool rebuilding = false;
};

Queue& Q() { return RunState<Queue>(); }

}  // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Behaviour* element) {
  Queue& q = Q();
  // Requests made while a batch is running are refused, not deferred to the next one.
  if (!element || q.rebuilding || !dynamic_cast<ICanvasElement*>(element)) return false;
  if (std::any_of(q.elements.begin(), q.elements.end(), [&](const Ref<Behaviour>& r) { return r.get() == element; }))
    return false;
  q.elements.emplace_back(element);
  return true;
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(Behaviour* element) {
  Queue& q = Q();
  // References that have gone null are swept out along with the element.
  std::erase_if(q.elements, [&](const Ref<Behaviour>& r) { return !r || r.get() == element; });
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() { return Q().rebuilding; }

void CanvasUpdateRegistry::PerformGraphicUpdates() {
  Queue& q = Q();
  if (q.elements.empty()) return;
  // The batch is taken out of the queue first, so unregistering during a rebuild cannot disturb
  // the loops below.
  std::vector<Ref<Behaviour>> batch = std::move(q.elements);
  q.elements.clear();
  q.rebuilding = true;
  // The whole batch finishes PreRender before LatePreRender starts. The reference is read again at
  // each stage, so an element that has gone null in between is skipped.
  for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
    for (const Ref<Behaviour>& r : batch)
      if (auto* e = dynamic_cast<ICanvasElement*>(r.get())) e->Rebuild(stage);
  for (const Ref<Behaviour>& r : batch)
    if (auto* e = dynamic_cast<ICanvasElement*>(r.get())) e->GraphicUpdateComplete();
  q.rebuilding = false;
}

}  // namespace engine::ui
