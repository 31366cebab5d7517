#pragma once
// The switchable log channels and the short static front end every subsystem logs through.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "foundation/Multicast.h"

// Values of a formatted message, already in text form (an absent value is empty text).
using LogArgs = std::vector<std::string>;

// Composite formatting: "{0}", "{1,-5}", "{2:x}" are replaced by the values; "{{" and "}}" are
// braces. Returns false (and leaves out untouched) when the format is malformed or names a
// missing value.
bool CompositeFormat(std::string_view format, const LogArgs& args, std::string& out);
// The formatted text, or the format itself when it cannot be formatted.
std::string FormatOrText(std::string_view format, const LogArgs& args);

template <class... A>
LogArgs MakeLogArgs(const A&... values) {
  using engine::ToText;
  return LogArgs{ToText(values)...};
}

class Logman {
 public:
  using LogDelegate = Multicast<const std::string&>;
  using LogFormatDelegate = Multicast<const std::string&, const LogArgs&>;
  using ExceptionDelegate = Multicast<const std::exception&>;

  static LogDelegate Log;
  static LogFormatDelegate LogFormat;
  static LogDelegate LogWarning;
  static LogFormatDelegate LogWarningFormat;
  static LogDelegate LogError;
  static LogFormatDelegate LogErrorFormat;
  static ExceptionDelegate LogException;
  static bool LogEnable;
  static bool WarningEnable;
  static bool ErrorEnable;
  static bool ExceptionEnable;
  static bool SocketLogEnable;

  // Rebinds every channel to its engine default, then switches off the named ones:
  // "l" log, "w" warning, "e" error, "E" exception. Flags are never set back to true.
  static void Init(const std::vector<std::string>& disableItems);
  static void InitNone();  // Init with an absent list

  static void InvokeLog(const std::string& v) { Log(v); }
  static void InvokeLogWarning(const std::string& v) { LogWarning(v); }
  static void InvokeLogError(const std::string& v) { LogError(v); }

  static void EmptyLog(const std::string&) {}
  static void EmptyLogFormat(const std::string&, const LogArgs&) {}
  static void EmptyException(const std::exception&) {}

  // Convenience for native code: formats its values and calls the formatted channel.
  template <class... A>
  static void Info(std::string_view fmt, const A&... v) {
    LogFormat(std::string(fmt), MakeLogArgs(v...));
  }
  template <class... A>
  static void Warning(std::string_view fmt, const A&... v) {
    LogWarningFormat(std::string(fmt), MakeLogArgs(v...));
  }
  template <class... A>
  static void Error(std::string_view fmt, const A&... v) {
    LogErrorFormat(std::string(fmt), MakeLogArgs(v...));
  }

 private:
  static void BindDefaults();
};

class Log {
 public:
  static void e(std::string_view msg);
  static void e(std::string_view msg, const LogArgs& args);
  static void i(std::string_view msg);
  static void w(std::string_view msg);
  static void w(std::string_view msg, const LogArgs& args);
  static void f(std::string_view msg, const LogArgs& args);
  static void c(std::string_view msg);
  static void c(const LogArgs& values);
  static void t(std::string_view) {}

  template <class A0, class... A>
  static void e(std::string_view msg, const A0& a0, const A&... rest) {
    e(msg, MakeLogArgs(a0, rest...));
  }
  template <class A0, class... A>
  static void w(std::string_view msg, const A0& a0, const A&... rest) {
    w(msg, MakeLogArgs(a0, rest...));
  }
  template <class... A>
  static void f(std::string_view msg, const A&... v) {
    f(msg, MakeLogArgs(v...));
  }

  // Lists: each element's text followed by "\n", as one message.
  template <class T>
  static void a(const std::vector<T>& items) {
    if (!Logman::LogEnable) return;
    c(JoinLines(items));
  }
  // Points: "i : point,\n" for each.
  template <class T>
  static void aIndexed(const std::vector<T>& points) {
    if (!Logman::LogEnable) return;
    using engine::ToText;
    std::string s;
    for (size_t i = 0; i < points.size(); ++i) s += std::to_string(i) + " : " + ToText(points[i]) + ",\n";
    c(s);
  }
  static void a(const std::vector<engine::Vector3>& points) { aIndexed(points); }
  // Nested lists: "i:\n" then "    point\n" for each point.
  template <class T>
  static void a(const std::vector<std::vector<T>>& lists) {
    if (!Logman::LogEnable) return;
    using engine::ToText;
    std::string s;
    for (size_t i = 0; i < lists.size(); ++i) {
      s += std::to_string(i) + ":\n";
      for (const auto& p : lists[i]) s += "    " + ToText(p) + "\n";
    }
    c(s);
  }

  // Appends msg to "fuck.log" in the installation data folder. Throws on a file error.
  static void write(std::string_view msg, std::string_view title = {});
  template <class T>
  static void write(const std::vector<T>& items) {
    write(JoinLines(items), {});
  }

  template <class T>
  static std::string ToStr(const std::vector<T>& items) {
    using engine::ToText;
    std::string s;
    for (const auto& v : items) s += ToText(v) + ", ";
    return s;
  }

  // Random colours for debug drawing.
  static engine::Color GetColor();
  static engine::Color32 GetColor32(uint8_t alpha);
  static std::string GetHEXColor();

  template <class T>
  static std::string JoinLines(const std::vector<T>& items) {
    using engine::ToText;
    std::string s;
    for (const auto& v : items) s += ToText(v) + "\n";
    return s;
  }
};

// A flag-gated forwarder to the engine log for an external log hook.
namespace Vorkelgame {
class LogHelper {
 public:
  static bool sLogFlag;
  static void OnLog(std::string_view msg);
  static void OnLogWarning(std::string_view msg);
  static void OnLogError(std::string_view msg);
  static void OnLogException(const std::exception& e);
  static void OnLogBuglyException(const std::exception&, std::string_view, const LogArgs&) {}
  static void RegisterLog() {}
  static void BindClear(int) {}
  static bool CheckEnvironment() { return true; }
};
}  // namespace Vorkelgame
