/*
 * Keeps one process-wide settings value, checked before it is stored and copied in and out under a
 * mutex.
 */
#include "net/SocketSettings.h"

#include <mutex>

namespace {
std::mutex gMutex;
SocketSettings& Stored() {
  static SocketSettings s;
  return s;
}
}  // namespace

bool SocketSettings::Valid() const {
  if (xorKey.size() != 8) return false;
  // Read as unsigned, because a signed char above 0x7F would be negative and pass the test.
  for (unsigned char c : xorKey)
    if (c > 0x7F) return false;
  return maxBodyLength > 0 && maxBodyLength <= kLengthFieldMax && maxTextLength > 0;
}

SocketSettings SocketSettings::Current() {
  std::lock_guard lock(gMutex);
  return Stored();
}

bool SocketSettings::SetCurrent(const SocketSettings& settings) {
  if (!settings.Valid()) return false;
  std::lock_guard lock(gMutex);
  Stored() = settings;
  return true;
}
