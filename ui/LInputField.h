#pragma once
// The system's text input field with a character limit: the engine's input field whose limit is the
// plain field `charLimit` (0: no limit; 16-bit units, never splitting a surrogate pair), which scripts
// write directly. The limit takes effect before the field edits or is given a text.
#include <string>
#include <string_view>

#include "engine/ui/InputField.h"

namespace Vorkelgame {

class LInputField : public engine::ui::InputField {
  ENGINE_TYPE("Vorkelgame.LInputField")
 public:
  int charLimit = 0;

  void set_text(std::u16string t);
  void set_text(std::string_view utf8);

  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnUpdateSelected(engine::ui::BaseEventData& e) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void LateUpdate() override;

 private:
  // Brings the input field's limit to charLimit (cutting the text when it shrank).
  void ApplyLimit();
};

}  // namespace Vorkelgame
