/*
 * Copies the script-written charLimit into the engine field's own limit before the base class sets
 * text, handles selection or updates. Scripts write charLimit without a setter, so nothing reports
 * a change and these methods compare both values instead.
 */
#include "ui/LInputField.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<LInputField>(), true);
}

void LInputField::ApplyLimit() {
  // A negative charLimit counts as 0: -5 removes the limit.
  const int limit = charLimit > 0 ? charLimit : 0;
  if (characterLimit() != limit) set_characterLimit(limit);
}

void LInputField::set_text(std::u16string t) {
  ApplyLimit();
  InputField::set_text(std::move(t));
}

void LInputField::set_text(std::string_view utf8) {
  ApplyLimit();
  InputField::set_text(utf8);
}

void LInputField::OnSelect(engine::ui::BaseEventData& e) {
  ApplyLimit();
  InputField::OnSelect(e);
}

void LInputField::OnUpdateSelected(engine::ui::BaseEventData& e) {
  ApplyLimit();
  InputField::OnUpdateSelected(e);
}

void LInputField::LateUpdate() {
  ApplyLimit();
  InputField::LateUpdate();
}

void LInputField::Fields(engine::FieldArchive& a) {
  InputField::Fields(a);
  a("charLimit", charLimit);
  if (a.reading()) ApplyLimit();
}

}  // namespace Vorkelgame
