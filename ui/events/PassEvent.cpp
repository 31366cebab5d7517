#include "ui/events/PassEvent.h"

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

bool passing = false;

// Executes `fn` on every hit at the event's position except the event's own hit. A pass that
// reaches another PassEvent is not passed on again (stacked overlays would pass for ever).
template <class T>
void Pass(engine::ui::PointerEventData& e, const engine::ui::ExecuteEvents::Functor<T>& fn) {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es || passing) return;
  std::vector<engine::ui::RaycastResult> hits;
  es->RaycastAll(e, hits);
  const engine::GameObject* current = e.pointerCurrentRaycast.gameObject.get();
  passing = true;
  for (const auto& hit : hits) {
    engine::GameObject* go = hit.gameObject.get();
    if (!go || go == current) continue;
    engine::ui::ExecuteEvents::Execute<T>(go, e, fn);
  }
  passing = false;
}

}  // namespace

void PassEvent::OnPointerDown(engine::ui::PointerEventData& e) {
  Pass<engine::ui::IPointerDownHandler>(e, engine::ui::ExecuteEvents::pointerDownHandler);
}

void PassEvent::OnPointerUp(engine::ui::PointerEventData& e) {
  Pass<engine::ui::IPointerUpHandler>(e, engine::ui::ExecuteEvents::pointerUpHandler);
}

void PassEvent::OnPointerClick(engine::ui::PointerEventData& e) {
  Logman::Log("******************I点击***********************");
  Pass<engine::ui::ISubmitHandler>(e, engine::ui::ExecuteEvents::submitHandler);
  Pass<engine::ui::IPointerClickHandler>(e, engine::ui::ExecuteEvents::pointerClickHandler);
}

}  // namespace Vorkelgame
