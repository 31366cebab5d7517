#pragma once
// The input module of the system's scenes: the engine's pointer-and-navigation module, reading
// touches, mouse, axes and buttons straight from the engine's input, going on while the application
// lacks focus (a drag is never ended for that), and keeping no record of a focused object.
#include "engine/ui/InputModule.h"

namespace Vorkelgame {

class OptimizedStandaloneInputModule : public engine::ui::StandaloneInputModule {
  ENGINE_TYPE("OptimizedStandaloneInputModule")
 public:
  enum class InputMode { Mouse = 0, Buttons = 1 };

  InputMode inputMode() const { return InputMode::Mouse; }
  // A second name of forceModuleActive.
  bool allowActivationOnMobileDevice() const { return forceModuleActive(); }
  void set_allowActivationOnMobileDevice(bool on) { set_forceModuleActive(on); }

  // The seven settings as m_HorizontalAxis, m_VerticalAxis, m_SubmitButton, m_CancelButton,
  // m_InputActionsPerSecond, m_RepeatDelay and m_ForceModuleActive; templates that use the names
  // without "m_" are read too.
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
