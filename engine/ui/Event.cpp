/*
 * Passes exceptions from Event listeners to Debug, outside the template header.
 */
#include "engine/ui/Event.h"

#include "engine/core/Debug.h"

namespace engine::ui {

void LogListenerException(const std::exception& e) { Debug::LogException(e); }

}  // namespace engine::ui
