/*
 * Delivers each logged message to stderr and to the registered listeners. The Log helpers all end
 * in Write, which copies the listener list and the echo flag under the mutex and calls the
 * listeners after releasing it. A callback can therefore log, or add and remove listeners, while
 * the loop walks its own copy. The list is shared by all threads; the nesting depth is kept per
 * thread.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/Dispatcher.h"

namespace engine {
namespace {

struct Entry {
  int id;
  bool mainOnly;
  Debug::Listener fn;
};

struct LogState {
  std::recursive_mutex mutex;
  std::vector<Entry> listeners;
  // Removing or clearing listeners leaves this counter alone, so an old id does not match a later
  // listener.
  int nextId = 1;
  bool echo = false;
};

LogState& State() {
  static LogState s;
  return s;
}

thread_local int tDepth = 0;  // guards against listeners that log themselves without end

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void Debug::LogException(std::string_view m, std::string_view stack) { Write(LogType::Exception, m, stack); }

void Debug::Write(LogType type, std::string_view message, std::string_view stack) {
  // Owned copies give the listeners real strings, and give fprintf the terminating zero that a
  // string_view need not have.
  std::string msg(message);
  std::string st(stack);
  auto& s = State();
  std::vector<Entry> copy;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    copy = s.listeners;
    echo = s.echo;
  }
  if (echo) {
    // Held across both prints so that a message and its stack stay together when several threads
    // echo.
    std::lock_guard lock(s.mutex);
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), msg.c_str());
    if (!st.empty()) std::fprintf(stderr, "%s\n", st.c_str());
  }
  // A listener that logs every time gets five nested deliveries (depth 0 to 4); the sixth call is
  // echoed but not delivered.
  if (tDepth > 4) return;
  ++tDepth;
  // IsMainThread takes the dispatcher's mutex, so code holding that mutex must not log.
  const bool onMain = Dispatcher::Main().IsMainThread();
  for (auto& e : copy) {
    if (e.mainOnly && !onMain) continue;
    try {
      e.fn(msg, st, type);
    } catch (...) {
      // A listener never breaks logging.
    }
  }
  --tDepth;
}

static int AddListener(Debug::Listener fn, bool mainOnly) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.push_back({id, mainOnly, std::move(fn)});
  return id;
}

int Debug::AddMessageListener(Listener l) { return AddListener(std::move(l), true); }
int Debug::AddThreadedListener(Listener l) { return AddListener(std::move(l), false); }

void Debug::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const Entry& e) { return e.id == id; });
}

void Debug::ClearListeners() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.clear();
}

void Debug::SetConsoleEcho(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

bool Debug::ConsoleEcho() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.echo;
}

}  // namespace engine
