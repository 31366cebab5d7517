/*
 * Starts a child with posix_spawn and leaves waiting for it to one background thread. That thread
 * stores the wait status and sets ended_ under the mutex, and Wait sleeps on the condition until
 * then or until its time runs out. If the start fails, pid_ stays -1, no thread is made and Wait
 * returns nullopt at once.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> env,
                           std::filesystem::path output)
    : output_(std::move(output)) {
  std::map<std::string, std::string> merged;
  // Entries are keyed by the part before '=', so a given "HOME=/x" replaces the inherited HOME and
  // does not appear beside it.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    merged[entry.substr(0, entry.find('='))] = entry;
  }
  for (const std::string& entry : env) merged[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> entries;
  for (auto& [name, entry] : merged) entries.push_back(entry);

  // These arrays point into the strings of argv and entries, which must not change until
  // posix_spawn has returned. Both end with a null pointer, as the call requires.
  std::vector<char*> args, envp;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open, since it copies whatever standard output is at that moment; both
  // streams then share one file position.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  if (pid_ <= 0) return;
  reaper_ = std::thread([this] {
    int status = 0;
    // A signal can interrupt waitpid, and the call is then simply repeated.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(mutex_);
    status_ = status;
    ended_ = true;
    cv_.notify_all();
  });
}

ChildProcess::~ChildProcess() {
  Wait(std::chrono::milliseconds(0));  // kills a child still running
  if (reaper_.joinable()) reaper_.join();
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  std::unique_lock lock(mutex_);
  if (cv_.wait_for(lock, timeout, [this] { return ended_; })) return status_;
  ::kill(pid_, SIGKILL);
  // After the kill it still waits for the thread to collect the child, so no zombie is left when
  // this returns.
  cv_.wait(lock, [this] { return ended_; });
  return std::nullopt;
}

void ChildProcess::Signal(int signal) {
  std::lock_guard lock(mutex_);
  if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

std::string ChildProcess::Output() const {
  std::ifstream in(output_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ChildProcess::Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace testsupport
