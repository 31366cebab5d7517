#pragma once
// Where the binding layer reports script errors and missing globals. The layer sits below the
// system's log channels, so it logs through sinks the system installs; until then the engine log.
#include <string>

namespace lua {

using LogSink = void (*)(const std::string& text);

// Replaces the warning and error sinks; a null sink restores the engine log for that level.
void SetLogSinks(LogSink warning, LogSink error);

void LogWarning(const std::string& text);
void LogError(const std::string& text);

}  // namespace lua
