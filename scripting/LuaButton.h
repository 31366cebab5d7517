#pragma once
// A button that reports to scripts beyond a plain click: down, up (with the seconds held), long
// press, click, drag and drop. It extends the engine's button, so a panel's click binding can bind
// it too. Main thread only.
//
// States: NORMAL -> DOWN (pointer down) -> LONG_PRESS (held `duration` seconds of game time, once
// per press) -> UP (pointer up; reports the time held, then NORMAL at once). A drag that begins
// before the long press enters DRAG, which stops the long-press timer; a drag that begins after it
// is ignored (no begin-drag call), while drag, end drag and drop always reach their handlers.
//
// Each call passes the script table first when there is one: onDown(self, data),
// onLongPress(self, data), onUp(self, seconds, data), onClick(self, data),
// onBeginDrag(self, data, event), onDrag(self, data, x, y, event), onEndDrag(self, data, event),
// onDrop(self, data). `event` is a copy of the engine's pointer event at the time of the call.
//
// A handle given for a slot replaces (and disposes) the one held; a missing handle leaves the slot
// as it was. The data table is always replaced.
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaButton : public engine::ui::Button,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler,
                  public engine::ui::IDropHandler {
  ENGINE_TYPE("Vorkelgame.LuaButton")
 public:
  enum class ButtonState { NORMAL = 0, DOWN = 1, LONG_PRESS = 2, UP = 3, DRAG = 4 };

  void AddEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction click, lua::LuaFunction longPress,
                lua::LuaFunction down, lua::LuaFunction up);
  void AddDragEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction beginDrag, lua::LuaFunction drag,
                    lua::LuaFunction endDrag);
  void AddDropEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction drop);

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnDrop(engine::ui::PointerEventData& e) override;

  lua::LuaTable m_LuaSelf;
  lua::LuaTable m_data;
  lua::LuaFunction onDown, onUp, onClick, onLongPress, onDrop, onBeginDrag, onDrag, onEndDrag;
  ButtonState curState = ButtonState::NORMAL;
  float duration = 1.0f;   // seconds held before a long press
  double startTime = 0.0;  // game time of the last change to NORMAL or DOWN
  int audioId = -1;        // click sound

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ChangeState(ButtonState state);
  void TakeSelf(lua::LuaTable luaSelf);
};

}  // namespace Vorkelgame
