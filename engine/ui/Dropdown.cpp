#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"
#include "engine/ui/Text.h"

namespace engine::ui {

int Dropdown::Clamp(int v) const {
  if (options_.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set_options(std::vector<OptionData> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back(OptionData{t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

Text* Dropdown::captionText() const { return captionText_.get(this); }

void Dropdown::set_captionText(Text* t) {
  captionText_.set(t);
  RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText();
  if (!caption) return;
  if (options_.empty()) caption->set_text(std::string_view());
  else caption->set_text(std::string_view(options_[static_cast<size_t>(value_)].text));
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  captionText_.Field(a, "captionText", this);
  if (a.reading()) {
    if (auto it = a.json().find("options"); it != a.json().end() && it->is_array()) {
      options_.clear();
      for (const auto& o : *it) options_.push_back(OptionData{o.is_string() ? o.get<std::string>() : std::string()});
    }
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& o : options_) list.push_back(o.text);
    a("options", list);
  }
  a("value", value_);
  if (a.reading()) value_ = Clamp(value_);
}

}  // namespace engine::ui
