#pragma once
// Diagnostic log files of one run: the dated folder below the local data folder, file names made
// from the start time, and a buffered writer.
//
// Files of two starts within the same second never replace each other: a new file is created
// exclusively, and a taken name gets "_2", "_3", ... before ".txt". Writers are flushed by their
// owners at the end of every frame, so a crash loses at most the records of the frame in progress.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace Vorkelgame {

class LogFileWriter {
 public:
  LogFileWriter() = default;
  ~LogFileWriter() { Close(); }
  LogFileWriter(const LogFileWriter&) = delete;
  LogFileWriter& operator=(const LogFileWriter&) = delete;

  // Creates (or empties) the file at path and opens it for writing. False on failure.
  bool Open(const std::string& path);
  // Creates a new file folder + "/" + prefix + stamp + ".txt" that did not exist before (adding
  // "_2", "_3", ... to the stamp while a name is taken) and opens it. Returns its path, or "" on failure.
  std::string CreateNew(const std::string& folder, const std::string& prefix, const std::string& stamp);
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // Buffers text; passes it to the file once the buffer holds kBufferLimit bytes. False when that
  // write failed (the buffered text is dropped, lastError() tells why) or the writer is closed.
  bool Write(std::string_view text);
  // Passes the buffered text to the operating system. False when the write failed.
  bool Flush();
  // Flushes and closes; nothing when closed.
  void Close();
  const std::string& lastError() const { return error_; }

  static constexpr size_t kBufferLimit = 64 * 1024;

 private:
  bool Fail(const std::string& what);
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;
  std::string error_;
};

namespace LogFiles {

using TimePoint = std::chrono::system_clock::time_point;

// Record separator of both log files: "\r\n", 67 hyphen-minus characters, "\r\n".
extern const std::string kSeparator;

// Wall clock of the file names and record times (tests install a fixed one; null restores the system clock).
void SetClock(std::function<TimePoint()> clock);
TimePoint Now();

// Local time as text. Patterns use yyyy MM dd HH mm ss fff; every other character is copied.
std::string Format(TimePoint t, std::string_view pattern);

// The folder of the day below the local data folder: persistent data path + "/valcorLocalData/EditorLogs/"
// + "yyyy-MM-dd", created when missing.
std::string DayFolder(TimePoint t);

}  // namespace LogFiles
}  // namespace Vorkelgame
