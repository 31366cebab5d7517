#pragma once
// The system's own input field: the engine's input field whose end-of-edit event also tells whether
// the edit was confirmed (Return or Submit: true; losing the selection or being disabled: false).
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/InputField.h"

namespace Vorkelgame {

class VkInputField : public engine::ui::InputField {
  ENGINE_TYPE("Vorkelgame.VkInputField")
 public:
  using SubmitEvent = engine::ui::Event<std::string, bool>;  // text, isFinish

  SubmitEvent& onEndEdit() { return mOnEndEdit; }

 protected:
  void SendOnEndEdit(bool confirmed) override;

 private:
  SubmitEvent mOnEndEdit;
};

}  // namespace Vorkelgame
