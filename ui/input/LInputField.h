#pragma once
// The engine's input field with a weighted character limit: characters 1..126 weigh one, every
// other 16-bit unit two (a character outside the basic plane weighs four), so a limit of N admits N
// Latin letters or N/2 Chinese characters. Both this limit and the field's own apply. An optional
// button on the field's object or below starts the edit.
#include <string>

#include "engine/ui/InputField.h"

namespace Vorkelgame {

class LInputField : public engine::ui::InputField {
  ENGINE_TYPE("Vorkelgame.LInputField")
 public:
  int charLimit = 0;  // 0 or less: no weighted limit

  // Takes effect at the next change of the text.
  void SetCharLimit(int count) { charLimit = count; }
  // Cuts the text to its longest prefix within charLimit.
  void ValueChangeCheck();
  // The longest prefix of `text` whose weight stays within charLimit; a surrogate pair is kept or
  // dropped whole.
  std::u16string CharCount(const std::u16string& text) const;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
};

}  // namespace Vorkelgame
