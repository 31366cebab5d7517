/*
 * Checks how FrameCollector turns frame times into rate samples, averages them per window and
 * raises a warning. When a window ends, the average goes to the tagged LogFormat handler, which
 * fills infos_, and, if it is at or below the warning line, also to the Lua function onWarning,
 * which appends to the table warnings. After the first Init nothing is sampled until the Off flag
 * is cleared, which Started does.
 */
#include <gtest/gtest.h>

#include <list>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/FrameCollector.h"
#include "foundation/Logman.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class FrameCollectorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    lua_ = std::make_unique<lua::LuaState>();
    lua_->DoString("warnings = {} function onWarning(avg) warnings[#warnings + 1] = avg end");
    // The tag lets TearDown take this handler out again; it captures the fixture and must not
    // outlive it.
    Logman::LogFormat.Add([this](const std::string& f, const LogArgs& a) { infos_.push_back(FormatOrText(f, a)); },
                          kTag);
  }
  void TearDown() override {
    Logman::LogFormat.RemoveTag(kTag);
    lua_.reset();
    EngineTest::TearDown();
  }
  int Warnings() { return static_cast<int>(lua_->GetTable("warnings").Length()); }
  // The index is 1-based and the entry must exist, so the tests assert the count first.
  int Warning(int i) { return *lua_->GetTable("warnings").Get<int>(i); }
  FrameCollector* Started(int sampler, int analyzer, int line) {
    FrameCollector* fc = FrameCollector::Instance();
    fc->Init(lua_->GetFunction("onWarning"), sampler, analyzer, line);
    fc->Unmark(EFrameState::Off);
    return fc;
  }

  static constexpr int kTag = 9120;
  static constexpr float kDt = 1.0f / 32.0f;  // exact in binary: 32 frames per second
  std::unique_ptr<lua::LuaState> lua_;
  std::vector<std::string> infos_;
};

}  // namespace

// With four or more samples the smallest is left out: 60, 59, 61, 60, 10 gives 240 / 4 = 60. Three
// samples are all kept, so 30, 5, 30 gives 65 / 3, cut to 21. An empty list gives 0 instead of a
// division by zero.
TEST_F(FrameCollectorTest, AverageDropsTheWorstOfFourOrMoreSamples) {
  struct Case {
    std::list<int> samples;
    int average;
  };
  const Case cases[] = {
      {{30, 30, 30, 5}, 30},
      {{30, 5, 30}, 21},
      {{}, 0},
      {{7}, 7},
      {{60, 59, 61, 60, 10}, 60},
      {{2000, 2000, 2000, 2000}, 2333},  // samples of 1000 or more never count as the smallest
  };
  for (const Case& c : cases) EXPECT_EQ(FrameCollector::Average(c.samples), c.average);
}

TEST_F(FrameCollectorTest, NothingIsSampledWhileOff) {
  FrameCollector* fc = FrameCollector::Instance();
  fc->Init(lua_->GetFunction("onWarning"), 1, 2, 1000);
  EXPECT_TRUE(fc->IsMarked(EFrameState::Off));
  Tick(200, kDt);
  EXPECT_TRUE(fc->samples().empty());
  EXPECT_EQ(Warnings(), 0);
}

// 320 frames of 1/32 s fill one 10 s window with one sample per second. The scene created last is
// named first in the text.
TEST_F(FrameCollectorTest, ReportsEveryWindowAndWarnsAtTheLine) {
  engine::SceneManager::CreateScene("Launch");
  engine::SceneManager::CreateScene("World");
  Started(1, 10, 32);
  Tick(320, kDt);
  ASSERT_EQ(Warnings(), 1);
  EXPECT_EQ(Warning(1), 32);  // equal to the warning line: a warning
  EXPECT_EQ(log_->Count(engine::LogType::Warning,
                        "FrameCollector : AverageFrame-32, TimerInterval-1, TriggerInterval-10, WarningLine-32, "
                        "GameScene-World->Launch"),
            1)
      << log_->Dump();
  ASSERT_EQ(infos_.size(), 1u);
  EXPECT_EQ(infos_[0], "FrameCollector : AverageFrame-32, GameScene-World->Launch");
  EXPECT_TRUE(FrameCollector::Instance()->samples().empty());

  // A second Init changes the line without setting Off again, so sampling goes on: the report
  // still comes, the warning does not.
  FrameCollector::Instance()->Init(lua_->GetFunction("onWarning"), 1, 10, 31);
  Tick(320, kDt);
  EXPECT_EQ(Warnings(), 1);  // 32 is above the new line
  EXPECT_EQ(infos_.size(), 2u);
}

