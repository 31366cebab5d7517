/*
 * Buffers log text in memory and passes it to a file, and supplies the clock, time text and day
 * folder used to name such files. Write collects text in buffer_ and calls Flush at the limit;
 * Close flushes what is left. Failures go through Fail, which records the reason and empties the
 * buffer. The clock is shared by all callers and guarded by a mutex.
 */
#include "foundation/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/storage/Application.h"
#include "scripting/LocalDataUtil.h"

namespace Vorkelgame {

// ---- writer ---------------------------------------------------------------------------------

bool LogFileWriter::Open(const std::string& path) {
  Close();
  // Cleared after Close, so a failed last flush of the previous file is not reported as an error
  // of the new one.
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return Fail("cannot open " + path);
  path_ = path;
  return true;
}

std::string LogFileWriter::CreateNew(const std::string& folder, const std::string& prefix, const std::string& stamp) {
  Close();
  error_.clear();
  // Tries at most 999 names: the plain one, then "_2" up to "_999".
  for (int n = 1; n < 1000; ++n) {
    std::string path = folder + "/" + prefix + stamp + (n == 1 ? "" : "_" + std::to_string(n)) + ".txt";
    // "x": exclusive creation, so two starts racing for one name never share a file.
    file_ = std::fopen(path.c_str(), "wbx");
    if (file_) {
      path_ = path;
      return path;
    }
    // Only a taken name is worth another try; an error such as a missing folder would recur for
    // the next number.
    if (errno != EEXIST) {
      Fail("cannot create " + path);
      return {};
    }
  }
  Fail("no free log file name in " + folder);
  return {};
}

bool LogFileWriter::Write(std::string_view text) {
  if (!file_) return Fail("the log file is closed");
  buffer_.append(text);
  if (buffer_.size() >= kBufferLimit) return Flush();
  return true;
}

bool LogFileWriter::Flush() {
  // Flushing a closed writer counts as success when nothing is waiting.
  if (!file_) return buffer_.empty() ? true : Fail("the log file is closed");
  if (buffer_.empty()) return true;
  std::string pending;
  // Emptying the buffer before the write means text of a failed write is not sent a second time.
  pending.swap(buffer_);
  const size_t n = std::fwrite(pending.data(), 1, pending.size(), file_);
  if (n != pending.size() || std::fflush(file_) != 0) {
    // The reason is read first, since later library calls may change errno; clearing the stream's
    // error state then lets later writes try again.
    std::string why = std::strerror(errno);
    std::clearerr(file_);
    return Fail("cannot write " + path_ + ": " + why);
  }
  return true;
}

void LogFileWriter::Close() {
  if (!file_) {
    buffer_.clear();
    return;
  }
  Flush();
  std::fclose(file_);
  file_ = nullptr;
  buffer_.clear();
}

// Returns false so that callers can record the error and return in one statement.
bool LogFileWriter::Fail(const std::string& what) {
  error_ = what;
  buffer_.clear();
  return false;
}

// ---- names and times ------------------------------------------------------------------------

namespace LogFiles {

const std::string kSeparator = "\r\n" + std::string(67, '-') + "\r\n";

namespace {
std::mutex gClockMutex;
std::function<TimePoint()> gClock;
}  // namespace

void SetClock(std::function<TimePoint()> clock) {
  std::lock_guard lock(gClockMutex);
  gClock = std::move(clock);
}

TimePoint Now() {
  std::lock_guard lock(gClockMutex);
  // The clock runs while the mutex is held, so an installed one must not call Now or SetClock
  // itself.
  return gClock ? gClock() : std::chrono::system_clock::now();
}

std::string Format(TimePoint t, std::string_view pattern) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000);
  // The remainder takes the sign of the count: a time 250 ms before the epoch gives -250, which
  // becomes 750.
  if (ms < 0) ms += 1000;
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  std::string out;
  // Matching is case-sensitive, so "MM" is the month and "mm" the minute. Inserted digits go to
  // out and are not scanned again.
  for (size_t i = 0; i < pattern.size();) {
    std::string_view rest = pattern.substr(i);
    if (rest.starts_with("yyyy")) {
      char b[16];
      std::snprintf(b, sizeof b, "%04d", tm.tm_year + 1900);
      out += b;
      i += 4;
    } else if (rest.starts_with("fff")) {
      char b[24];
      std::snprintf(b, sizeof b, "%03ld", ms);
      out += b;
      i += 3;
    } else if (rest.starts_with("MM")) {
      out += two(tm.tm_mon + 1);
      i += 2;
    } else if (rest.starts_with("dd")) {
      out += two(tm.tm_mday);
      i += 2;
    } else if (rest.starts_with("HH")) {
      out += two(tm.tm_hour);
      i += 2;
    } else if (rest.starts_with("mm")) {
      out += two(tm.tm_min);
      i += 2;
    } else if (rest.starts_with("ss")) {
      out += two(tm.tm_sec);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

// A failure to create the folder still yields a path, so getting one back does not prove that the
// folder exists.
std::string DayFolder(TimePoint t) {
  try {
    return LocalDataUtil::GetFullDirectory("EditorLogs/" + Format(t, "yyyy-MM-dd"));
  } catch (const std::exception&) {
    // Not creatable: the file creation that follows fails and is reported by the caller.
    return engine::Application::persistentDataPath() + "/" + LocalDataUtil::directoryName + "/EditorLogs/" +
           Format(t, "yyyy-MM-dd");
  }
}

}  // namespace LogFiles
}  // namespace Vorkelgame
