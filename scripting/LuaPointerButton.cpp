#include "scripting/LuaPointerButton.h"

#include <string>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

template <class H>
void Replace(H& slot, H given) {
  if (!given) return;
  slot.Dispose();
  slot = std::move(given);
}

// The name of the n-th ancestor (1 = parent), or "" when there is none.
std::string AncestorName(engine::Transform* t, int n) {
  for (int i = 0; i < n && t; ++i) t = t->parent();
  return t ? t->gameObject()->name() : std::string();
}

}  // namespace

void LuaPointerButton::Awake() {
  Button::Awake();
  m_IsAwake = true;
}

void LuaPointerButton::WarnIfAsleep() {
  if (m_IsAwake) return;
  engine::Transform* t = transform();
  Logman::Info("This GameObject({0}/{1}/{2}/{3}/{4}) is not activated", AncestorName(t, 4), AncestorName(t, 3),
               AncestorName(t, 2), AncestorName(t, 1), gameObject()->name());
}

void LuaPointerButton::AddPointerClick(lua::LuaTable luaSelf, lua::LuaFunction pointerDownCallback,
                                       lua::LuaFunction pointerUpCallback) {
  WarnIfAsleep();
  Replace(m_LuaSelf, std::move(luaSelf));
  Replace(m_LuaPointerDownCallback, std::move(pointerDownCallback));
  Replace(m_LuaPointerUpCallback, std::move(pointerUpCallback));
}

void LuaPointerButton::AddClick(lua::LuaTable luaSelf, lua::LuaFunction pointerClickCallback) {
  WarnIfAsleep();
  Replace(m_LuaSelf, std::move(luaSelf));
  Replace(m_LuaPointerClickCallback, std::move(pointerClickCallback));
}

void LuaPointerButton::DisposeAll() {
  m_LuaPointerDownCallback.Dispose();
  m_LuaPointerUpCallback.Dispose();
  m_LuaPointerClickCallback.Dispose();
  m_LuaSelf.Dispose();
}

void LuaPointerButton::OnPointerDown(engine::ui::PointerEventData& e) {
  Button::OnPointerDown(e);
  if (m_LuaPointerDownCallback) m_LuaPointerDownCallback.CallSelf(m_LuaSelf, gameObject());
}

void LuaPointerButton::OnPointerUp(engine::ui::PointerEventData& e) {
  Button::OnPointerUp(e);
  if (m_LuaPointerUpCallback)
    m_LuaPointerUpCallback.CallSelf(m_LuaSelf, gameObject(), e.pointerCurrentRaycast.gameObject.get());
}

void LuaPointerButton::OnPointerClick(engine::ui::PointerEventData& e) {
  Button::OnPointerClick(e);
  if (m_LuaPointerClickCallback) m_LuaPointerClickCallback.CallSelf(m_LuaSelf, gameObject());
}

void LuaPointerButton::OnDestroy() { DisposeAll(); }

void LuaPointerButton::Fields(engine::FieldArchive& a) {
  Button::Fields(a);
  a("duration", duration);
}

}  // namespace Vorkelgame
