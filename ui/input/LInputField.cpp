/*
 * Limits the text of an input field by weight, cutting it after each change, and lets a button
 * start the edit. Start hooks both up; a change runs ValueChangeCheck, which stores the prefix
 * that CharCount measures.
 */
#include "ui/input/LInputField.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Vorkelgame {
namespace {

int Weight(char16_t c) { return (c >= 1 && c <= 127) ? 1 : 2; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void LInputField::Start() {
  onValueChanged().AddListener([this](const std::string&) { ValueChangeCheck(); });
  if (auto* button = gameObject()->GetComponentInChildren<engine::ui::Button>()) {
    button->onClick().AddListener([field = engine::Ref<LInputField>(this)] {
      if (LInputField* f = field.get()) {
        f->gameObject()->SetActive(true);
        f->ActivateInputField();
      }
    });
  }
}

std::u16string LInputField::CharCount(const std::u16string& text) const {
  int sum = 0;
  size_t i = 0;
  while (i < text.size()) {
    // With charLimit 5 and "ab" followed by two Chinese characters, the sum runs 1, 2, 4, and the
    // next 2 would make 6, so three units stay. A surrogate without its partner weighs 2.
    const bool pair = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
    const int w = pair ? 4 : Weight(text[i]);
    if (sum + w > charLimit) break;
    sum += w;
    i += pair ? 2 : 1;
  }
  return text.substr(0, i);
}

void LInputField::ValueChangeCheck() {
  if (charLimit <= 0) return;
  set_text(CharCount(text()));
}

void LInputField::Fields(engine::FieldArchive& a) {
  InputField::Fields(a);
  a("charLimit", charLimit);
}

}  // namespace Vorkelgame
