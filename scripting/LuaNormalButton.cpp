#include "scripting/LuaNormalButton.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/events/TweenController.h"

namespace Vorkelgame {

Tween::TweenController* LuaNormalButton::Runner() {
  if (auto* runner = tweenController.get()) return runner;
  auto* runner = GetComponent<Tween::TweenController>();
  if (!runner) runner = AddComponent<Tween::TweenController>();
  runner->time = duration;
  runner->animGameObj = engine::Ref<engine::GameObject>(gameObject());
  tweenController = engine::Ref<Tween::TweenController>(runner);
  return runner;
}

void LuaNormalButton::Start() {
  Button::Start();
  Runner();
  set_targetGraphic(GetComponent<engine::ui::Image>());
}

void LuaNormalButton::OnPointerDown(engine::ui::PointerEventData& e) {
  Button::OnPointerDown(e);
  Tween::TweenController* runner = Runner();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    const engine::Vector2 p = rect->anchoredPosition();
    runner->fromPos = engine::Vector3(p.x, p.y, 0.0f);
  }
  runner->StartScale(gameObject(), engine::Vector3(1, 1, 1), engine::Vector3(scale, scale, scale), true);
}

void LuaNormalButton::OnPointerUp(engine::ui::PointerEventData& e) {
  Button::OnPointerUp(e);
  // A press tween still running would shrink the button again after the release.
  if (auto* runner = tweenController.get()) runner->StopTweensOf(gameObject());
  transform()->set_localScale(engine::Vector3(1, 1, 1));
}

void LuaNormalButton::Fields(engine::FieldArchive& a) {
  Button::Fields(a);
  a("scale", scale);
  a("duration", duration);
}

}  // namespace Vorkelgame
