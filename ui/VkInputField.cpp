/*
 * Fires its own end-of-edit event with the UTF-8 text and the confirmed flag.
 */
#include "ui/VkInputField.h"

#include "engine/core/TypeRegistry.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<VkInputField>(), true);
}

void VkInputField::SendOnEndEdit(bool confirmed) { mOnEndEdit.Invoke(textUtf8(), confirmed); }

}  // namespace Vorkelgame
