#pragma once
// Thread-safe engine log with listeners.
#include <functional>
#include <string>
#include <string_view>
#include <exception>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Debug {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& e);
  static void LogException(std::string_view message, std::string_view stack);
  static void Write(LogType type, std::string_view message, std::string_view stack = {});

  // Notification for messages logged on the main thread only.
  static int AddMessageListener(Listener listener);
  // Notification for messages of every thread, called on the logging thread.
  static int AddThreadedListener(Listener listener);
  static void RemoveListener(int id);
  static void ClearListeners();

  // Echo of every message to stderr (on by default in the executable, off in tests).
  static void SetConsoleEcho(bool on);
  static bool ConsoleEcho();
};

}  // namespace engine
