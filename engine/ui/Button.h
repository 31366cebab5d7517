#pragma once
// A button: a click (or submit) while interactable calls the onClick listeners.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_TYPE("engine.UI.Button")
 public:
  using ButtonClickedEvent = Event<>;
  ButtonClickedEvent& onClick() { return onClick_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  // Invokes onClick when active and interactable.
  virtual void Press();

 private:
  ButtonClickedEvent onClick_;
};

class ToggleGroup;

// A switch with an on state; in a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_TYPE("engine.UI.Toggle")
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };
  using ToggleEvent = Event<bool>;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void set_group(ToggleGroup* g);
  // The checkmark, shown while on.
  Graphic* graphic() const;
  void set_graphic(Graphic* g);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void set_toggleTransition(ToggleTransition t) { toggleTransition_ = t; }
  ToggleEvent& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void InternalToggle();
  void PlayEffect();

  bool isOn_ = true;
  ComponentRef<ToggleGroup> group_;
  ComponentRef<Graphic> graphic_;
  Ref<ToggleGroup> registeredIn_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  ToggleEvent onValueChanged_;
};

class ToggleGroup : public Behaviour {
  ENGINE_TYPE("engine.UI.ToggleGroup")
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void set_allowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> toggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns the first toggle on when switching off is not allowed and none is on.
  void EnsureValidState();
  void Fields(FieldArchive& a) override;

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
