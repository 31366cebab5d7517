// Pinning the local time zone: an unset TZ names the system zone file, a set TZ is kept, and local
// time conversions give the same results as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/LocalTime.h"

namespace {

struct TzGuard {
  std::optional<std::string> saved;
  TzGuard() {
    if (const char* tz = std::getenv("TZ")) saved = tz;
  }
  ~TzGuard() {
    if (saved) ::setenv("TZ", saved->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
};

time_t LocalStamp() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 6;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(LocalTime, UnsetZoneIsPinnedToTheSystemZoneWithTheSameConversions) {
  TzGuard guard;
  ::unsetenv("TZ");
  ::tzset();
  const time_t before = LocalStamp();
  engine::PinLocalTimeZone();
  ASSERT_NE(std::getenv("TZ"), nullptr);
  EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
  EXPECT_EQ(LocalStamp(), before);
}

TEST(LocalTime, ASetZoneIsKept) {
  TzGuard guard;
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  const time_t before = LocalStamp();
  engine::PinLocalTimeZone();
  EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
  EXPECT_EQ(LocalStamp(), before);
}

}  // namespace
