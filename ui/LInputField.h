#pragma once
// A text input field with a character limit: `charLimit` (0: no limit) counts UTF-16 units; a text
// set to the field is cut to the limit (never inside a surrogate pair).
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Vorkelgame {

class LInputField : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LInputField")
 public:
  int charLimit = 0;

  const std::u16string& text() const { return mText; }
  void set_text(std::u16string t);
  void set_text(std::string_view utf8);
  std::string textUtf8() const;

  void Fields(engine::FieldArchive& a) override;

 private:
  std::u16string mText;
};

}  // namespace Vorkelgame
