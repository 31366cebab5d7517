/*
 * Update moves the scroll position until it passes the end, then hands over to a timed routine
 * that calls SetScroll to begin the next pass.
 */
#include "ui/events/TextScroll.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {
namespace {

engine::Routine RestartAfter(float seconds, engine::Ref<TextScroll> target) {
  co_await engine::Seconds{seconds};
  if (TextScroll* t = target.get()) t->SetScroll();
}

}  // namespace

void TextScroll::Start() { rect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>()); }

void TextScroll::Update() {
  engine::ui::ScrollRect* r = rect.get();
  if (!isScroll || !r) return;
  const float h = r->horizontalNormalizedPosition();
  if (h > 1.0f) {
    // Cleared before the routine starts, because Update would otherwise launch another one in
    // every frame of the wait.
    isScroll = false;
    StartRoutine(RestartAfter(5.0f, engine::Ref<TextScroll>(this)));
    return;
  }
  r->set_horizontalNormalizedPosition(h + engine::Time::deltaTime() * 0.1f);
}

void TextScroll::SetScroll() {
  if (engine::ui::ScrollRect* r = rect.get()) r->set_horizontalNormalizedPosition(0.0f);
  isScroll = true;
}

}  // namespace Vorkelgame
