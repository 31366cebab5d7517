/*
 * Gives a control its interaction state, shows that state on a target graphic and moves selection
 * between controls. Pointer and selection events set three flags, currentSelectionState reduces
 * them to one state, and DoStateTransition applies it as a tint or a sprite. Enabled controls
 * register themselves in a shared list, which FindSelectable searches when a move event asks for a
 * neighbour. OnDisable leaves the list and clears the flags, so OnEnable rebuilds both the
 * registration and the look.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetRef.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

using Registry = LiveList<Selectable>;
Registry& R() { return Registry::Get(); }

// Alpha is multiplied along with the colour channels, so the multiplier changes opacity too.
Color Scaled(Color c, float m) { return Color(c.r * m, c.g * m, c.b * m, c.a * m); }

}  // namespace

// Returns a separate vector, so a caller can loop over it while controls join or leave the
// registry.
std::vector<Selectable*> Selectable::allSelectables() {
  std::vector<Selectable*> out;
  for (auto& s : R().list)
    if (s->isActiveAndEnabled()) out.push_back(s.get());
  return out;
}

// A control that is switched off first gives up the selection, so the state worked out below does
// not rest on a selection it should no longer hold.
void Selectable::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) {
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition();
}

// A control whose own flag is on can still be blocked by the canvas groups that apply to its
// transform.
bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(transform());
}

void Selectable::set_transition(Transition t) {
  transition_ = t;
  EvaluateAndTransition(true);
}
void Selectable::set_colors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}
void Selectable::set_spriteState(const SpriteState& s) {
  spriteState_ = s;
  EvaluateAndTransition(true);
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(this); }
void Selectable::set_targetGraphic(Graphic* g) {
  targetGraphic_.set(g);
  EvaluateAndTransition(true);
}
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

// The order of the tests is the priority: a hovered control that is also selected shows Selected,
// and a blocked one shows Disabled whatever its flags say. A press holds until the pointer-up
// event, even if the pointer leaves the control.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  Color tint;
  // Stays null for Normal, so returning to that state removes the override sprite.
  Sprite* sprite = nullptr;
  switch (state) {
    case SelectionState::Normal: tint = colors_.normalColor; break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite.get();
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite.get();
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite.get();
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite.get();
      break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic())
        g->CrossFadeColor(Scaled(tint, colors_.colorMultiplier), instant ? 0.0f : colors_.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      // Needs the target graphic to be an Image; with any other graphic a sprite swap changes
      // nothing.
      if (Image* img = image()) img->set_overrideSprite(sprite);
      break;
    default: break;
  }
}

void Selectable::EvaluateAndTransition(bool instant) { DoStateTransition(currentSelectionState(), instant); }

// Writes to the graphic directly, because DoStateTransition returns early on an inactive object
// and would leave the old tint or sprite in place.
void Selectable::InstantClearState() {
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = targetGraphic()) g->CrossFadeColor(Color::white(), 0.0f, true, true);
  } else if (transition_ == Transition::SpriteSwap) {
    if (Image* img = image()) img->set_overrideSprite(nullptr);
  }
}

void Selectable::OnEnable() {
  auto& r = R();
  // The search keeps a control from being listed twice.
  if (std::find(r.list.begin(), r.list.end(), Ref<Selectable>(this)) == r.list.end()) r.list.emplace_back(this);
  EventSystem* es = EventSystem::current();
  // OnDisable cleared this flag, so it is read back from the event system, which may still have
  // this object selected.
  hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  std::erase_if(R().list, [this](const Ref<Selectable>& s) { return s.get() == this; });
  InstantClearState();
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Skips a request made while another selection change is under way, which keeps changes from
  // nesting.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

// Selection comes before the press flag, and navigation mode None leaves the selection where it
// is. The flag is set even on a blocked control, which still shows Disabled because that state
// ranks higher.
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &e);
  }
  isPointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

// Takes a world-space direction and returns the best control ahead, or null when there is none.
// The search starts at this control's edge and aims at the centres of the others.
Selectable* Selectable::FindSelectable(Vector3 dir) {
  dir = dir.normalized();
  const Transform* t = transform();
  // The rectangle is in local space, so the direction has to be turned into it as well.
  const Vector3 localDir = Quaternion::Inverse(t->rotation()) * dir;
  Vector3 pos = t->position();
  if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
    const Rect r = rt->rect();
    // The edge point of this rectangle in that direction.
    const Vector2 c = r.center();
    Vector2 d(localDir.x, localDir.y);
    if (d.sqrMagnitude() > 0) {
      // Dividing by the larger part stretches the direction to the rectangle's border. For (0.6,
      // 0.8) on a 200 by 100 rectangle it becomes (0.75, 1), a point 75 right of and 50 above the
      // centre.
      d = d / std::max(std::fabs(d.x), std::fabs(d.y));
      pos = t->TransformPoint(Vector3(c.x + d.x * r.width * 0.5f, c.y + d.y * r.height * 0.5f, 0));
    }
  }
  float maxScore = -1e30f;
  Selectable* best = nullptr;
  for (Selectable* s : allSelectables()) {
    if (s == this || !s->IsInteractable() || s->navigation_.mode == Navigation::Mode::None) continue;
    Vector3 center = s->transform()->position();
    if (auto* rt = dynamic_cast<const RectTransform*>(s->transform())) {
      const Vector2 c = rt->rect().center();
      center = rt->TransformPoint(Vector3(c.x, c.y, 0));
    }
    const Vector3 v = center - pos;
    const float dot = Vector3::Dot(dir, v);
    // Drops controls behind or exactly beside the start point, and also one at that very point,
    // whose squared distance of zero would break the division below.
    if (dot <= 0) continue;
    // Equals the cosine of the angle divided by the distance, so near and straight ahead both
    // count. A control 200 straight ahead scores 0.005 and loses to one 50 ahead and 50 aside,
    // which scores 0.01. On a tie the one listed earlier stays.
    const float score = dot / v.sqrMagnitude();
    if (score > maxScore) {
      maxScore = score;
      best = s;
    }
  }
  return best;
}

// Explicit returns its link even when that is null and does not fall back to a search. In the
// searching modes left is the control's own left, so it turns with the control.
Selectable* Selectable::FindSelectableOnLeft() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
  if (navigation_.mode == Navigation::Mode::Horizontal || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::left());
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
  if (navigation_.mode == Navigation::Mode::Horizontal || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::right());
  return nullptr;
}
// Vertical and Automatic search on this axis; Horizontal gives null, so an up or down move leaves
// the selection alone.
Selectable* Selectable::FindSelectableOnUp() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
  if (navigation_.mode == Navigation::Mode::Vertical || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::up());
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
  if (navigation_.mode == Navigation::Mode::Vertical || navigation_.mode == Navigation::Mode::Automatic)
    return FindSelectable(transform()->rotation() * Vector3::down());
  return nullptr;
}

// Without an active target the event is left unchanged. The check matters most for Explicit links,
// since a search already returns active controls.
void Selectable::Navigate(AxisEventData& e, Selectable* target) {
  if (target && target->isActiveAndEnabled()) {
    e.set_selectedObject(target->gameObject());
  }
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
    case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
    case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

// Values go straight into the members without the setters, so no transition runs here; OnEnable
// applies the look.
void Selectable::Fields(FieldArchive& a) {
  a("interactable", interactable_);
  a("transition", transition_);
  a("normalColor", colors_.normalColor);
  a("highlightedColor", colors_.highlightedColor);
  a("pressedColor", colors_.pressedColor);
  a("selectedColor", colors_.selectedColor);
  a("disabledColor", colors_.disabledColor);
  a("colorMultiplier", colors_.colorMultiplier);
  a("fadeDuration", colors_.fadeDuration);
  AssetField(a, "highlightedSprite", spriteState_.highlightedSprite);
  AssetField(a, "pressedSprite", spriteState_.pressedSprite);
  AssetField(a, "selectedSprite", spriteState_.selectedSprite);
  AssetField(a, "disabledSprite", spriteState_.disabledSprite);
  targetGraphic_.Field(a, "targetGraphic", this);
  a("navigationMode", navigation_.mode);
}

}  // namespace engine::ui
