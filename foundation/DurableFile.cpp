/*
 * Replaces files through a temporary copy and counts the disk flushes this takes.
 * WriteFileReplacing writes the data beside the target, flushes it, renames it over the target and
 * then flushes the folder. The flush functions share one switch and two counters, which are atomic
 * because flushes may come from several threads.
 */
#include "foundation/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Dispatcher.h"

namespace Vorkelgame {
namespace {

std::atomic<bool> gFlushes{true};
std::atomic<int64_t> gMainFlushes{0};
std::atomic<int64_t> gOtherFlushes{0};

void Count() { (engine::Dispatcher::Main().IsMainThread() ? gMainFlushes : gOtherFlushes).fetch_add(1); }

}  // namespace

bool FlushDescriptor(int fd) {
  Count();
  // Counted above even when the switch is off; in that case fdatasync is not called and the result
  // is true.
  return !gFlushes.load() || ::fdatasync(fd) == 0;
}

bool FlushFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = FlushDescriptor(fd);
  ::close(fd);
  return ok;
}

bool FlushFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  Count();
  const bool ok = !gFlushes.load() || ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

FlushCount FlushesMade() { return FlushCount{gMainFlushes.load(), gOtherFlushes.load()}; }

void SetFlushesEnabled(bool enabled) { gFlushes.store(enabled); }

bool WriteFileReplacing(const std::string& path, const std::string& data, std::string& error) {
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // write may take only part of the data: if 4096 of 10000 bytes are accepted, the loop goes on
    // with the remaining 5904. An interrupted call is simply repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  const bool flushed = FlushDescriptor(fd);
  // Saved at once because close may overwrite errno before the message is built.
  const int flushError = errno;
  const bool closed = ::close(fd) == 0;
  // The rename is tried only after a good flush and close, so on failure the target keeps its old
  // content.
  if (!flushed || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = std::strerror(!flushed ? flushError : errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself is durable once the folder is flushed.
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as "a.txt" has no parent path and lies in the current folder.
  if (folder.empty()) folder = ".";
  FlushFolder(folder);
  return true;
}

}  // namespace Vorkelgame
