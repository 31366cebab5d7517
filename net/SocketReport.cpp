/*
 * Brings log lines and failure reports from other threads to the main thread. Each helper packs
 * its text into a closure that owns it and gives that to OnMain, so a caller on another thread may
 * continue before the line is written.
 */
#include "net/SocketReport.h"

#include "engine/core/Dispatcher.h"
#include "foundation/Logman.h"
#include "platform/RecordPointManager.h"

namespace socketreport {

void OnMain(std::function<void()> fn) {
  auto& main = engine::Dispatcher::Main();
  if (main.IsMainThread())
    fn();
  else
    main.Post(std::move(fn));
}

void Info(std::string line) {
  OnMain([line = std::move(line)] { Logman::Log(line); });
}

void Warning(std::string line) {
  OnMain([line = std::move(line)] { Logman::LogWarning(line); });
}

void Error(std::string line) {
  OnMain([line = std::move(line)] { Logman::LogError(line); });
}

void SocketInfo(std::string line) {
  OnMain([line = std::move(line)] {
    // The switch is read when the closure runs, so a change made while it waits in the queue still
    // counts.
    if (Logman::SocketLogEnable) Logman::Log(line);
  });
}

void SocketWarning(std::string line) {
  OnMain([line = std::move(line)] {
    if (Logman::WarningEnable && Logman::SocketLogEnable) Logman::LogWarning(line);
  });
}

void Failure(std::string telemetry, Level level, std::string line, SocketCallback callback, const char* event,
             int code) {
  // A single closure holds all three steps, which keeps them together and in order. event is
  // captured as a bare pointer, so the text must outlive the post, as the SocketDefine constants
  // do.
  OnMain([telemetry = std::move(telemetry), level, line = std::move(line), callback = std::move(callback), event,
          code] {
    RecordPointManager::Instance().RecordPoinWithLocal("Game_Socket_Error", telemetry);
    if (level == Level::Warning)
      Logman::LogWarning(line);
    else
      Logman::LogError(line);
    if (callback) callback(event, SocketEventValue(code));
  });
}

}  // namespace socketreport
