// Script binding of Logman. Reading a channel gives a callable of the channel as it is now;
// assigning a function (or a delegate made with Logman.LogDelegate / Logman.LogFormatDelegate)
// replaces its targets, and assigning nil leaves the channel without any target. The exception
// channel takes the exception's message text on the script side.
#include "foundation/LogmanLua.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Logman.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

using TextFn = std::function<void(const std::string&)>;
using FormatFn = std::function<void(const std::string&, const LogArgs&)>;

// The text of any script value: strings and numbers as they are, nil as empty text, the rest
// through tostring.
std::string ValueText(lua_State* L, int idx) {
  const int t = lua_type(L, idx);
  if (t == LUA_TNIL || t == LUA_TNONE) return {};
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    // lua_tolstring turns a number into a string in its own stack slot, so the conversion works on
    // a pushed copy and the caller's value keeps its type.
    lua_pushvalue(L, idx);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // The length is passed along so that text with embedded zero bytes stays whole, and the copy
    // is made before the pop because Lua owns the buffer.
    std::string out(s, n);
    lua_pop(L, 1);
    return out;
  }
  lua_getglobal(L, "tostring");
  // `idx` must be an absolute index: tostring has just been pushed, so -1 would now name that
  // function and not the value.
  lua_pushvalue(L, idx);
  lua_call(L, 1, 1);
  size_t n = 0;
  const char* s = lua_tolstring(L, -1, &n);
  // A script may have replaced tostring with a function that returns something other than text;
  // the null pointer then becomes empty text.
  std::string out = s ? std::string(s, n) : std::string();
  lua_pop(L, 1);
  return out;
}

TextFn Read(const Logman::LogDelegate& channel) {
  // Capturing by value lets a script save the old channel, assign a wrapper that calls the saved
  // one, and not end up calling itself.
  return [copy = channel](const std::string& m) { copy(m); };
}
FormatFn Read(const Logman::LogFormatDelegate& channel) {
  return [copy = channel](const std::string& f, const LogArgs& a) { copy(f, a); };
}

template <class Channel, class Fn>
void Write(Channel& channel, Fn fn) {
  // An empty std::function throws when called, so it becomes a Clear and is not installed as a
  // target.
  if (fn) channel.Set(std::move(fn));
  else channel.Clear();
}

// A raw function calling `call(text)` with argument 1 as text.
template <void (*Call)(const std::string&)>
int TextEntry(lua_State* L) {
  // With no argument, ValueText sees LUA_TNONE and the target receives empty text. Taking the
  // target as a template parameter gives each one a plain C function without captured state.
  Call(ValueText(L, 1));
  return 0;
}

}  // namespace

void RegisterLogmanLua(lua::LuaState& state) {
  using M = Logman;
  auto c = lua::Module(state, "").Class<Logman>("Logman");
  c.StaticProperty("Log", [] { return Read(M::Log); }, [](TextFn f) { Write(M::Log, std::move(f)); })
      .StaticProperty("LogFormat", [] { return Read(M::LogFormat); }, [](FormatFn f) { Write(M::LogFormat, std::move(f)); })
      .StaticProperty("LogWarning", [] { return Read(M::LogWarning); }, [](TextFn f) { Write(M::LogWarning, std::move(f)); })
      .StaticProperty("LogWarningFormat", [] { return Read(M::LogWarningFormat); },
                      [](FormatFn f) { Write(M::LogWarningFormat, std::move(f)); })
      .StaticProperty("LogError", [] { return Read(M::LogError); }, [](TextFn f) { Write(M::LogError, std::move(f)); })
      .StaticProperty("LogErrorFormat", [] { return Read(M::LogErrorFormat); },
                      [](FormatFn f) { Write(M::LogErrorFormat, std::move(f)); })
      .StaticProperty("LogException",
                      [] {
                        // The targets expect an exception, so the script's text is wrapped in one:
                        // "x" arrives with what() equal to "x". Naming TextFn gives the getter the
                        // same type that the setter takes.
                        return TextFn([copy = M::LogException](const std::string& m) { copy(std::runtime_error(m)); });
                      },
                      [](TextFn f) {
                        // This must be tested before wrapping: a lambda around an empty `f` is
                        // itself a non-empty function, and would be installed and throw on its
                        // first call.
                        if (!f) return M::LogException.Clear();
                        M::LogException.Set([f = std::move(f)](const std::exception& e) { f(e.what()); });
                      })
      .StaticProperty("LogEnable", [] { return M::LogEnable; }, [](bool v) { M::LogEnable = v; })
      .StaticProperty("WarningEnable", [] { return M::WarningEnable; }, [](bool v) { M::WarningEnable = v; })
      .StaticProperty("ErrorEnable", [] { return M::ErrorEnable; }, [](bool v) { M::ErrorEnable = v; })
      .StaticProperty("ExceptionEnable", [] { return M::ExceptionEnable; }, [](bool v) { M::ExceptionEnable = v; })
      .StaticProperty("SocketLogEnable", [] { return M::SocketLogEnable; }, [](bool v) { M::SocketLogEnable = v; })
      .Static("Init",
              [](lua_State* L) -> int {
                // Init() and Init(nil) select InitNone, while an empty table goes on to M::Init
                // with an empty list.
                if (lua_isnoneornil(L, 1)) {
                  M::InitNone();
                  return 0;
                }
                // The check comes before `items` is built because a Lua error may leave by
                // longjmp, which skips C++ destructors.
                luaL_checktype(L, 1, LUA_TTABLE);
                std::vector<std::string> items;
                const int n = static_cast<int>(lua_objlen(L, 1));
                for (int i = 1; i <= n; ++i) {
                  lua_rawgeti(L, 1, i);
                  // Testing the exact type skips numbers, which lua_isstring would accept: {"a",
                  // 5, "b"} gives "a" and "b".
                  if (lua_type(L, -1) == LUA_TSTRING) items.emplace_back(lua_tostring(L, -1));
                  // Balances the push of lua_rawgeti, so a long table does not grow the stack.
                  lua_pop(L, 1);
                }
                M::Init(items);
                return 0;
              })
      .Static("InvokeLog", &TextEntry<&M::InvokeLog>)
      .Static("InvokeLogWarning", &TextEntry<&M::InvokeLogWarning>)
      .Static("InvokeLogError", &TextEntry<&M::InvokeLogError>)
      .Static("EmptyLog", [](lua_State*) -> int { return 0; })
      .Static("EmptyLogFormat", [](lua_State*) -> int { return 0; })
      .Static("EmptyException", [](lua_State*) -> int { return 0; });
  // These signatures match TextFn and FormatFn, which is what the channel setters above take.
  lua::Module(state, "Logman")
      .Delegate<void(const std::string&)>("LogDelegate")
      .Delegate<void(const std::string&, const LogArgs&)>("LogFormatDelegate");
}

}  // namespace Vorkelgame
