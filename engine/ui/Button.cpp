/*
 * Implements a click button, an on/off toggle and the group that ties toggles together. Clicks and
 * submits pass the active and interactable checks before they reach listeners or change state.
 * Toggle changes funnel through Set, which updates its own state first and then lets the group
 * turn the others off, and those calls come back into Set on each other toggle. A group holds only
 * weak references, filled in as toggles are enabled and removed as they are disabled.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
  // Checked again because the listeners that Press has just run may have disabled the button.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  EvaluateAndTransition();
}

// ---- Toggle ---------------------------------------------------------------------------------------

ToggleGroup* Toggle::group() const { return group_.get(this); }

void Toggle::set_group(ToggleGroup* g) {
  // The toggle leaves the group it actually registered with, which can differ from what group_
  // names. While inactive it only stores the new group, and OnEnable registers it later.
  if (ToggleGroup* old = registeredIn_.get()) old->UnregisterToggle(this);
  registeredIn_.reset();
  group_.set(g);
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    registeredIn_ = Ref<ToggleGroup>(g);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

Graphic* Toggle::graphic() const { return graphic_.get(this); }
void Toggle::set_graphic(Graphic* g) {
  graphic_.set(g);
  PlayEffect();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group()) {
    g->RegisterToggle(this);
    registeredIn_ = Ref<ToggleGroup>(g);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
  }
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredIn_.get()) g->UnregisterToggle(this);
  registeredIn_.reset();
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* g = group();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ already holds the new value, so AnyTogglesOn counts this toggle as it will be. If A is
    // the only one on and is set off while switching off is not allowed, none is on and A goes
    // back on. If B was turned on first, B counts, so A stays off.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect();
  // Comes last, so the group has settled: listeners of toggles turned off hear false before this
  // one reports true.
  if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  // Read straight into the field rather than through Set, so loading calls no listener and does
  // not consult the group.
  a("isOn", isOn_);
  a("toggleTransition", toggleTransition_);
  group_.Field(a, "group", this);
  graphic_.Field(a, "graphic", this);
}

// ---- ToggleGroup ----------------------------------------------------------------------------------

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : toggles_)
    if (t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff_;
  // Without this, Set would turn the last toggle back on as soon as none was left. The loop runs
  // over a copy of the list, so listeners may register or unregister toggles meanwhile.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) {
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : toggles()) {
    if (t == toggle) continue;
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (!t) return;
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::EnsureValidState() {
  // Dead references go first because front() is dereferenced below.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->set_isOn(true);
    // Set consults the group only while both are active, so the others are turned off explicitly
    // here for the remaining cases.
    NotifyToggleOn(toggles_.front().get());
  }
  auto on = ActiveToggles();
  // The earliest registered one wins: with A off and B and C on, B stays on and C is turned off.
  if (on.size() > 1) {
    Toggle* first = on.front();
    for (Toggle* t : on)
      if (t != first) t->set_isOn(false);
  }
}

void ToggleGroup::Fields(FieldArchive& a) { a("allowSwitchOff", allowSwitchOff_); }

}  // namespace engine::ui
