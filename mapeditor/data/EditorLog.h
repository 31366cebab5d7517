#pragma once
// The designer's message log of the map editor. The editor's validation messages (the log front
// end's trace call writes nothing) and its error, warning and info lines all land here in order,
// so the editor's panels and the tests can show and read them. Error, warning and info lines also
// go to the system's log channels. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Logman.h"

namespace com::vorkelgame::tools {

class EditorLog {
 public:
  enum class Level { Trace, Info, Warning, Error };
  struct Message {
    Level level;
    std::string text;
  };

  static void Trace(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // The formatted info call: composite format with the values' texts.
  template <class... A>
  static void InfoFormat(std::string_view format, const A&... values) {
    Info(FormatOrText(format, MakeLogArgs(values...)));
  }

  // The joined-values call: the values' texts joined by ", ".
  template <class... A>
  static void InfoValues(const A&... values) {
    const LogArgs args = MakeLogArgs(values...);
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
    Info(s);
  }

  static const std::vector<Message>& Messages();
  // Number of messages containing `needle` (any level).
  static int Count(std::string_view needle);
  static bool Contains(std::string_view needle) { return Count(needle) > 0; }
  static std::string Dump();
  static void Clear();
  // At most this many messages are kept; the oldest go first.
  static constexpr size_t kMaxMessages = 10000;
};

}  // namespace com::vorkelgame::tools
