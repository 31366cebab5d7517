#pragma once
// Version texts (current content version, stored base version of the installed application), the
// cover-install flag, and small text helpers scripts use.
#include <cstdint>
#include <optional>
#include <string>

namespace Vorkelgame {

class CommTools {
 public:
  static constexpr const char* VersionKey = "VersionKey";
  // Key of the persistent key-value store holding the base version.
  static constexpr const char* AppBaseVersionKey = "AppBaseVersionKey";

  // The current catalogue's version, else the application's own version.
  static std::string Version();

  // The stored base version; on first read with nothing stored, the application version is stored.
  static std::string AppBaseVersion();
  // Sets and stores the base version, and flushes the store at once.
  static void SetAppBaseVersion(const std::string& version);

  // While set, downloaded bundles are ignored and only packaged ones resolve.
  static bool IsCoverInstall();
  static void SetIsCoverInstall(bool value);
  // An installation over an older one: the stored base version differs from the application
  // version. Sets IsCoverInstall to the answer and logs "检测到覆盖安装！" when it is one.
  static bool DetectCoverInstall();

  // "512.00 Byte", "1.00 K", "1024.00 M", "1.00 G": two decimals, rounded half away from zero.
  static std::string CountSize(int64_t size);
  // Creation time of the persistent data folder as local time "MM/dd/yyyy HH:mm:ss"; "" when the
  // folder cannot be read.
  static std::string GetGameAppInstallTime();
  // The instant (seconds since 1970 UTC) of an installation time text of that one format, read in
  // the same zone; none for any other text.
  static std::optional<int64_t> ParseInstallTime(const std::string& text);
};

}  // namespace Vorkelgame
