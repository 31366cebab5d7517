/*
 * Checks that delayed calls and coroutines started through CoroutineUtil, from Lua or C++, run in
 * the expected frame and order, and that stopping them drops their function references. Step
 * publishes the number of the coming frame to Lua as FRAME and then ticks the engine, by 0.25 s
 * unless told otherwise. Script callbacks built with mark append name@frame to the Lua table
 * calls, which Calls reads back, so one comparison covers both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoreCoroutines.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/CoroutineUtilLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class DelayedCallTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before the script below, which reads Vorkelgame.CoroutineUtil. The closure made by
    // mark looks up frame() when it runs, so frame can be defined later.
    RegisterCoroutineUtil(state);
    ASSERT_TRUE(state.DoString(R"(
      CoroutineUtil = Vorkelgame.CoroutineUtil
      calls = {}
      function mark(name) return function() calls[#calls + 1] = name .. "@" .. frame() end end
    )"));
    ASSERT_TRUE(state.DoString("function frame() return FRAME end"));
    SetFrameGlobal();
  }
  void TearDown() override {
    state.Close();
    EngineTest::TearDown();
  }
  // Needed where a callback can run inside DoString itself, before Step has published a number.
  void SetFrameGlobal() { state.GetTable("_G").Set("FRAME", engine::Time::frameCount()); }
  void Step(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) {
      // The frame number a callback sees is the one about to run.
      state.GetTable("_G").Set("FRAME", engine::Time::frameCount() + 1);
      Tick(1, dt);
    }
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    lua::LuaTable t = state.GetTable("calls");
    for (size_t i = 1; i <= t.Length(); ++i) out.push_back(t.Get<std::string>(i).value_or("?"));
    return out;
  }

  lua::LuaState state;
};

// Counts of 0 and below run the callback inside the call, so both entries carry frame 1. From
// there a count of n lands in frame 1 + n, so the count of 2 gives 3. Callbacks due in the same
// frame keep the order of their requests, and the three extra frames show that nothing fires
// twice.
TEST_F(DelayedCallTest, FrameCountsFromTheCall) {
  Step(1);  // frame 1
  SetFrameGlobal();
  ASSERT_TRUE(state.DoString(R"(
    CoroutineUtil.RunAfterFrames(0, mark("zero"))
    CoroutineUtil.RunAfterFrames(-3, mark("negative"))
    CoroutineUtil.RunAfterFrames(2, mark("two"))
    CoroutineUtil.RunAfterOneFrame(mark("one"))
    CoroutineUtil.RunAfterFrames(1, mark("firstOfTwo"))
    CoroutineUtil.RunAfterFrames(1, mark("secondOfTwo"))
  )"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"zero@1", "negative@1"}));
  Step(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"zero@1", "negative@1", "one@2", "firstOfTwo@2", "secondOfTwo@2",
                                               "two@3"}));
  Step(3);
  EXPECT_EQ(Calls().size(), 6u);
}

// Game time advances by 0.25 s times the scale per frame, so one second takes 4 frames at scale 1
// and 2 at scale 2. The check one frame earlier catches a call that fires too soon.
TEST_F(DelayedCallTest, SecondsFollowTheTimeScale) {
  struct Case {
    float scale;
    int framesToFire;  // at 0.25 s per frame, a wait of one second; 0 never fires
  };
  for (const Case& c : {Case{1.0f, 4}, Case{2.0f, 2}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.scale);
    ASSERT_TRUE(state.DoString("calls = {}"));
    engine::Time::set_timeScale(c.scale);
    const int start = engine::Time::frameCount();
    ASSERT_TRUE(state.DoString("CoroutineUtil.RunAfterSeconds(1, mark('sec'))"));
    if (c.framesToFire == 0) {
      Step(200);
      EXPECT_TRUE(Calls().empty());
      CoroutineUtil::StopAll();
    } else {
      Step(c.framesToFire - 1);
      EXPECT_TRUE(Calls().empty());
      Step(1);
      EXPECT_EQ(Calls(), (std::vector<std::string>{"sec@" + std::to_string(start + c.framesToFire)}));
    }
  }
  engine::Time::set_timeScale(1.0f);
}

// Fifty frames at scale 0 add nothing to the wait. The last frame adds 0.25 * 2 = 0.5 s, which is
// enough on its own.
TEST_F(DelayedCallTest, ScaleZeroHoldsAWaitUntilTimeRunsAgain) {
  ASSERT_TRUE(state.DoString("CoroutineUtil.RunAfterSeconds(0.5, mark('sec'))"));
  Step(1);  // 0.25 s of game time
  engine::Time::set_timeScale(0.0f);
  Step(50);
  EXPECT_TRUE(Calls().empty());
  engine::Time::set_timeScale(2.0f);
  Step(1);  // +0.5 s
  EXPECT_EQ(Calls().size(), 1u);
  engine::Time::set_timeScale(1.0f);
}

// Four frames make 1 s, past both the 0.5 s wait and the 3-frame count, so a stopped call would
// have shown itself. The reference count gets back to its start only if finished and stopped calls
// both let go of their Lua functions.
TEST_F(DelayedCallTest, StopEndsPendingCallsAndReleasesTheirFunctions) {
  const long refsBefore = state.RefCount();
  ASSERT_TRUE(state.DoString(R"(
    h1 = CoroutineUtil.RunAfterSeconds(0.5, mark("stopped"))
    h2 = CoroutineUtil.RunAfterFrames(3, mark("kept"))
    CoroutineUtil.Stop(h1)
  )"));
  Step(4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"kept@3"}));
  ASSERT_TRUE(state.DoString(R"(
    CoroutineUtil.RunAfterSeconds(0.5, mark("a"))
    CoroutineUtil.RunAfterOneFrame(mark("b"))
    CoroutineUtil.StopAll()
  )"));
  Step(4);
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_EQ(state.RefCount(), refsBefore);
}

TEST_F(DelayedCallTest, NativeCallbackFormAndHostRecreation) {
  int fired = 0;
  CoroutineUtil::RunAfterSeconds(0.5f, std::function<void()>([&] { ++fired; }));
  CoreCoroutines* host = CoroutineUtil::instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->name(), "COROUTINES");
  EXPECT_EQ(CoroutineUtil::instance(), host);
  Step(2);
  EXPECT_EQ(fired, 1);

  // Destroying the host ends its routines; the next use makes a new one.
  CoroutineUtil::RunAfterSeconds(0.5f, std::function<void()>([&] { ++fired; }));
  engine::Object::DestroyImmediate(host->gameObject());
  // Four frames are twice the wait, so a routine that outlived its host would have raised fired to
  // 2.
  Step(4);
  EXPECT_EQ(fired, 1);
  CoreCoroutines* again = CoroutineUtil::instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsDestroyed());
  CoroutineUtil::RunAfterFrames(0, lua::LuaFunction());  // an absent function is skipped
}

// Asks for one layout rebuild from inside Update and logs each phase, so the order within a frame
// can be read from log. The once flag matters because fn is moved into the call. The log and
// target pointers are borrowed and have to be set before the first tick.
class LayoutCaller : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  engine::GameObject* target = nullptr;
  lua::LuaFunction fn;
  bool once = false;
  void Update() override {
    if (once) return;
    once = true;
    log->push_back("update");
    auto handle = CoroutineUtil::RunUpdateLayout(target, std::move(fn));
    log->push_back(handle ? "handle" : "none");
  }
  void LateUpdate() override { log->push_back("late"); }
};

TEST_F(DelayedCallTest, UpdateLayoutCallsAtTheEndOfTheSameFrame) {
  std::vector<std::string> log;
  ASSERT_TRUE(state.DoString("function layoutDone() NATIVE_LOG() end"));
  engine::GameObject* panel = engine::GameObject::Create("panel");
  panel->AddComponent<engine::RectTransform>();
  auto* caller = engine::GameObject::Create("caller")->AddComponent<LayoutCaller>();
  caller->log = &log;
  caller->target = panel;
  lua_State* L = state.L();
  // The closure carries the address of log as its one upvalue. lua_pushcclosure pops that value
  // and lua_setglobal pops the closure, so the stack is level again. The vector has to outlive the
  // script calls to NATIVE_LOG.
  lua_pushlightuserdata(L, &log);
  lua_pushcclosure(
      L,
      [](lua_State* L) -> int {
        static_cast<std::vector<std::string>*>(lua_touserdata(L, lua_upvalueindex(1)))->push_back("fn");
        return 0;
      },
      1);
  lua_setglobal(L, "NATIVE_LOG");
  caller->fn = state.GetFunction("layoutDone");
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "handle", "late", "fn"}));
  Step(2);
  EXPECT_EQ(log.size(), 6u);  // only "late" twice more

  // No function: the rebuild still runs and nothing is called; no object: no handle.
  EXPECT_TRUE(CoroutineUtil::RunUpdateLayout(panel, lua::LuaFunction()).has_value());
  EXPECT_FALSE(CoroutineUtil::RunUpdateLayout(nullptr, state.GetFunction("layoutDone")).has_value());
  // From scripts: nil, and an object destroyed while a script held it.
  lua::Module(state, "engine").Class<engine::GameObject>("GameObject");
  engine::GameObject* gone = engine::GameObject::Create("gone");
  state.GetTable("_G").Set("GONE", gone);
  engine::Object::DestroyImmediate(gone);
  EXPECT_EQ(luaL_dostring(L, "return Vorkelgame.CoroutineUtil.RunUpdateLayout(nil, layoutDone) == nil and "
                             "Vorkelgame.CoroutineUtil.RunUpdateLayout(GONE, layoutDone) == nil"),
            0);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  // A layout function would log "fn" after "late", as in the first step, so "late" at the end
  // shows that none of the calls above ran one.
  Step(1);
  EXPECT_EQ(log.back(), "late");
}

// The value the script returns picks the wait before its next call. The first call runs at once in
// frame 0, true leads to frame 1, 0.5 s is two frames and leads to 3, "EndOfFrame" stays in 3, and
// true leads to 4. The fifth call reads past the four entries and returns nil.
TEST_F(DelayedCallTest, ScriptBuiltRoutinesNameTheirWaits) {
  ASSERT_TRUE(state.DoString(R"(
    local n = 0
    local waits = { true, 0.5, "EndOfFrame", true }
    handle = CoroutineUtil.Run(function()
      n = n + 1
      calls[#calls + 1] = "step" .. n .. "@" .. frame()
      return waits[n]
    end)
  )"));
  Step(4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"step1@0", "step2@1", "step3@3", "step4@3", "step5@4"}));
  ASSERT_TRUE(state.DoString("assert(type(handle) == 'number' and handle > 0)"));
}

}  // namespace
