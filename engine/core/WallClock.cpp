/*
 * Reads the time from either the system clock or an injected one and converts it to seconds, file
 * time and calendar fields. UnixTicks picks the source, and the other readings of the current time
 * derive from it. The injected clock lives in one static struct behind a mutex: Inject fills it,
 * Advance shifts its base and Reset restores the defaults. The calendar functions are pure
 * arithmetic and touch no state.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct Injection {
  bool on = false;
  int64_t baseTicks = 0;     // the clock at anchorRealtime
  double anchorRealtime = 0;
  double lastRealtime = 0;
  int zone = 0;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
Injection& State() {
  static Injection s;
  return s;
}

// The injected clock now; a real time that went back (the player was reset, real time starting
// again from 0) re-anchors at 0.
int64_t InjectedTicks(Injection& s) {
  const double now = Time::realtimeSinceStartup();
  if (now < s.lastRealtime) {
    // Banks the time run since the anchor before re-anchoring. With the anchor at 100, the last
    // reading at 130 and now at 2, the base gains 30 seconds and the result adds 2 more.
    s.baseTicks += std::llround((s.lastRealtime - s.anchorRealtime) * WallClock::kTicksPerSecond);
    s.anchorRealtime = 0;
  }
  s.lastRealtime = now;
  return s.baseTicks + std::llround((now - s.anchorRealtime) * WallClock::kTicksPerSecond);
}

// Integer division truncates toward zero, so an inexact negative quotient is lowered by one.
// FloorDiv(-1, 86400) gives -1, which puts the second before 1970 on the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t WallClock::UnixTicks() {
  {
    std::lock_guard lock(Mutex());
    // InjectedTicks updates the state as it reads, so it must run with the mutex held.
    if (State().on) return InjectedTicks(State());
  }
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

int64_t WallClock::UnixSeconds() { return FloorDiv(UnixTicks(), kTicksPerSecond); }

int64_t WallClock::FileTimeNow() { return FileTimeOfUnixTicks(UnixTicks()); }

int WallClock::ZoneOffsetAt(int64_t unixSeconds) {
  {
    std::lock_guard lock(Mutex());
    if (State().on) return State().zone;
  }
  const time_t t = static_cast<time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

CivilTime WallClock::UtcNow() { return CivilOf(UnixSeconds()); }

CivilTime WallClock::LocalNow() {
  // One reading serves both the time and its offset, so they describe the same instant.
  const int64_t now = UnixSeconds();
  return CivilOf(now + ZoneOffsetAt(now));
}

void WallClock::Inject(int64_t unixSeconds, int zoneOffsetSeconds) {
  std::lock_guard lock(Mutex());
  Injection& s = State();
  s.on = true;
  s.baseTicks = unixSeconds * kTicksPerSecond;
  s.anchorRealtime = s.lastRealtime = Time::realtimeSinceStartup();
  s.zone = zoneOffsetSeconds;
}

void WallClock::Advance(double seconds) {
  std::lock_guard lock(Mutex());
  if (State().on) State().baseTicks += std::llround(seconds * kTicksPerSecond);
}

bool WallClock::Injected() {
  std::lock_guard lock(Mutex());
  return State().on;
}

void WallClock::Reset() {
  std::lock_guard lock(Mutex());
  State() = Injection{};
}

// Days from civil and back: Howard Hinnant's algorithms.
int64_t WallClock::UnixSecondsOf(const CivilTime& c) {
  // January and February count toward the previous year, so the leap day comes last in a year that
  // starts in March.
  const int64_t y = c.year - (c.month <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (c.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + c.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The shift moves day 0 from 1 March of year 0 to 1 January 1970. For that date era is 4 and doe
  // 135080, so 584388 + 135080 - 719468 gives 0.
  const int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

CivilTime WallClock::CivilOf(int64_t unixSeconds) {
  const int64_t days = FloorDiv(unixSeconds, 86400);
  const int64_t secs = unixSeconds - days * 86400;
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilTime c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  return c;
}

}  // namespace engine
