#include "lua/LuaLog.h"

#include "engine/core/Debug.h"

namespace lua {
namespace {

void EngineWarning(const std::string& text) { engine::Debug::LogWarning(text); }
void EngineError(const std::string& text) { engine::Debug::LogError(text); }

// Constant-initialised, so a sink installed during static initialisation is never overwritten.
constinit LogSink g_warning = &EngineWarning;
constinit LogSink g_error = &EngineError;

}  // namespace

void SetLogSinks(LogSink warning, LogSink error) {
  g_warning = warning ? warning : &EngineWarning;
  g_error = error ? error : &EngineError;
}

void LogWarning(const std::string& text) { g_warning(text); }
void LogError(const std::string& text) { g_error(text); }

}  // namespace lua
