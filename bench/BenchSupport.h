#pragma once
// Shared by the benchmarks: the loopback listener of the ones that serve files, and the side-by-side
// timing of an operation against its baseline.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <string>

namespace benchsupport {

// A listening socket on 127.0.0.1 at an ephemeral port; returns the descriptor and sets `port`.
inline int ListenLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, backlog);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// Runs `project` and `baseline` alternately inside every iteration (which goes first swaps each
// iteration), `reps` times each per turn, so both see the same machine load and caches. Counters:
// "ratio" = project time / baseline time, and the mean time of one call of each ("project_<unit>",
// "baseline_<unit>"). Register with UseManualTime(): an iteration's time is that of the project's
// `reps` calls. Either
// callable may return false to stop the run (after calling state.SkipWithError). `untimed` runs after
// both turns of every iteration, outside the timing (e.g. to free what the turns built).
struct NoStep {
  void operator()() const {}
};
template <class Project, class Baseline, class Untimed = NoStep>
void Alternate(benchmark::State& state, Project&& project, Baseline&& baseline, const char* unit = "ms",
               int reps = 1, Untimed&& untimed = {}) {
  using Clock = std::chrono::steady_clock;
  auto timed = [reps](auto& f, Clock::duration& total) {
    const auto t0 = Clock::now();
    bool ok = true;
    for (int r = 0; r < reps && ok; ++r) ok = f();
    total += Clock::now() - t0;
    return ok;
  };
  Clock::duration projectTime{}, baselineTime{};
  bool projectFirst = true;
  for (auto _ : state) {
    const Clock::duration before = projectTime;
    bool ok = projectFirst ? timed(project, projectTime) && timed(baseline, baselineTime)
                           : timed(baseline, baselineTime) && timed(project, projectTime);
    if (!ok) return;
    state.SetIterationTime(std::chrono::duration<double>(projectTime - before).count());
    projectFirst = !projectFirst;
    untimed();
  }
  const std::string u = unit;
  const double scale = u == "s" ? 1 : u == "ms" ? 1e3 : u == "us" ? 1e6 : 1e9;
  const double calls = static_cast<double>(state.iterations()) * reps;
  const double p = std::chrono::duration<double>(projectTime).count();
  const double b = std::chrono::duration<double>(baselineTime).count();
  state.counters["ratio"] = b > 0 ? p / b : 0;
  state.counters["project_" + u] = p * scale / calls;
  state.counters["baseline_" + u] = b * scale / calls;
}

}  // namespace benchsupport
