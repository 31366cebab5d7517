#pragma once
// A choice among a list of text options. `value` is the index of the chosen option; setting another
// value shows that option's text in the caption and calls onValueChanged with the index. A click
// (while interactable) shows the options as a list of buttons below the control, drawn above the
// rest of its canvas ("Dropdown List", with a screen-wide "Blocker" behind it); clicking an option
// chooses it, clicking the blocker closes the list.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE("engine.UI.Dropdown")
 public:
  struct OptionData {
    std::string text;  // UTF-8
  };
  using DropdownEvent = Event<int>;

  const std::vector<OptionData>& options() const { return options_; }
  // Replaces the options; the value is kept within them and the caption refreshed (no event).
  void set_options(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  Text* captionText() const;
  void set_captionText(Text* t);

  int value() const { return value_; }
  // Clamped to the options; calls onValueChanged when the value changes.
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the chosen option's text in the caption (empty without options).
  void RefreshShownValue();
  DropdownEvent& onValueChanged() { return onValueChanged_; }

  // The option list: shown on a click, closed by choosing, by the blocker and when disabled.
  void Show();
  void Hide();
  bool IsExpanded() const { return list_.alive(); }
  // The list's root object while it is shown.
  GameObject* list() const { return list_.get(); }
  void OnPointerClick(PointerEventData& e) override;

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int v, bool sendCallback);
  int Clamp(int v) const;

  std::vector<OptionData> options_;
  ComponentRef<Text> captionText_;
  int value_ = 0;
  DropdownEvent onValueChanged_;
  Ref<GameObject> list_, blocker_;
};

}  // namespace engine::ui
