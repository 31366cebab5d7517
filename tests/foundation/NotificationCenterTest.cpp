/*
 * Checks NotificationCenter from Lua and from C++: who is called, with which arguments, and how
 * many Lua references are held. An observer is a Lua table registered under a name together with a
 * handler; Dispatcher calls the handler with that table first and the sent values after it. The
 * scripts build such tables with observer, whose handler record appends the table's name and the
 * values, joined by commas, to calls. Calls joins the entries with semicolons, so "a,5;b,5" means
 * that a and then b received 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/NotificationCenterLua.h"
#include "support/LuaTestSupport.h"
#include "lua/LuaState.h"

using Vorkelgame::NotificationCenter;
using luatest::Eval;
using luatest::RunError;

namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vorkelgame::RegisterNotificationCenterLua(state);
    // Tables are recorded as the word table because tostring would give an address that changes
    // between runs. RunError returns an empty string when the script succeeds.
    ASSERT_EQ(RunError(state, R"(
      NC = require("Vorkelgame.NotificationCenter").Instance
      calls = {}
      function record(self, ...)
        local parts = { self.name }
        for i = 1, select("#", ...) do
          local v = select(i, ...)
          parts[#parts + 1] = type(v) == 'table' and 'table' or tostring(v)
        end
        calls[#calls + 1] = table.concat(parts, ",")
      end
      function observer(name)
        local o = { name = name }
        o.On = record
        return o
      end
    )"),
              "");
  }
  void TearDown() override {
    // Destroy comes first so that handles still held by registrations are let go while the state
    // is open.
    NotificationCenter::Destroy();
    state.Close();
  }
  std::string Calls() { return Eval(state, "table.concat(calls, ';')"); }
  void ClearCalls() { RunError(state, "calls = {}"); }

  lua::LuaState state;
};

}  // namespace

TEST_F(NotificationCenterTest, DispatchPassesSelfFirstThenUpToFourParameters) {
  ASSERT_EQ(RunError(state, "a = observer('a'); NC:RegisterObserver('evt', a.On, a)"), "");
  struct Case {
    const char* scriptArgs;
    std::string expect;
  };
  const std::vector<Case> cases = {
      {"", "a"},
      {", 1", "a,1"},
      {", 1, 'two'", "a,1,two"},
      {", 1, 'two', true", "a,1,two,true"},
      {", 1, 'two', true, {}", "a,1,two,true,table"},
  };
  for (const auto& c : cases) {
    ClearCalls();
    ASSERT_EQ(RunError(state, std::string("NC:Dispatcher('evt'") + c.scriptArgs + ")"), "") << c.scriptArgs;
    EXPECT_EQ(Calls(), c.expect) << c.scriptArgs;
  }
  // A fifth parameter makes the script call fail instead of being dropped.
  EXPECT_NE(RunError(state, "NC:Dispatcher('evt', 1, 2, 3, 4, 5)"), "");

  // Native senders: the same overloads with native values.
  auto& nc = NotificationCenter::Instance();
  ClearCalls();
  EXPECT_TRUE(nc.Dispatcher("evt"));
  EXPECT_TRUE(nc.Dispatcher("evt", 7));
  EXPECT_TRUE(nc.Dispatcher("evt", 7, std::string("x")));
  EXPECT_TRUE(nc.Dispatcher("evt", 7, std::string("x"), 2.5));
  EXPECT_TRUE(nc.Dispatcher("evt", 7, std::string("x"), 2.5, false));
  EXPECT_EQ(Calls(), "a;a,7;a,7,x;a,7,x,2.5;a,7,x,2.5,false");
  EXPECT_TRUE(nc.Dispatcher("nobody", 1));  // no observers: nothing happens
}

// c is registered under 'other' before 'evt', which must neither move it ahead nor have it called
// twice.
TEST_F(NotificationCenterTest, EveryObserverIsCalledInRegistrationOrder) {
  ASSERT_EQ(RunError(state, R"(
    a, b, c = observer('a'), observer('b'), observer('c')
    NC:RegisterObserver('evt', a.On, a)
    NC:RegisterObserver('evt', b.On, b)
    NC:RegisterObserver('other', c.On, c)
    NC:RegisterObserver('evt', c.On, c)
    NC:Dispatcher('evt', 5)
  )"),
            "");
  EXPECT_EQ(Calls(), "a,5;b,5;c,5");
}

// The table identifies a registration within a name, so a second function for the same table is
// refused. The two handles that remain are the table and its first handler.
TEST_F(NotificationCenterTest, SecondHandlerForTheSameTableIsRefused) {
  luatest::ErrorLog errors;
  const long before = state.RefCount();
  ASSERT_EQ(RunError(state, R"(
    a = observer('a')
    NC:RegisterObserver('evt', a.On, a)
    NC:RegisterObserver('evt', function(self) calls[#calls + 1] = 'second' end, a)
    NC:Dispatcher('evt')
  )"),
            "");
  EXPECT_EQ(Calls(), "a");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "同一个LuaTable不支持多个处理方法");
  EXPECT_EQ(state.RefCount(), before + 2);  // only the first registration's two handles are held
}

TEST_F(NotificationCenterTest, UnregisterRemovesOneOrAllAndReleasesHandles) {
  // Taken with nothing registered. Each observer adds two handles, so before + 2 means that one is
  // left. The tables stay alive in the globals a and b, which lets them be registered again after
  // removal.
  const long before = state.RefCount();
  ASSERT_EQ(RunError(state, R"(
    a, b = observer('a'), observer('b')
    NC:RegisterObserver('evt', a.On, a)
    NC:RegisterObserver('evt', b.On, b)
    NC:UnregisterObserver('unknown', a)   -- a name without observers: nothing changes
    NC:UnregisterObserver('evt', a)
    NC:Dispatcher('evt')
  )"),
            "");
  EXPECT_EQ(Calls(), "b");
  EXPECT_EQ(state.RefCount(), before + 2);
  auto& nc = NotificationCenter::Instance();
  EXPECT_EQ(nc.ObserverCount("evt"), 1u);
  ASSERT_EQ(RunError(state, "NC:UnregisterObserver('evt', b)"), "");
  EXPECT_FALSE(nc.HasObservers("evt"));  // the last observer takes the name with it
  EXPECT_EQ(state.RefCount(), before);

  ASSERT_EQ(RunError(state, R"(
    NC:RegisterObserver('evt', a.On, a)
    NC:RegisterObserver('evt', b.On, b)
    NC:UnregisterObserver('evt')          -- no table: every observer of the name
  )"),
            "");
  EXPECT_FALSE(nc.HasObservers("evt"));
  EXPECT_EQ(state.RefCount(), before);

  ASSERT_EQ(RunError(state, "NC:RegisterObserver('x', a.On, a); NC:RegisterObserver('y', b.On, b)"), "");
  // One observer sits under each of two names, and ClearObservers has to empty both.
  nc.ClearObservers();
  EXPECT_EQ(state.RefCount(), before);
  ClearCalls();
  nc.Dispatcher("x");
  EXPECT_EQ(Calls(), "");
}

// A removal counts at once: an observer taken out before its turn is not called, and one that has
// already run is missing from the next dispatch. An addition counts from the next dispatch. The
// field first holds the calls of the dispatch that makes the change, second those of the one after
// it. The check on d keeps the last case from adding another observer the second time.
TEST_F(NotificationCenterTest, HandlersChangingRegistrationsDuringDispatchKeepItValid) {
  struct Case {
    const char* what;
    const char* setup;
    std::string first, second;
  };
  const std::vector<Case> cases = {
      {"removes itself",
       "a.On = function(self) record(self); NC:UnregisterObserver('evt', self) end",
       "a;b;c", "b;c"},
      {"removes a later observer",
       "a.On = function(self) record(self); NC:UnregisterObserver('evt', c) end",
       "a;b", "a;b"},
      {"removes an earlier observer",
       "c.On = function(self) record(self); NC:UnregisterObserver('evt', a) end",
       "a;b;c", "b;c"},
      {"removes every observer",
       "a.On = function(self) record(self); NC:UnregisterObserver('evt') end",
       "a", ""},
      {"clears all",
       "b.On = function(self) record(self); NC:ClearObservers() end",
       "a;b", ""},
      {"adds an observer",
       "a.On = function(self) record(self); if not d then d = observer('d'); NC:RegisterObserver('evt', d.On, d) end end",
       "a;b;c", "a;b;c;d"},
  };
  for (const auto& c : cases) {
    NotificationCenter::Instance().ClearObservers();
    // The setup text runs after the tables are made and before they are registered, so that a
    // replaced On is the handler that gets registered.
    ASSERT_EQ(RunError(state, std::string("d = nil; a, b, c = observer('a'), observer('b'), observer('c');") +
                                  c.setup +
                                  "; NC:RegisterObserver('evt', a.On, a); NC:RegisterObserver('evt', b.On, b);"
                                  "NC:RegisterObserver('evt', c.On, c)"),
              "")
        << c.what;
    ClearCalls();
    ASSERT_EQ(RunError(state, "NC:Dispatcher('evt')"), "") << c.what;
    EXPECT_EQ(Calls(), c.first) << c.what;
    ClearCalls();
    ASSERT_EQ(RunError(state, "NC:Dispatcher('evt')"), "") << c.what;
    EXPECT_EQ(Calls(), c.second) << c.what;
  }
}

// An error in b stops the walk before c. A script sender receives the error, which select(2, ...)
// takes from the results of pcall; a native sender gets false and a logged error. A name without
// observers gives true, so the two outcomes can be told apart.
TEST_F(NotificationCenterTest, ScriptErrorEndsTheDispatchAndReachesTheCaller) {
  ASSERT_EQ(RunError(state, R"(
    a, b, c = observer('a'), observer('b'), observer('c')
    b.On = function(self) record(self); error('handler failed') end
    NC:RegisterObserver('evt', a.On, a)
    NC:RegisterObserver('evt', b.On, b)
    NC:RegisterObserver('evt', c.On, c)
  )"),
            "");
  ClearCalls();
  const std::string err = Eval(state, "select(2, pcall(NC.Dispatcher, NC, 'evt'))");
  EXPECT_NE(err.find("handler failed"), std::string::npos) << err;
  EXPECT_EQ(Calls(), "a;b");

  luatest::ErrorLog errors;
  ClearCalls();
  EXPECT_FALSE(NotificationCenter::Instance().Dispatcher("evt", 1));
  EXPECT_EQ(Calls(), "a,1;b");
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_NE(errors.lines[0].find("handler failed"), std::string::npos);
}

TEST_F(NotificationCenterTest, ObserversWhoseStateClosedAreSkipped) {
  ASSERT_EQ(RunError(state, "a = observer('a'); NC:RegisterObserver('evt', a.On, a)"), "");
  // The registration outlives its Lua state from here on. Dispatcher skips it and still returns
  // true, and TearDown closes the state a second time, so Close has to accept that.
  state.Close();
  EXPECT_TRUE(NotificationCenter::Instance().Dispatcher("evt", 1));
  NotificationCenter::Instance().ClearObservers();
}
