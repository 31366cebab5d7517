#pragma once
// A process a test starts (the shipped executables, or the test binary itself in a child role):
// arguments, extra environment entries ("NAME=value", replacing inherited ones), standard output
// and error together in a file. Waited for on a condition with a generous time-out, after which it
// is killed; a child still running when the object goes is killed and reaped.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> argv, std::vector<std::string> env, std::filesystem::path output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The wait status (see WIFEXITED) once the child has ended; nullopt when `timeout` passed first,
  // and the child was killed then.
  std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(120));
  void Signal(int signal);
  // What the child wrote so far.
  std::string Output() const;

  // The running test binary, to start it again in a child role.
  static std::string Self();

 private:
  pid_t pid_ = -1;
  std::filesystem::path output_;
  std::thread reaper_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace testsupport
