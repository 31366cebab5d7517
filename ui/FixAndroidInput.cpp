#include "ui/FixAndroidInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<FixAndroidInput>(), true);
}

void FixAndroidInput::OnApplicationFocus(bool focus) {
  if (!focus) return;
  auto* field = GetComponent<engine::ui::InputField>();
  if (!field || !field->isFocused()) return;
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  // Without an event system (or when another object holds the selection) the edit still ends.
  field->DeactivateInputField();
}

}  // namespace Vorkelgame
