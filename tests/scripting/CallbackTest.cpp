/*
 * Checks three ways of holding a Lua function for a later call: a registry keyed by name, a pooled
 * callback object and native delegates. Test scripts append to the Lua table `calls`, which is
 * read back as one joined string, so a single comparison covers the order, the arguments and the
 * number of calls. Ownership is checked next to behaviour: Refs() gives the handles added since
 * SetUp, and it falls back to zero once the holders have let go. Each test gets a fresh Lua state,
 * and the registry member is emptied before that state is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/LuaTestSupport.h"
#include "scripting/LuaCallbacker.h"
#include "scripting/LuaObjectTool.h"
#include "scripting/TezDelegateUtil.h"
#include "scripting/TezDelegateUtilLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// note(...) records its arguments as one "a,b,c" entry of `calls`; obj prints as "obj".
const char* const kPrelude = R"(
calls = {}
function note(...)
  local t = {}
  for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
  calls[#calls + 1] = table.concat(t, ',')
end
obj = setmetatable({}, { __tostring = function() return 'obj' end })
)";

class CallbackTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    state_ = std::make_unique<lua::LuaState>();
    ASSERT_TRUE(state_->DoString(kPrelude));
    // Taken after the prelude has run, so Refs() leaves out whatever the state already held and
    // counts only what the test adds.
    base_ = state_->RefCount();
  }
  void TearDown() override {
    // tool_ is a member and outlives this function, so its records are dropped here while the
    // state their handles belong to still exists.
    tool_.Destroy();
    state_.reset();
    EngineTest::TearDown();
  }
  // A handle to the function an expression gives.
  lua::LuaFunction Fn(const std::string& expr) {
    // GetFunction looks a function up by global name, so the expression passes through the global
    // fn_. Clearing it afterwards leaves the returned handle as the only thing that keeps an
    // anonymous function alive, which the collection tests below depend on.
    EXPECT_TRUE(state_->DoString("fn_ = " + expr));
    lua::LuaFunction f = state_->GetFunction("fn_");
    EXPECT_TRUE(state_->DoString("fn_ = nil"));
    return f;
  }
  lua::LuaTable Obj() { return state_->GetTable("obj"); }
  std::string Calls() { return luatest::Eval(*state_, "table.concat(calls, ';')"); }
  // Relative to SetUp: a record with a table and a function adds 2, one with an empty table handle
  // adds 1.
  long Refs() const { return state_->RefCount() - base_; }

  std::unique_ptr<lua::LuaState> state_;
  long base_ = 0;
  LuaObjectTool tool_;
};

// ---- LuaObjectTool ----------------------------------------------------------------------------

TEST_F(CallbackTest, ObjectToolAddCallTwiceDisposesTheFirstRecord) {
  tool_.AddCall("login", Obj(), Fn("function(s, p) note('first', s, p) end"));
  EXPECT_EQ(Refs(), 2);
  // Same key, new handler. Without disposal of the replaced record the count would be 4 here
  // instead of 2.
  tool_.AddCall("login", Obj(), Fn("function(s, p) note('second', s, p) end"));
  EXPECT_EQ(Refs(), 2);  // the first record's handles are gone
  tool_.Call("login", "ok");
  tool_.Call("login", "again");  // Call keeps the record
  EXPECT_EQ(Calls(), "second,obj,ok;second,obj,again");
  EXPECT_EQ(tool_.Count(), 1u);
  tool_.Destroy();
  EXPECT_EQ(tool_.Count(), 0u);
  EXPECT_EQ(Refs(), 0);
}

TEST_F(CallbackTest, ObjectToolLuaCallAnswersOnce) {
  tool_.AddCall("pay", Obj(), Fn("function(s, p) note(s, p) end"));
  // LuaCall runs the handler and then removes its record, so the next LuaCall and the Call find no
  // "pay" and only "obj,done" is recorded.
  tool_.LuaCall("pay", "done");
  tool_.LuaCall("pay", "twice");
  tool_.Call("pay", "thrice");
  EXPECT_EQ(Calls(), "obj,done");
  EXPECT_FALSE(tool_.Contains("pay"));
  EXPECT_EQ(Refs(), 0);
}

TEST_F(CallbackTest, ObjectToolPassesNilForAMissingTable) {
  // An empty table handle still takes up the first argument as nil. If it were left out, the
  // payload would move into `s` and the entry would read "x,nil".
  tool_.AddCall("share", lua::LuaTable{}, Fn("function(s, p) note(s, p) end"));
  tool_.Call("share", "x");
  tool_.LuaCall("share", "y");
  EXPECT_EQ(Calls(), "nil,x;nil,y");
}

TEST_F(CallbackTest, ObjectToolUnknownKeysDoNothing) {
  tool_.Call("none", "x");
  tool_.LuaCall("none", "x");
  tool_.Remove("none");
  tool_.AddCall("Key", Obj(), Fn("function(s, p) note(p) end"));
  tool_.Call("key", "ordinal keys");  // another key
  EXPECT_EQ(Calls(), "");
  tool_.Remove("Key");
  EXPECT_EQ(Refs(), 0);
}

// Removal in LuaCall depends on the handler succeeding. The handler notes its argument before it
// raises, so "a" is recorded, the error goes to the log instead of the caller, and the record
// stays callable.
TEST_F(CallbackTest, ObjectToolLuaCallThatRaisesKeepsItsRecord) {
  tool_.AddCall("sdk", Obj(), Fn("function(s, p) note(p) error('sdk failed') end"));
  luatest::ErrorLog errors;
  tool_.LuaCall("sdk", "a");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("sdk failed"), std::string::npos);
  EXPECT_TRUE(tool_.Contains("sdk"));
  // The failed call must leave nothing on the Lua stack, neither the error message nor a handler.
  EXPECT_EQ(lua_gettop(state_->L()), 0);
  // The kept handler raises again here, after its note, which is why the record reads "a;b".
  tool_.Call("sdk", "b");
  EXPECT_EQ(Calls(), "a;b");
}

TEST_F(CallbackTest, ObjectToolRecordChangedDuringItsOwnCall) {
  // The answer registers the next handler under its own key: LuaCall must not remove that one.
  lua::Module(*state_, "").Function("Rearm", [this] {
    // Runs inside the handler for "step" and replaces the very record that LuaCall is working on.
    tool_.AddCall("step", Obj(), Fn("function(s, p) note('next', p) end"));
  });
  lua::Module(*state_, "").Function("Drop", [this] { tool_.Remove("step"); });
  tool_.AddCall("step", Obj(), Fn("function(s, p) note('first', p) Rearm() end"));
  // The handler notes "first,1" and rearms the key, so the record present afterwards is the new
  // one. That one does not rearm, so the LuaCall with "2" removes it as usual.
  tool_.LuaCall("step", "1");
  ASSERT_TRUE(tool_.Contains("step"));
  tool_.LuaCall("step", "2");
  EXPECT_FALSE(tool_.Contains("step"));
  // A record removed while it runs finishes its call.
  tool_.AddCall("step", Obj(), Fn("function(s, p) Drop() collectgarbage() note('after drop', p) end"));
  // Drop takes the record out of the registry and a full collection follows, all before the
  // handler's note. The entry "after drop,3" shows that the running call keeps its function and
  // argument usable until it returns.
  tool_.Call("step", "3");
  EXPECT_FALSE(tool_.Contains("step"));
  EXPECT_EQ(Calls(), "first,1;next,2;after drop,3");
  EXPECT_EQ(Refs(), 0);
}

TEST_F(CallbackTest, ObjectToolRegistriesBelongToTheirOwners) {
  {
    LuaObjectTool relay, bridge;
    // select('#', ...) counts the arguments after `s`, so it tells no argument apart from an
    // explicit nil: 0 means nothing was passed, while a nil would give 1.
    relay.AddCall("Login", Obj(), Fn("function(s, ...) note('relay', s, select('#', ...)) end"));
    bridge.AddCall("Login", Obj(), Fn("function(s, ...) note('bridge', s, ...) end"));
    bridge.LuaCall("Login", std::nullopt);  // raised without a value
    relay.Call("Login", std::nullopt);
    // A null pointer behaves like std::nullopt: the handler gets its table and nothing else.
    relay.Call("Login", nullptr);
    EXPECT_EQ(Calls(), "bridge,obj;relay,obj,0;relay,obj,0");
    EXPECT_FALSE(bridge.Contains("Login"));
    EXPECT_TRUE(relay.Contains("Login"));
    // Both registries use the key "Login", but the LuaCall on bridge removed only bridge's record.
    // The 2 left are relay's table and function.
    EXPECT_EQ(Refs(), 2);
  }  // a registry that goes disposes what it holds
  EXPECT_EQ(Refs(), 0);
}

// ---- LuaCallbacker ----------------------------------------------------------------------------

TEST_F(CallbackTest, CallbackerCalledWithReleaseComesBackResetFromThePool) {
  LuaCallbacker* cb = LuaCallbacker::Get();
  EXPECT_FALSE(cb->table());
  EXPECT_FALSE(cb->function());
  cb->Init(Obj(), Fn("function(...) note('loaded', ...) end"));
  EXPECT_EQ(Refs(), 2);
  // With true the object releases itself after the call: both handles are disposed and it returns
  // to the pool, so cb must not be used as a live callback from here on.
  cb->Call(true);
  EXPECT_EQ(Calls(), "loaded,obj");  // the table is the only argument
  EXPECT_EQ(Refs(), 0);
  LuaCallbacker* again = LuaCallbacker::Get();
  // The pool hands out the object released last, and the two checks below show that it carries
  // nothing over from its former use.
  EXPECT_EQ(again, cb);
  EXPECT_FALSE(again->table());
  EXPECT_FALSE(again->function());
  again->Release();
}

// Runs Call with and without release, with missing handles and with a raising function. Each row
// gives the expected `calls` text and the number of logged errors.
TEST_F(CallbackTest, CallbackerCasesOfCallAndRelease) {
  struct Case {
    const char* name;
    const char* function;  // "" for none
    bool withTable;
    bool andRelease;
    const char* calls;
    int errors;
  } cases[] = {
      {"call and keep", "function(...) note('c', ...) end", true, false, "c,obj", 0},
      {"no table", "function(...) note('c', ...) end", false, true, "c,nil", 0},
      {"no function", "", true, true, "", 0},
      {"raises", "function(t) note('r', t) error('load end failed') end", true, true, "r,obj", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one Lua state, so the record is emptied to keep an earlier row's entries out
    // of this comparison.
    ASSERT_TRUE(state_->DoString("calls = {}"));
    luatest::ErrorLog errors;
    LuaCallbacker* cb = LuaCallbacker::Get();
    // Default-constructed handles stand for the missing parts. A missing table reaches the
    // function as nil, while a missing function makes Call do nothing except the release asked
    // for.
    cb->Init(c.withTable ? Obj() : lua::LuaTable{}, *c.function ? Fn(c.function) : lua::LuaFunction{});
    cb->Call(c.andRelease);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(static_cast<int>(errors.lines.size()), c.errors);
    EXPECT_EQ(lua_gettop(state_->L()), 0);
    // Call(false) leaves the handles in place, so the caller still owes a Release. In the other
    // rows Call has already released the object, even where the function raised.
    if (!c.andRelease) {
      EXPECT_TRUE(cb->function());
      cb->Release();  // a failed load releases without a call
      EXPECT_EQ(Calls(), c.calls);
    }
    // Released in every case: handles disposed, back in the pool.
    EXPECT_EQ(Refs(), 0);
    LuaCallbacker* next = LuaCallbacker::Get();
    EXPECT_EQ(next, cb);
    next->Release();
  }
}

// ---- TezDelegateUtil --------------------------------------------------------------------------

TEST_F(CallbackTest, DelegatesMadeNativelyCallTheirFunction) {
  TezDelegateUtil::StringDelegate plain = TezDelegateUtil::OnLuaCallback(Fn("function(...) note('plain', ...) end"));
  TezDelegateUtil::StringDelegate withSelf =
      TezDelegateUtil::OnLuaCallback2(Fn("function(...) note('self', ...) end"), Obj());
  // The empty table handle is passed on as nil, so nilSelf("d") records "nil,nil,d": the first nil
  // is the label, the second is the missing self.
  TezDelegateUtil::StringDelegate nilSelf =
      TezDelegateUtil::OnLuaCallback2(Fn("function(...) note('nil', ...) end"), lua::LuaTable{});
  TezDelegateUtil::VoidDelegate v = TezDelegateUtil::OnLuaVoidCallback(Fn("function(...) note('void', ...) end"), Obj());
  // One handle for plain, two for withSelf, one for nilSelf, whose table is empty, and two for v:
  // 1 + 2 + 1 + 2 = 6.
  EXPECT_EQ(Refs(), 6);
  TezDelegateUtil::StringDelegate copy = plain;  // copies share the handles
  EXPECT_EQ(Refs(), 6);
  plain("a");
  copy("b");
  withSelf("c");
  nilSelf("d");
  v();
  EXPECT_EQ(Calls(), "plain,a;plain,b;self,obj,c;nil,nil,d;void,obj");
  // The copy still shares plain's handle, so the count stays at 6 until the copy is cleared too.
  plain = nullptr;
  EXPECT_EQ(Refs(), 6);
  copy = nullptr;
  withSelf = nilSelf = nullptr;
  v = nullptr;
  EXPECT_EQ(Refs(), 0);
}

TEST_F(CallbackTest, DelegatesMadeFromScripts) {
  RegisterTezDelegateUtil(*state_);
  // RunError gives an empty string when the script succeeds. StringDelegate accepts self as an
  // optional second argument: d passes obj before the value, e passes the value alone.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local a = TezDelegateUtil.OnLuaCallback(function(...) note('a', ...) end)
    local b = TezDelegateUtil.OnLuaCallback2(function(...) note('b', ...) end, obj)
    local c = TezDelegateUtil.OnLuaVoidCallback(function(...) note('c', ...) end, obj)
    local d = TezDelegateUtil.StringDelegate(function(...) note('d', ...) end, obj)
    local e = TezDelegateUtil.StringDelegate(function(...) note('e', ...) end)
    a('1') b('2') c() d('3') e('4')
  )"),
            "");
  EXPECT_EQ(Calls(), "a,1;b,obj,2;c,obj;d,obj,3;e,4");
  // A native holder keeps a script-made delegate working after the script dropped it.
  ASSERT_TRUE(state_->DoString("held = TezDelegateUtil.OnLuaCallback2(function(s, x) note('held', s, x) end, obj)"));
  lua_getglobal(state_->L(), "held");
  // The delegate is read while it is still on the Lua stack, then the stack is popped back to
  // where it was.
  auto held = lua::LuaValue<TezDelegateUtil::StringDelegate>::Check(state_->L(), -1);
  lua_pop(state_->L(), 1);
  // Lua frees an object that has a finalizer only in a collection after the one that finalizes it,
  // hence two full passes.
  ASSERT_TRUE(state_->DoString("held = nil collectgarbage() collectgarbage()"));
  held("late");
  // `calls` still holds the five entries from above, so only the last one is compared.
  EXPECT_EQ(luatest::Eval(*state_, "calls[#calls]"), "held,obj,late");
}

}  // namespace
