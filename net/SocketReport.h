#pragma once
// How the connection's threads log and report: everything runs on the main thread.
#include <functional>
#include <string>

#include "net/SocketDefine.h"

namespace socketreport {

// Runs fn now on the main thread, else posts it there without waiting.
void OnMain(std::function<void()> fn);

void Info(std::string line);
void Warning(std::string line);
void Error(std::string line);
// Information line shown only while the socket log channel is enabled.
void SocketInfo(std::string line);
// Warning shown only while both the warning and the socket log channels are enabled.
void SocketWarning(std::string line);

enum class Level { Warning, Error };

// A failure of a connection thread, in this order on the main thread: the telemetry point
// "Game_Socket_Error" with its extra text, the log line, then the event with its code.
void Failure(std::string telemetry, Level level, std::string line, SocketCallback callback, const char* event,
             int code);

}  // namespace socketreport
