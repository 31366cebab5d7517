// The wall clock steps with the fixed-step clock once injected; calendar arithmetic and zones.
#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "engine/core/WallClock.h"
#include "support/EngineFixture.h"

using engine::CivilTime;
using engine::WallClock;

namespace {

class WallClockTest : public testsupport::EngineTest {};

TEST_F(WallClockTest, InjectedClockStepsWithTicksAndJumps) {
  const int64_t start = WallClock::UnixSecondsOf({2026, 3, 1, 12, 0, 0});
  WallClock::Inject(start, 8 * 3600);
  EXPECT_TRUE(WallClock::Injected());
  EXPECT_EQ(WallClock::UnixSeconds(), start);
  Tick(30, 1.0f / 30.0f);  // one second of frames
  EXPECT_NEAR(static_cast<double>(WallClock::UnixTicks() - start * WallClock::kTicksPerSecond),
              1.0 * WallClock::kTicksPerSecond, 1000.0);
  WallClock::Advance(3600);
  EXPECT_EQ(WallClock::UnixSeconds(), start + 3601);
  EXPECT_EQ(WallClock::UtcNow(), (CivilTime{2026, 3, 1, 13, 0, 1}));
  EXPECT_EQ(WallClock::LocalNow(), (CivilTime{2026, 3, 1, 21, 0, 1}));
  EXPECT_EQ(WallClock::ZoneOffsetSeconds(), 8 * 3600);
  EXPECT_EQ(WallClock::FileTimeNow(), WallClock::kUnixEpochFileTime + WallClock::UnixTicks());

  WallClock::Inject(start, -5 * 3600);
  EXPECT_EQ(WallClock::LocalNow(), (CivilTime{2026, 3, 1, 7, 0, 0}));

  WallClock::Reset();
  EXPECT_FALSE(WallClock::Injected());
  WallClock::Advance(1e6);  // no effect on the system clock
  EXPECT_LT(WallClock::UnixSeconds(), start + 400LL * 86400 * 365);
  EXPECT_GT(WallClock::UnixSeconds(), WallClock::UnixSecondsOf({2020, 1, 1, 0, 0, 0}));
}

TEST_F(WallClockTest, CalendarRoundTripsAndFileTime) {
  struct Case {
    CivilTime civil;
    int64_t unix;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{2000, 2, 29, 23, 59, 59}, 951868799},
      {{2038, 1, 19, 3, 14, 8}, 2147483648LL},  // past the 32-bit limit
      {{1969, 12, 31, 23, 59, 59}, -1},
      {{1601, 1, 1, 0, 0, 0}, -11644473600LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::UnixSecondsOf(c.civil), c.unix);
    EXPECT_EQ(WallClock::CivilOf(c.unix), c.civil);
  }
  // File time counts from 1601.
  EXPECT_EQ(WallClock::FileTimeOfUnixTicks(-11644473600LL * WallClock::kTicksPerSecond), 0);
}

TEST_F(WallClockTest, PlayerResetKeepsTheInjectedClockGoingForward) {
  WallClock::Inject(1000, 0);
  Tick(60, 0.5f);
  EXPECT_EQ(WallClock::UnixSeconds(), 1030);
  engine::Player::Reset();  // real time starts again at 0
  Tick(2, 0.5f);
  EXPECT_EQ(WallClock::UnixSeconds(), 1031);
}

}  // namespace
