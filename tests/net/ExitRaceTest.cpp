// A worker still in flight when a process ends: the end of the tests (tests/support/Main.cpp) stops
// and waits for every pool worker before the statics go, so no worker reaches a destroyed object
// (the main-thread dispatcher above all). The test binary starts itself in a child role that leaves
// an HTTP task held by the parent's server when its tests end; a check registered before main
// runs after every static of the child has been destroyed and tells whether a worker lived on.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "net/Http.h"
#include "net/HttpTask.h"
#include "net/ThreadPool.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;

namespace {

constexpr const char* kChildEnv = "VALCOR_EXIT_RACE_CHILD";  // "<url> <fd to parent> <fd from parent>"
constexpr const char* kOutlived = "a pool worker was still running after the statics were destroyed";

struct ChildSpec {
  std::string url;
  int toParent = -1;
  int fromParent = -1;
};

std::optional<ChildSpec> Spec() {
  const char* text = std::getenv(kChildEnv);
  if (!text) return std::nullopt;
  ChildSpec spec;
  std::istringstream in(text);
  in >> spec.url >> spec.toParent >> spec.fromParent;
  return spec;
}

bool Send(int fd, char c) { return ::write(fd, &c, 1) == 1; }
// False at the end of the pipe, or when nothing came within a generous time.
bool Receive(int fd, char& c) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 120000) == 1 && ::read(fd, &c, 1) == 1;
}

// Runs after every static destructor of the child: it was registered before main, before the
// dispatcher (a function-local static) came to be.
void AfterStatics() {
  const std::optional<ChildSpec> spec = Spec();
  if (!spec || ThreadPool::Instance().AllThreadCount() == 0) return;
  std::fputs(kOutlived, stderr);
  std::fputs("\n", stderr);
  // Let the held answer go: the worker goes on to its next try, through the dispatcher, and
  // reaches the server again before this returns.
  char c;
  if (Send(spec->toParent, 'R')) Receive(spec->fromParent, c);
}

[[maybe_unused]] const bool kAfterStatics = [] {
  if (std::getenv(kChildEnv)) std::atexit(AfterStatics);
  return true;
}();

TEST(ExitRaceChild, LeavesATaskInFlight) {
  const std::optional<ChildSpec> spec = Spec();
  if (!spec) GTEST_SKIP() << "started by ExitRace only";
  Http::TimeOut = 600000;  // only the server ends the first try
  auto task = std::make_shared<HttpTask>();
  task->UrlList = {spec->url};
  task->RetryMax = 2;
  task->FinishedHandler = [](HttpTask&, int, const std::string&, int) { return true; };
  task->ErrorHandler = [](HttpTask&, int, const std::string&, int) {};
  ThreadPool::Instance().AddTask(task);
  char c;
  ASSERT_TRUE(Receive(spec->fromParent, c));  // the server holds the first try
}

TEST(ExitRace, AWorkerInFlightWhenTheTestsEndStopsBeforeTheStatics) {
  testsupport::TempDir temp;
  testsupport::HttpServer server;
  testsupport::HttpServer::Reply held{500, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  int toParent[2], fromParent[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(fromParent), 0);
  const std::string spec = server.Url("/held") + " " + std::to_string(toParent[1]) + " " +
                           std::to_string(fromParent[0]);
  testsupport::ChildProcess child({testsupport::ChildProcess::Self(), "--gtest_filter=ExitRaceChild.*"},
                                  {std::string(kChildEnv) + "=" + spec}, temp.path() / "child.txt");
  ::close(toParent[1]);
  ::close(fromParent[0]);
  ASSERT_TRUE(child.started());

  ASSERT_TRUE(server.WaitForHits("/held", 1, std::chrono::seconds(60))) << child.Output();
  ASSERT_TRUE(Send(fromParent[1], 'G'));  // the child's test may end, its task in flight
  // A child whose worker lived on past its statics asks for the answer; one that stopped it
  // closes its end when it exits.
  char c;
  if (Receive(toParent[0], c) && c == 'R') {
    server.ReleaseHeld();
    server.WaitForHits("/held", 2, std::chrono::seconds(60));
    Send(fromParent[1], 'D');
  }
  const std::optional<int> status = child.Wait();
  ::close(toParent[0]);
  ::close(fromParent[1]);
  server.ReleaseHeld();
  ASSERT_TRUE(status.has_value()) << "the child did not end\n" << child.Output();
  const std::string output = child.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << output;
  EXPECT_EQ(output.find(kOutlived), std::string::npos) << output;
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
  EXPECT_EQ(server.Hits("/held"), 1);  // the in-flight try was cancelled, never tried again
}

}  // namespace
