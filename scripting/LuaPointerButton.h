#pragma once
// A button that reports pointer down, up and click to scripts together with the objects involved:
// down(self, object), up(self, object, the object under the pointer at release), click(self,
// object). Pointer enter and exit report nothing. Main thread only.
#include "engine/ui/Button.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaPointerButton : public engine::ui::Button {
  ENGINE_TYPE("Vorkelgame.LuaPointerButton")
 public:
  // Replace the given handles (a missing one leaves its slot as it was). On a component the engine
  // has not woken yet (its object was never active), first logs "This GameObject(...) is not
  // activated" with the names of four ancestors and the object (empty for missing ancestors).
  void AddPointerClick(lua::LuaTable luaSelf, lua::LuaFunction pointerDownCallback,
                       lua::LuaFunction pointerUpCallback);
  void AddClick(lua::LuaTable luaSelf, lua::LuaFunction pointerClickCallback);
  // Disposes the three functions and the table.
  void DisposeAll();

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  lua::LuaTable m_LuaSelf;
  lua::LuaFunction m_LuaPointerDownCallback;
  lua::LuaFunction m_LuaPointerUpCallback;
  lua::LuaFunction m_LuaPointerClickCallback;
  bool m_IsAwake = false;
  float duration = 0.5f;  // for scripts; not used here

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WarnIfAsleep();
};

}  // namespace Vorkelgame
