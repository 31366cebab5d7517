// A frame call behaves as LuaFunction::Call of the same function: the same result, the same
// logged line (message and traceback, at every stack depth, also when the call is made from a
// script's own stack), the stack left as it was, no handle counted, inert once disposed or closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lua/LuaFrameCall.h"
#include "lua/LuaRef.h"
#include "support/LuaTestSupport.h"

namespace {

using lua::LuaFrameCall;
using lua::LuaFunction;
using lua::LuaState;

constexpr const char* kScript = R"(
  calls = 0
  function Fine() calls = calls + 1 end
  function Raises() error("broken " .. calls) end
  function Deep(n) if n == 0 then error("deep end") end Deep(n - 1) return n end
  function Runtime() local t = nil; return t.field end
  function WithToString() error(setmetatable({}, {__tostring = function() return "described" end})) end
  function NotAString() error({}) end
  function Number() error(42) end
  function Nested() error("in a pcall") end
  function Caught() pcall(Nested) error("after the pcall") end
  function Tail() return Deep(3) end
)";

// The logged lines of one call each way.
struct Logged {
  bool plainResult = false, frameResult = false;
  std::vector<std::string> plain, frame;
};

Logged Both(LuaState& state, const std::string& setup, const char* global) {
  EXPECT_TRUE(state.DoString(setup));
  LuaFunction f = state.GetFunction(global);
  LuaFrameCall call(f);
  EXPECT_TRUE(call);
  Logged out;
  {
    luatest::ErrorLog log;
    out.plainResult = f.Call();
    out.plain = log.lines;
  }
  {
    luatest::ErrorLog log;
    out.frameResult = call.Call();
    out.frame = log.lines;
  }
  return out;
}

TEST(LuaFrameCall, LogsWhatACallThroughTheHandleLogs) {
  LuaState state;
  ASSERT_TRUE(state.DoString(kScript));
  lua_State* L = state.L();
  lua_pushinteger(L, 7);  // something the host had on the stack
  const int top = lua_gettop(L);
  const long refs = state.RefCount();

  struct Case {
    std::string name;
    std::string setup;
    const char* global;
    bool ok;
  };
  std::vector<Case> cases = {
      {"fine", "", "Fine", true},
      {"error", "", "Raises", false},
      {"runtime error", "", "Runtime", false},
      {"error object with __tostring", "", "WithToString", false},
      {"error object without it", "", "NotAString", false},
      {"number", "", "Number", false},
      {"error after a caught one", "", "Caught", false},
      {"tail call", "", "Tail", false},
  };
  // Around the depth where tracebacks leave levels out.
  for (int depth : {0, 1, 8, 17, 18, 19, 20, 21, 22, 23, 24, 30, 45, 200})
    cases.push_back({"depth " + std::to_string(depth), "function AtDepth() Deep(" + std::to_string(depth) + ") end",
                     "AtDepth", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Logged l = Both(state, c.setup, c.global);
    EXPECT_EQ(l.plainResult, c.ok);
    EXPECT_EQ(l.frameResult, c.ok);
    EXPECT_EQ(l.frame, l.plain);
    EXPECT_EQ(l.plain.size(), c.ok ? 0u : 1u);
    EXPECT_EQ(lua_gettop(L), top);
  }
  EXPECT_EQ(state.RefCount(), refs);  // frame calls are no handles
  EXPECT_EQ(luatest::Eval(state, "calls"), "2");
}

TEST(LuaFrameCall, FromInsideAScriptTheFramesBelowAreLogged) {
  // The native side calls back into the script while a script is running (a bound function that
  // forwards a frame): what lies below the call is in both tracebacks alike.
  LuaState state;
  ASSERT_TRUE(state.DoString(kScript));
  static LuaFunction* plain = nullptr;
  static LuaFrameCall* frame = nullptr;
  static bool viaFrame = false;
  LuaFunction target = state.GetFunction("Raises");
  LuaFrameCall call(target);
  plain = &target;
  frame = &call;
  lua_pushcfunction(state.L(), [](lua_State*) -> int {
    if (viaFrame) frame->Call();
    else plain->Call();
    return 0;
  });
  lua_setglobal(state.L(), "forward");
  for (int depth : {0, 5, 25}) {
    SCOPED_TRACE(depth);
    ASSERT_TRUE(state.DoString("function Down(n) if n == 0 then forward() return end Down(n - 1) end"));
    std::vector<std::string> lines[2];
    for (int way = 0; way < 2; ++way) {
      viaFrame = way == 1;
      luatest::ErrorLog log;
      ASSERT_TRUE(state.DoString("Down(" + std::to_string(depth) + ")"));
      lines[way] = log.lines;
    }
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[1], lines[0]);
  }
  plain = nullptr;
  frame = nullptr;
}

TEST(LuaFrameCall, DisposedOrClosedDoesNothing) {
  auto state = std::make_unique<LuaState>();
  ASSERT_TRUE(state->DoString(kScript));
  LuaFrameCall call(state->GetFunction("Fine"));
  LuaFrameCall moved(std::move(call));
  EXPECT_FALSE(call);
  EXPECT_TRUE(moved.Call());
  moved.Dispose();
  moved.Dispose();
  EXPECT_FALSE(moved.Call());
  LuaFrameCall late(state->GetFunction("Fine"));
  EXPECT_FALSE(LuaFrameCall(LuaFunction()));
  state->Close();
  EXPECT_FALSE(late);
  EXPECT_FALSE(late.Call());
}

}  // namespace
