#include "ui/input/FixAndroidInput.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

void FixAndroidInput::OnApplicationFocus(bool focus) {
  if (!focus) return;
  auto* field = GetComponent<engine::ui::InputField>();
  if (!field || !field->isFocused()) return;
  field->OnDeselect();
  // The event system would otherwise still hold the field as selected.
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
}
