#pragma once
// A button that shrinks while pressed: pointer down starts a scale tween of its object from 1 to
// `scale` over `duration` seconds on the object's tween runner; pointer up ends that tween without
// its callback and sets the scale back to 1 at once. It calls no script itself.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

namespace Tween {
class TweenController;
}

class LuaNormalButton : public engine::ui::Button {
  ENGINE_TYPE("Vorkelgame.LuaNormalButton")
 public:
  float scale = 0.9f;
  float duration = 0.05f;
  engine::Ref<Tween::TweenController> tweenController;

  // Accepts the handles and does nothing with them.
  void AddPointerClick(lua::LuaTable luaSelf, lua::LuaFunction pointerDownCallback,
                       lua::LuaFunction pointerUpCallback) {}

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;

 private:
  Tween::TweenController* Runner();
};

}  // namespace Vorkelgame
