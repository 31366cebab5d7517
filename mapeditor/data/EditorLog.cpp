/*
 * Keeps one process-wide list of messages that the four level calls append to through Add and that
 * the query calls read. Each level call turns to its log channel first and then stores the text,
 * so an info line is kept even when Logman's enable flag is off.
 */
#include "mapeditor/data/EditorLog.h"

namespace com::vorkelgame::tools {

namespace {
std::vector<EditorLog::Message>& Store() {
  static std::vector<EditorLog::Message> m;
  return m;
}
void Add(EditorLog::Level level, std::string_view text) {
  auto& m = Store();
  // A full store of 10000 drops its oldest 1001 entries in one go, so the costly erase at the
  // front is not repeated for each new message.
  if (m.size() >= EditorLog::kMaxMessages) m.erase(m.begin(), m.begin() + static_cast<long>(m.size() / 10 + 1));
  m.push_back({level, std::string(text)});
}
}  // namespace

void EditorLog::Trace(std::string_view text) {
  Log::t(text);
  Add(Level::Trace, text);
}
void EditorLog::Info(std::string_view text) {
  if (Logman::LogEnable) Logman::Log(std::string(text));
  Add(Level::Info, text);
}
void EditorLog::Warning(std::string_view text) {
  Log::w(text);
  Add(Level::Warning, text);
}
void EditorLog::Error(std::string_view text) {
  Log::e(text);
  Add(Level::Error, text);
}

const std::vector<EditorLog::Message>& EditorLog::Messages() { return Store(); }

int EditorLog::Count(std::string_view needle) {
  int n = 0;
  for (const auto& m : Store())
    if (m.text.find(needle) != std::string::npos) ++n;
  return n;
}

std::string EditorLog::Dump() {
  std::string s;
  for (const auto& m : Store()) s += m.text + "\n";
  return s;
}

void EditorLog::Clear() { Store().clear(); }

}  // namespace com::vorkelgame::tools
