#include "ui/LInputField.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Utf16.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<LInputField>(), true);
}

void LInputField::set_text(std::u16string t) {
  if (charLimit > 0 && t.size() > static_cast<size_t>(charLimit)) {
    size_t n = static_cast<size_t>(charLimit);
    if (t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF) --n;  // keep a pair whole
    t.resize(n);
  }
  mText = std::move(t);
}

void LInputField::set_text(std::string_view utf8) { set_text(engine::ui::Utf8ToUtf16(utf8)); }

std::string LInputField::textUtf8() const { return engine::ui::Utf16ToUtf8(mText); }

void LInputField::Fields(engine::FieldArchive& a) {
  a("charLimit", charLimit);
  std::string t = textUtf8();
  a("text", t);
  if (a.reading()) set_text(std::string_view(t));
}

}  // namespace Vorkelgame
