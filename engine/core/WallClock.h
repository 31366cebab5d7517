#pragma once
// The wall clock: UTC, the local zone's offset, local time and file time (100-nanosecond
// intervals since 1 January 1601 UTC). By default it reads the system clock and zone. A test (or
// a replay) injects a start instant and a fixed zone; from then on the clock advances with the
// player's real time (Time::realtimeSinceStartup, the fixed-step clock), plus explicit jumps.
// The injected clock is read on the main thread.
#include <cstdint>

namespace engine {

struct CivilTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const CivilTime&) const = default;
};

class WallClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // File time of 1 January 1970 00:00:00 UTC.
  static constexpr int64_t kUnixEpochFileTime = 116'444'736'000'000'000;

  // Now, as 100-ns ticks since 1970 UTC.
  static int64_t UnixTicks();
  // Now, as whole seconds since 1970 UTC (rounded down).
  static int64_t UnixSeconds();
  // Now, as file time.
  static int64_t FileTimeNow();
  // Seconds the local zone is ahead of UTC at the given instant (negative west of Greenwich).
  static int ZoneOffsetAt(int64_t unixSeconds);
  static int ZoneOffsetSeconds() { return ZoneOffsetAt(UnixSeconds()); }
  static CivilTime UtcNow();
  static CivilTime LocalNow();

  // From now on the clock reads unixSeconds at this moment, in a zone zoneOffsetSeconds ahead of
  // UTC, and advances with the player's real time.
  static void Inject(int64_t unixSeconds, int zoneOffsetSeconds);
  // Moves an injected clock forward (or back); no effect on the system clock.
  static void Advance(double seconds);
  static bool Injected();
  // Back to the system clock and zone.
  static void Reset();

  // Calendar arithmetic (proleptic Gregorian, no leap seconds).
  static int64_t UnixSecondsOf(const CivilTime& utc);
  static CivilTime CivilOf(int64_t unixSeconds);
  static int64_t FileTimeOfUnixTicks(int64_t unixTicks) { return unixTicks + kUnixEpochFileTime; }
};

}  // namespace engine
