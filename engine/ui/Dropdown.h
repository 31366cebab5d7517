#pragma once
// A choice among a list of text options. `value` is the index of the chosen option; setting another
// value shows that option's text in the caption and calls onValueChanged with the index. (No pop-up
// list: the value is set by code.)
#include <string>
#include <vector>

#include "engine/ui/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable {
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

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;

 private:
  void Set(int v, bool sendCallback);
  int Clamp(int v) const;

  std::vector<OptionData> options_;
  ComponentRef<Text> captionText_;
  int value_ = 0;
  DropdownEvent onValueChanged_;
};

}  // namespace engine::ui