// The rate of a 3 s frame, 1/3, is cut to 0. Because the timer stays above the interval, the next
// two frames reach the sampling step as well. Two samples are too few to drop one, so the average
// is (0 + 1000000) / 2.
TEST_F(FrameCollectorTest, ZeroAndTinyFrameTimesKeepTheAverageSound) {
  FrameCollector* fc = Started(1, 100, 0);
  Tick(1, 3.0f);  // crosses three intervals at once: one sample now, the timer stays above the interval
  ASSERT_EQ(fc->samples().size(), 1u);
  EXPECT_EQ(fc->samples().back(), 0);
  Tick(1, 0.0f);  // a frame without duration has no rate: no sample, no division by zero
  EXPECT_EQ(fc->samples().size(), 1u);
  Tick(1, 1e-9f);  // a very short frame is capped
  ASSERT_EQ(fc->samples().size(), 2u);
  EXPECT_EQ(fc->samples().back(), 1000000);
  EXPECT_EQ(FrameCollector::Average(fc->samples()), 500000);
}

// 64 frames of 1/32 s are 2 s and give two samples. Pause and Idle overlap here, and clearing
// Pause alone does not resume sampling; the state has to be back at None.
TEST_F(FrameCollectorTest, EachFlagStopsSamplingOnItsOwn) {
  FrameCollector* fc = Started(1, 100, 0);
  Tick(64, kDt);
  EXPECT_EQ(fc->samples().size(), 2u);
  engine::Player::SendApplicationPause(true);
  EXPECT_TRUE(fc->IsMarked(EFrameState::Pause));
  EXPECT_TRUE(fc->samples().empty());  // marking restarts the window
  fc->Mark(EFrameState::Idle);
  engine::Player::SendApplicationPause(false);
  EXPECT_FALSE(fc->IsMarked(EFrameState::Pause));
  Tick(64, kDt);
  EXPECT_TRUE(fc->samples().empty());
  fc->Unmark(EFrameState::Idle);
  EXPECT_EQ(fc->CurrentState(), EFrameState::None);
  Tick(64, kDt);
  EXPECT_EQ(fc->samples().size(), 2u);
  fc->Unmark(EFrameState::Web);  // unmarking keeps the window
  EXPECT_EQ(fc->samples().size(), 2u);
}

// None means that no flag is set, so there is nothing to mark, unmark or query. The refused Mark
// leaves the two samples in place, where an accepted one would restart the window.
TEST_F(FrameCollectorTest, NoneIsRefused) {
  FrameCollector* fc = Started(1, 100, 0);
  Tick(64, kDt);
  fc->Mark(EFrameState::None);
  fc->Unmark(EFrameState::None);
  EXPECT_FALSE(fc->IsMarked(EFrameState::None));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "要标记的状态非法 : None"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "要取消标记的状态非法 : None"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "状态非法 : None"), 3);  // contained in all three
  EXPECT_EQ(fc->samples().size(), 2u);
  EXPECT_EQ(fc->CurrentState(), EFrameState::None);
  EXPECT_EQ(ToText(static_cast<EFrameState>(6)), "Idle, Off");
}

#include "foundation/FrameCollectorLua.h"

TEST_F(FrameCollectorTest, ScriptsDriveTheMonitor) {
  RegisterFrameCollector(*lua_);
  ASSERT_TRUE(lua_->DoString(R"(
    local R = Vorkelgame.Core.Runtime
    local fc = R.FrameCollector.Instance
    fc:Init(onWarning, 1, 2, 1000)
    fc:Unmark(R.EFrameState.Off)
    state = fc.CurrentState
    marked = fc:IsMarked(R.EFrameState.Off)
  )"));
  EXPECT_EQ(lua_->GetTable("_G").Get<int>("state"), 0);
  EXPECT_EQ(lua_->GetTable("_G").Get<bool>("marked"), false);
  // 64 frames fill the 2 s window, and 32 is below the line of 1000.
  Tick(64, kDt);
  ASSERT_EQ(Warnings(), 1);
  EXPECT_EQ(Warning(1), 32);
}
