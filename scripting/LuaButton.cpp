/*
 * Turns pointer events and elapsed game time into script calls for one button. Pointer down,
 * pointer up and Update drive ChangeState, which keeps the press state and makes the down,
 * long-press and up calls; the click, drag and drop handlers call their functions directly. The
 * three registration methods share one script table and one data table, so the latest registration
 * decides what handlers registered earlier receive as well. OnDestroy releases all the handles.
 */
#include "scripting/LuaButton.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/NotificationCenter.h"
#include "ui/BtnAudioComponent.h"
#include "world/camera/NoviceGuideComponent.h"

namespace Vorkelgame {
namespace {

// An empty handle means "keep what is there", which lets callers register some handlers and leave
// the others. The old handle is disposed before the new one moves in, so its script reference is
// released first.
template <class H>
void Replace(H& slot, H given) {
  if (!given) return;
  slot.Dispose();
  slot = std::move(given);
}

// The script's own copy of the event: it stays valid whatever the input module does later.
std::shared_ptr<engine::ui::PointerEventData> Snapshot(const engine::ui::PointerEventData& e) {
  return std::make_shared<engine::ui::PointerEventData>(e);
}

}  // namespace

void LuaButton::TakeSelf(lua::LuaTable luaSelf) { Replace(m_LuaSelf, std::move(luaSelf)); }

void LuaButton::AddEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction click, lua::LuaFunction longPress,
                         lua::LuaFunction down, lua::LuaFunction up) {
  // Bypasses Replace on purpose of effect: an empty data handle clears the stored one, and the
  // drag and drop handlers then receive no data either.
  m_data.Dispose();
  m_data = std::move(data);
  TakeSelf(std::move(luaSelf));
  // Has to run before `click` is moved into its slot, after which it no longer tells whether a
  // handler was given. Without an audio component the id becomes -1, replacing a value loaded
  // through Fields; without a click handler the id is left alone.
  if (click) {
    auto* audio = GetComponent<BtnAudioComponent>();
    audioId = audio ? audio->audioID : -1;
  }
  Replace(onClick, std::move(click));
  Replace(onLongPress, std::move(longPress));
  Replace(onDown, std::move(down));
  Replace(onUp, std::move(up));
}

void LuaButton::AddDragEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction beginDrag,
                             lua::LuaFunction drag, lua::LuaFunction endDrag) {
  m_data.Dispose();
  m_data = std::move(data);
  TakeSelf(std::move(luaSelf));
  Replace(onBeginDrag, std::move(beginDrag));
  Replace(onDrag, std::move(drag));
  Replace(onEndDrag, std::move(endDrag));
}

void LuaButton::AddDropEvent(lua::LuaTable luaSelf, lua::LuaTable data, lua::LuaFunction drop) {
  m_data.Dispose();
  m_data = std::move(data);
  TakeSelf(std::move(luaSelf));
  Replace(onDrop, std::move(drop));
}

void LuaButton::ChangeState(ButtonState state) {
  // Set before any script call, so a handler that reads curState sees the state being entered.
  curState = state;
  switch (state) {
    case ButtonState::NORMAL:
      startTime = engine::Time::time();
      break;
    case ButtonState::DOWN:
      startTime = engine::Time::time();
      if (onDown) onDown.CallSelf(m_LuaSelf, m_data);
      break;
    case ButtonState::LONG_PRESS:
      // startTime is not touched here, so the time reported on release still counts from the
      // press.
      if (onLongPress) onLongPress.CallSelf(m_LuaSelf, m_data);
      break;
    case ButtonState::UP: {
      // Taken before the nested change to NORMAL, which overwrites startTime. Pressed at 10.0,
      // long press at 11.0, released at 12.5: onUp receives 2.5.
      const double held = engine::Time::time() - startTime;
      if (onUp) onUp.CallSelf(m_LuaSelf, held, m_data);
      ChangeState(ButtonState::NORMAL);
      break;
    }
    // No call and no new start time; leaving DOWN is enough to keep Update from raising a long
    // press.
    case ButtonState::DRAG:
      break;
  }
}

void LuaButton::Update() {
  // Entering LONG_PRESS makes this test false until the next press. With a duration of 1.0 and a
  // press at 10.0, the first Update at 11.0 or later fires.
  if (curState == ButtonState::DOWN && engine::Time::time() - startTime >= duration)
    ChangeState(ButtonState::LONG_PRESS);
}

void LuaButton::OnPointerDown(engine::ui::PointerEventData& e) {
  Button::OnPointerDown(e);
  ChangeState(ButtonState::DOWN);
}

void LuaButton::OnPointerUp(engine::ui::PointerEventData& e) {
  Button::OnPointerUp(e);
  ChangeState(ButtonState::UP);
}

void LuaButton::OnPointerClick(engine::ui::PointerEventData& e) {
  Button::OnPointerClick(e);
  // The click sound is tied to the script handler: with no onClick, no notification goes out. The
  // guide component below is told of the click either way.
  if (onClick) {
    onClick.CallSelf(m_LuaSelf, m_data);
    NotificationCenter::Instance().Dispatcher("PlayClickAudio", audioId);
  }
  if (auto* guide = GetComponent<NoviceGuide::NoviceGuideComponent>()) guide->OnPointerClick();
}

void LuaButton::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (curState == ButtonState::LONG_PRESS) return;
  ChangeState(ButtonState::DRAG);
  if (onBeginDrag) onBeginDrag.CallSelf(m_LuaSelf, m_data, Snapshot(e));
}

void LuaButton::OnDrag(engine::ui::PointerEventData& e) {
  if (onDrag) onDrag.CallSelf(m_LuaSelf, m_data, e.position.x, e.position.y, Snapshot(e));
}

void LuaButton::OnEndDrag(engine::ui::PointerEventData& e) {
  if (onEndDrag) onEndDrag.CallSelf(m_LuaSelf, m_data, Snapshot(e));
}

void LuaButton::OnDrop(engine::ui::PointerEventData& e) {
  if (onDrop) onDrop.CallSelf(m_LuaSelf, m_data);
}

void LuaButton::OnDestroy() {
  onDown.Dispose();
  onUp.Dispose();
  onClick.Dispose();
  onLongPress.Dispose();
  onDrop.Dispose();
  onBeginDrag.Dispose();
  onDrag.Dispose();
  onEndDrag.Dispose();
  m_LuaSelf.Dispose();
  m_data.Dispose();
}

void LuaButton::Fields(engine::FieldArchive& a) {
  Button::Fields(a);
  // Only these two settings go through the archive. Handlers, tables and press state are runtime
  // data, so scripts have to register again on a newly loaded button.
  a("duration", duration);
  a("audioId", audioId);
}

}  // namespace Vorkelgame
