/*
 * Checks the state itself and the handles to script values: LuaRef, LuaFunction and LuaTable. A
 * handle holds a counted registry reference and goes inert when its state closes, after which
 * calls and lookups give false, no value or 0. Protected calls log a script error with its
 * traceback instead of passing it to the host, and leave the stack as they found it. The tests
 * compare reference counts and stack heights before and after, so a leaked reference or stack
 * value shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/LuaTestSupport.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"

namespace {

using lua::LuaFunction;
using lua::LuaRef;
using lua::LuaState;
using lua::LuaTable;

TEST(LuaState, ClosesOnceAndHandlesTurnInert) {
  // Held by pointer so that the state can be destroyed in the middle of the test, while the
  // handles and life go on.
  auto state = std::make_unique<LuaState>();
  // life is shared, so the reference count can still be read after the state itself is gone.
  std::shared_ptr<lua::StateLife> life = state->life();
  ASSERT_TRUE(state->DoString("function F() return 1 end; T = {}"));
  LuaFunction f = state->GetFunction("F");
  LuaTable t = state->GetTable("T");
  EXPECT_TRUE(f);
  EXPECT_TRUE(t);
  EXPECT_EQ(state->RefCount(), 2);

  state->Close();
  state->Close();  // nothing the second time
  EXPECT_FALSE(state->IsAlive());
  EXPECT_EQ(life->L, nullptr);
  EXPECT_FALSE(f);
  EXPECT_FALSE(t);
  EXPECT_FALSE(f.Call());
  EXPECT_EQ(f.Call<int>(), std::nullopt);
  EXPECT_FALSE(t.Set("a", 1));
  EXPECT_EQ(t.Get<int>("a"), std::nullopt);
  EXPECT_EQ(t.Length(), 0u);
  EXPECT_FALSE(state->DoString("x = 1"));
  EXPECT_FALSE(state->GetFunction("F"));
  // The two calls together lower the count by one, from 2 to 1; the other reference is t's.
  f.Dispose();
  f.Dispose();
  EXPECT_EQ(life->refs, 1);
  state.reset();  // destroying the closed state does nothing more
  t.Dispose();
  EXPECT_EQ(life->refs, 0);
}

TEST(LuaState, HandlesReleaseExactlyOnce) {
  LuaState state;
  ASSERT_TRUE(state.DoString("function F(a, b) return a + b end"));
  // LiveCount is static and not tied to this state, so the test compares with a starting value
  // instead of 0.
  const long base = LuaRef::LiveCount();
  LuaFunction f = state.GetFunction("F");
  EXPECT_EQ(LuaRef::LiveCount(), base + 1);
  LuaFunction g = f.Clone();  // an independent second reference
  EXPECT_EQ(LuaRef::LiveCount(), base + 2);
  EXPECT_TRUE(f.SameValue(g));
  // Moving hands over the reference without taking a second one, so the count stays at base + 2.
  LuaFunction moved = std::move(f);
  EXPECT_FALSE(f);  // NOLINT: moved-from is empty
  EXPECT_EQ(LuaRef::LiveCount(), base + 2);
  moved.Dispose();
  moved.Dispose();
  EXPECT_EQ(LuaRef::LiveCount(), base + 1);
  EXPECT_EQ(g.Call<int>(2, 3), 5);  // the clone still works
  g = LuaFunction{};                // assignment releases the old reference
  EXPECT_EQ(LuaRef::LiveCount(), base);
  EXPECT_EQ(state.RefCount(), 0);
  // nil is never referenced
  lua_pushnil(state.L());
  EXPECT_FALSE(LuaRef::FromStack(state.L(), -1));
  lua_pop(state.L(), 1);
  EXPECT_EQ(LuaRef::LiveCount(), base);
}

TEST(LuaState, ProtectedCallsLogErrorAndTracebackAndKeepTheStack) {
  LuaState state;
  ASSERT_TRUE(state.DoString(R"(
    local function inner(x) error("broken " .. x) end
    function Fail(x) inner(x) end
    function Sum(a, b) return a + b, a .. b end
    function Nothing() end
    function WithSelf(self, v) return self.base + v end
    function ErrorObject() error({}) end
  )"));
  lua_State* L = state.L();
  // With this value below, a call that popped too much or left something behind would change the
  // height compared later.
  lua_pushinteger(L, 99);  // something the host had on the stack
  const int top = lua_gettop(L);
  luatest::ErrorLog log;

  LuaFunction fail = state.GetFunction("Fail");
  EXPECT_FALSE(fail.Call(7));
  // The typed form gives no value on an error, where the plain form gives false. Both calls log,
  // hence two lines.
  EXPECT_EQ(fail.Call<int>(7), std::nullopt);
  EXPECT_EQ(lua_gettop(L), top);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("broken 7"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("stack traceback:"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("inner"), std::string::npos) << log.lines[0];

  LuaFunction sum = state.GetFunction("Sum");
  // Sum returns two results; asking for one int takes the first and drops the text.
  EXPECT_EQ(sum.Call<int>(2, 3), 5);
  // A tuple takes the results in order: 2 + 3 is 5, and 2 .. 3 joins the digits to "23".
  auto both = sum.Call<std::tuple<int, std::string>>(2, 3);
  ASSERT_TRUE(both);
  EXPECT_EQ(*both, std::make_tuple(5, std::string("23")));
  EXPECT_TRUE(state.GetFunction("Nothing").Call());
  EXPECT_EQ(state.GetFunction("Nothing").Call<LuaRef>()->type(), LUA_TNIL);  // no result reads as nil
  EXPECT_EQ(lua_gettop(L), top);

  log.lines.clear();
  // The script itself succeeds here; it is the conversion of its result that fails, and that is
  // logged too.
  EXPECT_EQ(state.GetFunction("Nothing").Call<int>(), std::nullopt);  // nil is not a number
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("bad result"), std::string::npos) << log.lines[0];

  log.lines.clear();
  EXPECT_FALSE(state.GetFunction("ErrorObject").Call());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("(error object is a table value)"), std::string::npos) << log.lines[0];

  LuaTable self = state.NewTable();
  self.Set("base", 40);
  LuaFunction withSelf = state.GetFunction("WithSelf");
  EXPECT_EQ(withSelf.CallSelf<int>(self, 2), 42);
  LuaTable none;
  // Returns the number of arguments it received, which shows whether a self was passed: 2 without
  // one, 3 with one.
  lua::Module(state, "").Function("Count", [](lua_State* L) -> int {
    lua_pushinteger(L, lua_gettop(L));
    return 1;
  });
  EXPECT_EQ(state.GetFunction("Count").CallSelf<int>(none, 1, 2), 2);  // an absent self is not passed
  EXPECT_EQ(state.GetFunction("Count").CallSelf<int>(self, 1, 2), 3);
  EXPECT_EQ(lua_gettop(L), top);
  // Removes the host's own 99, which the calls had to leave in place.
  lua_pop(L, 1);
}

TEST(LuaState, NestedCallsFromBoundFunctionsKeepStacks) {
  LuaState state;
  lua::Module m(state, "");
  // A failed inner call yields no value, so value_or turns it into -1 and the outer script goes
  // on. The error is logged once, at the inner call, and not raised again.
  m.Function("CallBack", [](LuaFunction f, int v) { return f.Call<int>(v).value_or(-1); });
  ASSERT_TRUE(state.DoString("function Twice(v) return v * 2 end"));
  EXPECT_EQ(luatest::Eval(state, "CallBack(Twice, 21)"), "42");
  luatest::ErrorLog log;
  EXPECT_EQ(luatest::Eval(state, "CallBack(function() error('inner') end, 1)"), "-1");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(LuaState, GlobalsAndTables) {
  LuaState state;
  ASSERT_TRUE(state.DoString("A = { B = { C = function() return 'abc' end, n = 3 }, list = {1, 2, 3} }"));
  luatest::ErrorLog log;
  std::vector<std::string> warnings;
  // The tag lets RemoveTag find this handler. It has to go before the test ends, because it
  // captures the local list by reference.
  Logman::LogWarning.Add([&](const std::string& s) { warnings.push_back(s); }, 4712);
  EXPECT_EQ(state.GetFunction("A.B.C").Call<std::string>(), "abc");
  EXPECT_FALSE(state.GetFunction("A.B.n"));
  EXPECT_FALSE(state.GetFunction("A.X.Y"));
  EXPECT_FALSE(state.GetFunction("Missing", false));
  Logman::LogWarning.RemoveTag(4712);
  // Three lookups find no function but only two warn: the false passed with "Missing" turns the
  // warning off.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Lua function A.B.n not exists");

  LuaTable a = state.GetTable("A");
  EXPECT_EQ(a.Get<LuaTable>("B")->Get<int>("n"), 3);
  EXPECT_EQ(a.Get<LuaTable>("list")->Length(), 3u);
  EXPECT_EQ(a.Get<std::vector<int>>("list"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.Get<int>("list"), std::nullopt);  // wrong type
  EXPECT_TRUE(a.Set("k", std::string("v")));
  EXPECT_TRUE(a.Set(1, true));
  EXPECT_EQ(luatest::Eval(state, "A.k .. tostring(A[1])"), "vtrue");
  // The key exists but holds a text, so the handle comes back empty.
  EXPECT_TRUE(a.GetFunction("k").IsAlive() == false);
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(LuaState, ScriptFilesThroughTheReader) {
  LuaState state;
  std::map<std::string, std::string> files = {
      {"ValcorStart.lua", "started = (started or 0) + 1; local m = require('ui.main'); value = m.value"},
      {"ui/main.lua", "return { value = 'from ui/main' }"},
      {"broken.lua", "this is not lua"},
  };
  std::vector<std::string> reads;
  state.SetFileReader([&](const std::string& name) -> std::optional<std::string> {
    // Recording the names shows both the path made from the module name, ui.main to ui/main.lua,
    // and how often a file is read.
    reads.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_TRUE(state.DoFile("ValcorStart.lua"));
  EXPECT_EQ(luatest::Eval(state, "value"), "from ui/main");
  EXPECT_TRUE(state.DoFile("ValcorStart.lua"));  // runs again in the same state; require is cached
  EXPECT_EQ(luatest::Eval(state, "started"), "2");
  // The start file is read again for its second run, but ui/main.lua is read once, since require
  // kept the module.
  EXPECT_EQ(reads, (std::vector<std::string>{"ValcorStart.lua", "ui/main.lua", "ValcorStart.lua"}));

  luatest::ErrorLog log;
  EXPECT_FALSE(state.DoFile("missing.lua"));
  EXPECT_FALSE(state.DoFile("broken.lua"));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "cannot open missing.lua");
  EXPECT_NE(log.lines[1].find("broken.lua"), std::string::npos);
  // These two errors go to the script through require, so they are read with RunError and not from
  // the log counted above.
  EXPECT_NE(luatest::RunError(state, "require('no.such')").find("no file 'no/such.lua' in the script reader"),
            std::string::npos);
  EXPECT_NE(luatest::RunError(state, "require('broken')").find("error loading module 'broken'"), std::string::npos);
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

// Every handle made through the layer gives its registry reference back, whether it is destroyed
// while the state is open or after it was closed.
TEST(LuaState, RegistryReferencesReturnToBaseline) {
  const long globalBase = LuaRef::LiveCount();
  // Both holders are declared outside the block, so they outlive the state made in it.
  std::vector<LuaFunction> afterClose;
  std::function<int(int)> nativeHolder;
  {
    LuaState state;
    ASSERT_TRUE(state.DoString("function F(v) return v end; function G(self, v) return v end; T = {}"));
    // Taken before the module is filled, so the return to base below also shows that registering
    // functions and a delegate counts no handles.
    const long base = state.RefCount();
    lua::Module m(state, "");
    std::vector<LuaFunction> kept;
    m.Function("Keep", [&](std::vector<LuaFunction> fs) {
      for (auto& f : fs) kept.push_back(std::move(f));
    });
    m.Function("Hold", [&](std::function<int(int)> f) { nativeHolder = std::move(f); });
    m.Delegate<int(int)>("IntDelegate");
    // Repeating the round would make a reference lost in one of them show against the same base.
    for (int round = 0; round < 3; ++round) {
      {
        LuaFunction f = state.GetFunction("F");
        LuaTable t = state.GetTable("T");
        LuaFunction c = f.Clone();
        LuaRef any = t.Clone();
        // One each for f, t and the two clones; a clone counts on its own although it refers to
        // the same value.
        EXPECT_EQ(state.RefCount(), base + 4);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(f.Call<int>(i), i);
        ASSERT_TRUE(state.DoString("Keep({F, F, function() end})"));
        // F is passed twice and gives two handles, which with the anonymous function makes three
        // more.
        EXPECT_EQ(state.RefCount(), base + 7);
        ASSERT_TRUE(state.DoString("Hold(IntDelegate(G, {}))"));  // function and self handles
        EXPECT_EQ(state.RefCount(), base + 9);
        EXPECT_EQ(nativeHolder(5), 5);
      }
      kept.clear();
      nativeHolder = nullptr;
      // Clearing nativeHolder is not enough, since the delegate userdata made by the script holds
      // its handles until it is collected.
      ASSERT_TRUE(state.DoString("collectgarbage(); collectgarbage()"));  // delegate userdata
      EXPECT_EQ(state.RefCount(), base) << "round " << round;
    }
    // Handles and a native holder that outlive the state.
    afterClose.push_back(state.GetFunction("F"));
    afterClose.push_back(afterClose.back().Clone());
    ASSERT_TRUE(state.DoString("Hold(IntDelegate(G, {}))"));
    // Two function handles in afterClose, and G with its self table behind nativeHolder.
    EXPECT_EQ(LuaRef::LiveCount(), globalBase + 4);
  }
  EXPECT_EQ(nativeHolder(3), 0);  // the state is gone: no call, the neutral value
  EXPECT_FALSE(afterClose[0]);
  afterClose.clear();
  nativeHolder = nullptr;
  // The references were given up after the state had closed, and the count must still come back to
  // its start.
  EXPECT_EQ(LuaRef::LiveCount(), globalBase);
}

}  // namespace
