/*
 * Checks LuaDelegate on its own, then checks that no kind of script handle holder leaks. Two
 * counters serve this: RefCount belongs to one Lua state, while LiveCount covers handle objects
 * across states and still works after a state has closed. The leak tests fill a Holders object,
 * use it, and drop it before or after its state closes, then expect the counters back at the
 * values read at the start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/LuaTestSupport.h"
#include "scripting/LuaCallbacker.h"
#include "scripting/LuaDelegate.h"
#include "scripting/LuaMain.h"
#include "scripting/LuaObjectTool.h"
#include "scripting/TezDelegateUtil.h"
#include "lua/LuaRef.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Gives each test its own Lua state with handlers that differ in outcome: echo returns its
// arguments, silent returns nothing and fails raises.
class DelegateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    state_ = std::make_unique<lua::LuaState>();
    ASSERT_TRUE(state_->DoString(R"(
      calls = {}
      function note(...)
        local t = {}
        for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
        calls[#calls + 1] = table.concat(t, ',')
      end
      obj = setmetatable({}, { __tostring = function() return 'obj' end })
      function echo(...) note(...) return ... end
      function silent(...) note(...) end
      function fails() error('delegate failed') end
    )"));
  }
  void TearDown() override {
    state_.reset();
    EngineTest::TearDown();
  }
  lua::LuaFunction Fn(const char* name) { return state_->GetFunction(name); }
  std::string Calls() { return luatest::Eval(*state_, "table.concat(calls, ';')"); }
  // Converts the value behind a handle to T, with nil or an empty handle read as no value. The
  // conversion happens before the pop, and the pop leaves the stack as it was.
  template <class T>
  std::optional<T> Read(const lua::LuaRef& r) {
    lua_State* L = state_->L();
    r.Push(L);
    std::optional<T> v;
    if (!lua_isnil(L, -1)) v = lua::LuaValue<T>::Check(L, -1);
    lua_pop(L, 1);
    return v;
  }

  std::unique_ptr<lua::LuaState> state_;
};

TEST_F(DelegateTest, CallPassesExactlyItsArgumentsAndReturnsTheFirstResult) {
  LuaDelegate d(Fn("echo"), state_->GetTable("obj"));
  EXPECT_EQ(Read<int>(d.Call(7)), 7);
  // echo returns both arguments, but Call keeps only the first result, "a".
  EXPECT_EQ(Read<std::string>(d.Call(std::string("a"), 2)), "a");
  EXPECT_EQ(Read<bool>(d.Call(true, 2, 3)), true);
  // The holder never inserts its table: callers pass it themselves.
  EXPECT_TRUE(d.Call(d.self, std::string("x")).SameValue(d.self));
  EXPECT_EQ(Calls(), "7;a,2;true,2,3;obj,x");

  LuaDelegate none(Fn("silent"));
  EXPECT_FALSE(none.Call(1));  // no result
  LuaDelegate bad(Fn("fails"));
  luatest::ErrorLog errors;
  // An error is logged and gives an empty handle, just as a function without results does, so the
  // log is what tells the two apart.
  EXPECT_FALSE(bad.Call(1));
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(lua_gettop(state_->L()), 0);
}

TEST_F(DelegateTest, DisposeTwiceDoesNothingTheSecondTime) {
  const long base = state_->RefCount();
  LuaDelegate d(Fn("silent"), state_->GetTable("obj"));
  EXPECT_EQ(state_->RefCount(), base + 2);
  d.Dispose();
  EXPECT_EQ(state_->RefCount(), base);
  EXPECT_FALSE(d.func);
  EXPECT_FALSE(d.self);
  d.Dispose();
  EXPECT_EQ(state_->RefCount(), base);
  // After Dispose a call gives an empty result and never reaches the function, so `calls` stays
  // empty.
  EXPECT_FALSE(d.Call(1));
  EXPECT_EQ(Calls(), "");
}

// Every holder of script handles, filled from one state.
struct Holders {
  std::unique_ptr<LuaDelegate> delegate;
  // A plain pointer to a pooled object: it goes back through Release, not delete. Holders has no
  // destructor that does this, so each Fill needs a matching Drop.
  LuaCallbacker* callbacker = nullptr;
  TezDelegateUtil::StringDelegate stringDelegate;
  TezDelegateUtil::VoidDelegate voidDelegate;
  LuaObjectTool registry;

  // Two handles each for the delegate, the callbacker, both native delegates and record "a", plus
  // one for "b", whose table is empty: 5 x 2 + 1 = 11. Adding a holder here changes the totals in
  // the tests below.
  void Fill(lua::LuaState& s) {
    delegate = std::make_unique<LuaDelegate>(s.GetFunction("silent"), s.GetTable("obj"));
    callbacker = LuaCallbacker::Get();
    callbacker->Init(s.GetTable("obj"), s.GetFunction("silent"));
    stringDelegate = TezDelegateUtil::OnLuaCallback2(s.GetFunction("silent"), s.GetTable("obj"));
    voidDelegate = TezDelegateUtil::OnLuaVoidCallback(s.GetFunction("silent"), s.GetTable("obj"));
    registry.AddCall("a", s.GetTable("obj"), s.GetFunction("silent"));
    registry.AddCall("b", lua::LuaTable{}, s.GetFunction("silent"));
  }  // eleven handles
  void Drop() {
    delegate.reset();
    // The check and the reset to null keep a repeated Drop from releasing the same object twice.
    if (callbacker) callbacker->Release();
    callbacker = nullptr;
    stringDelegate = nullptr;
    voidDelegate = nullptr;
    registry.Destroy();
  }
};

TEST_F(DelegateTest, HandleCountsReturnToTheirBaselineWhenHoldersGo) {
  const long live = lua::LuaRef::LiveCount();
  const long refs = state_->RefCount();
  Holders h;
  h.Fill(*state_);
  EXPECT_EQ(state_->RefCount(), refs + 11);
  h.stringDelegate("x");
  // Must be false: with true the callbacker would release itself here, and Drop would release it a
  // second time.
  h.callbacker->Call(false);
  h.registry.Call("a", "y");
  h.Drop();
  EXPECT_EQ(state_->RefCount(), refs);
  EXPECT_EQ(lua::LuaRef::LiveCount(), live);
}

TEST_F(DelegateTest, HandleCountsReturnToTheirBaselineWhenTheStateClosedFirst) {
  const long live = lua::LuaRef::LiveCount();
  Holders h;
  h.Fill(*state_);
  // Closes the state while the holders still own their handles, so what follows runs against a
  // dead state.
  state_->Close();
  // Everything is inert now: calls do nothing, nothing crashes.
  h.stringDelegate("x");
  h.voidDelegate();
  EXPECT_FALSE(h.delegate->Call(1));
  h.callbacker->Call(false);
  h.registry.LuaCall("a", "y");
  // Closing the state does not destroy the handle objects; they go only when their holders drop
  // them. The check asks only for more than the baseline, so it does not fix whether LuaCall
  // dropped its record.
  EXPECT_GT(lua::LuaRef::LiveCount(), live);
  h.Drop();
  EXPECT_EQ(lua::LuaRef::LiveCount(), live);
}

TEST_F(DelegateTest, TheHostStateReleasesEverythingAtQuit) {
  // Read before the host exists, so the host's own handles count as well.
  const long live = lua::LuaRef::LiveCount();
  auto main = std::make_unique<LuaMain>();
  lua::LuaState& s = *main->State();
  // These are the seven functions the host holds handles to, and they are defined before Start.
  // silent and obj are there for Holders::Fill.
  ASSERT_TRUE(s.DoString(R"(
    function silent() end
    obj = {}
    function Update() end function LateUpdate() end function FixedUpdate() end
    function ReStart() end function LowMemory() end function Destroy() end
    function OnApplicationPause(p) end
  )"));
  main->Start();
  Holders h;
  h.Fill(s);
  EXPECT_EQ(lua::LuaRef::LiveCount(), live + 7 + 11);
  // `s` refers to the state that is closed here and is not used again. The eleven handles in h
  // outlive it and go with Drop.
  main->Destroy();  // the host drops its seven handles and closes the state
  EXPECT_EQ(lua::LuaRef::LiveCount(), live + 11);
  h.Drop();
  EXPECT_EQ(lua::LuaRef::LiveCount(), live);
  // Deleting the host after its Destroy must leave the count unchanged, so nothing is released
  // twice.
  main.reset();
  EXPECT_EQ(lua::LuaRef::LiveCount(), live);
}

}  // namespace
