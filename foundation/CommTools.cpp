/*
 * Answers version questions from the current catalogue, the preferences store and the application,
 * and formats sizes and install times. The version texts and the cover-install flag share one
 * state block, which the singleton registry can reset. DetectCoverInstall builds on
 * AppBaseVersion, so asking it on an empty store also writes the base version.
 */
#include "foundation/CommTools.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <mutex>

#include "content/VersionInfos.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {
namespace {

struct State {
  bool mIsCoverInstall = false;
  std::string mVersion;
  std::string mAppBaseVersion;
  bool registered = false;
};

// Main-thread state; registered for reset on first use.
State& S() {
  static State s;
  if (!s.registered) {
    s.registered = true;
    // The reset also clears registered, so the next use after a reset registers again.
    SingletonRegistry::Add([] { S() = State{}; });
  }
  return s;
}

}  // namespace

std::string CommTools::Version() {
  State& s = S();
  if (const VersionInfos* current = PathHelper::CurrentVersionInfos()) {
    s.mVersion = current->Version();
  } else {
    engine::Debug::Log("使用Application.version!");
    s.mVersion = engine::Application::version();
  }
  return s.mVersion;
}

std::string CommTools::AppBaseVersion() {
  State& s = S();
  // The store is read only while the cached text is empty; later calls answer from memory.
  if (s.mAppBaseVersion.empty()) s.mAppBaseVersion = engine::PlayerPrefs::GetString(AppBaseVersionKey, "");
  if (s.mAppBaseVersion.empty()) {
    engine::Debug::Log("未存储基础版本，使用Application.version : " + engine::Application::version());
    SetAppBaseVersion(engine::Application::version());
  } else {
    engine::Debug::Log("存储基础版本为 : " + s.mAppBaseVersion);
  }
  return s.mAppBaseVersion;
}

void CommTools::SetAppBaseVersion(const std::string& version) {
  S().mAppBaseVersion = version;
  engine::Debug::Log(FormatOrText("保存基础版本号 {0}", {version}));
  engine::PlayerPrefs::SetString(AppBaseVersionKey, version);
  engine::PlayerPrefs::Save();
}

bool CommTools::IsCoverInstall() { return S().mIsCoverInstall; }
void CommTools::SetIsCoverInstall(bool value) { S().mIsCoverInstall = value; }

bool CommTools::DetectCoverInstall() {
  // With nothing stored, AppBaseVersion has just saved the application version, so the two match
  // and the answer is false. A stored 1.0 under application 1.1 gives true, and the stored value
  // stays 1.0 until SetAppBaseVersion is called.
  const bool cover = AppBaseVersion() != engine::Application::version();
  SetIsCoverInstall(cover);
  if (cover) engine::Debug::Log("检测到覆盖安装！");
  return cover;
}

// Negative sizes pass none of the thresholds and stay in bytes: -2048 gives "-2048.00 Byte".
std::string CommTools::CountSize(int64_t size) {
  const char* unit = "Byte";
  int64_t divisor = 1;
  if (size >= 1073741824) {
    unit = "G";
    divisor = 1073741824;
  } else if (size >= 1048576) {
    unit = "M";
    divisor = 1048576;
  } else if (size >= 1024) {
    unit = "K";
    divisor = 1024;
  }
  // Hundredths, exactly, rounded half away from zero.
  const __int128 scaled = static_cast<__int128>(size) * 100;
  // For 1030 bytes, 103000 / 1024 is 100 with remainder 600; twice 600 reaches 1024, so q becomes
  // 101 and the text "1.01 K". The unit is chosen before rounding, so 1048575 gives "1024.00 K".
  // The 128-bit type keeps the multiplication by 100 from overflowing.
  __int128 q = scaled / divisor;
  const __int128 r = scaled % divisor;
  if ((r < 0 ? -r : r) * 2 >= divisor && r != 0) q += scaled < 0 ? -1 : 1;
  const bool negative = q < 0;
  unsigned __int128 mag = static_cast<unsigned __int128>(negative ? -q : q);
  std::string digits;
  // Digits come out lowest first, hence the insertion at the front. Zero yields a single digit and
  // needs the padding to become "0.00".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag > 0);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  std::string text = negative ? "-" : "";
  text += digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  return text + " " + unit;
}

std::string CommTools::GetGameAppInstallTime() {
  const std::string folder = PathHelper::DataPath();
  struct statx stx {};
  if (statx(AT_FDCWD, folder.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0) return {};
  // File systems without a birth time report the last modification instead.
  const int64_t t = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime.tv_sec : stx.stx_mtime.tv_sec;
  // Local time in the wall clock's zone (the system zone unless a test injected one).
  const engine::CivilTime c = engine::WallClock::CivilOf(t + engine::WallClock::ZoneOffsetAt(t));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute, c.second);
  return buf;
}

std::optional<int64_t> CommTools::ParseInstallTime(const std::string& text) {
  engine::CivilTime c;
  char tail = 0;
  // The tail character must stay unread: six conversions mean that nothing follows the seconds.
  // The length check rejects shortened fields, which %2d alone would accept.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &c.month, &c.day, &c.year, &c.hour, &c.minute, &c.second,
                  &tail) != 6)
    return std::nullopt;
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59 ||
      c.hour < 0 || c.minute < 0 || c.second < 0)
    return std::nullopt;
  const int64_t asUtc = engine::WallClock::UnixSecondsOf(c);
  if (engine::WallClock::CivilOf(asUtc) != c) return std::nullopt;  // 31 April and the like
  // The zone's offset at the instant itself (found from the offset at the local reading).
  int64_t utc = asUtc - engine::WallClock::ZoneOffsetAt(asUtc);
  // The second lookup matters near a zone change. If the offset goes from +1 to +2 hours at 01:00
  // UTC, a local 01:30 first gives 23:30 UTC of the day before; the offset there is +1, so the
  // result is 00:30 UTC.
  utc = asUtc - engine::WallClock::ZoneOffsetAt(utc);
  return utc;
}

}  // namespace Vorkelgame
