/*
 * Reads and writes the settings of the input module through its getters and setters. Fields runs
 * each setting through one helper, which writes the "m_" name only but reads either name, so data
 * stored under an old name gets the new one when it is next written.
 */
#include "ui/input/OptimizedStandaloneInputModule.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {

// One setting under its name; when reading, the old name serves when the new one is absent.
template <class T, class Get, class Set>
void Setting(engine::FieldArchive& a, const char* name, const char* old, Get get, Set set) {
  // The value passes through a local copy because the base class offers accessors here, not the
  // fields themselves. When writing, the function returns before set, so saving does not touch the
  // module.
  T v = get();
  if (!a.reading()) {
    a(name, v);
    return;
  }
  // The "m_" name wins when both are present, and the old one is tried only in its absence.
  a(a.json().contains(name) ? name : old, v);
  set(std::move(v));
}
}  // namespace

void OptimizedStandaloneInputModule::Fields(engine::FieldArchive& a) {
  Setting<std::string>(a, "m_HorizontalAxis", "horizontalAxis", [this] { return horizontalAxis(); },
                       [this](std::string v) { set_horizontalAxis(std::move(v)); });
  Setting<std::string>(a, "m_VerticalAxis", "verticalAxis", [this] { return verticalAxis(); },
                       [this](std::string v) { set_verticalAxis(std::move(v)); });
  Setting<std::string>(a, "m_SubmitButton", "submitButton", [this] { return submitButton(); },
                       [this](std::string v) { set_submitButton(std::move(v)); });
  Setting<std::string>(a, "m_CancelButton", "cancelButton", [this] { return cancelButton(); },
                       [this](std::string v) { set_cancelButton(std::move(v)); });
  Setting<float>(a, "m_InputActionsPerSecond", "inputActionsPerSecond", [this] { return inputActionsPerSecond(); },
                 [this](float v) { set_inputActionsPerSecond(v); });
  Setting<float>(a, "m_RepeatDelay", "repeatDelay", [this] { return repeatDelay(); },
                 [this](float v) { set_repeatDelay(v); });
  Setting<bool>(a, "m_ForceModuleActive", "forceModuleActive", [this] { return forceModuleActive(); },
                [this](bool v) { set_forceModuleActive(v); });
}

}  // namespace Vorkelgame
