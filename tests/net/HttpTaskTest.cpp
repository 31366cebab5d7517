/*
 * Tests HttpTask on a thread pool: the order of tries over its URLs, the main thread's say in a
 * retry, the state and message of each kind of failure, posts, downloads, handler lifetime and
 * cancellation. MakeTask builds a task whose handlers record into heard, and Run queues it and
 * drains the dispatcher until it has reported and the pool is idle. The handlers run on the main
 * thread while the request runs on a worker, so a test that stopped draining would leave the
 * worker without its answer. Time-outs and the shared pool outlive a test and are reset around
 * each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "net/HttpTask.h"
#include "net/ThreadPool.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::DrainUntil;
using testsupport::HttpServer;
namespace fs = std::filesystem;

namespace {

// What the owner of a task heard, all on the main thread.
struct Heard {
  int finishedCalls = 0;
  int errorCalls = 0;
  // Once set it stays set, so a single call on the wrong thread is enough to fail the check.
  bool offMain = false;
  int state = -1;
  std::string text;
  int code = -1;
  std::vector<std::string> results;
};

class HttpTaskTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    timeOut_ = Http::TimeOut.load();
    readWriteTimeout_ = Http::ReadWriteTimeout.load();
    // The pool is shared by the whole process, so an earlier test may have left another limit.
    ThreadPool::Instance().SetMaxThreadCount(3);
  }
  void TearDown() override {
    server.ReleaseHeld();
    // Workers have to be idle before the limits are restored and before the fixture, which the
    // handlers capture, is destroyed.
    WaitIdle(ThreadPool::Instance());
    server.Stop();
    Http::TimeOut = timeOut_;
    Http::ReadWriteTimeout = readWriteTimeout_;
    EngineTest::TearDown();
  }

  // A task whose handlers record into `heard`; answers[i] is the answer to the i-th result
  // (true once they run out).
  std::shared_ptr<HttpTask> MakeTask(std::vector<std::string> urls, std::vector<bool> answers = {}) {
    auto task = std::make_shared<HttpTask>();
    task->UrlList = std::move(urls);
    task->FinishedHandler = [this, answers](HttpTask&, int state, const std::string& result, int code) {
      if (!engine::Dispatcher::Main().IsMainThread()) heard.offMain = true;
      heard.state = state;
      heard.code = code;
      heard.results.push_back(result);
      // The count before the increment is the index of the answer. With {false, true} the first
      // result is refused, the second accepted, and any later one would be accepted too. Resetting
      // heard starts the answers over for a new task.
      const size_t i = static_cast<size_t>(heard.finishedCalls++);
      return i < answers.size() ? answers[i] : true;
    };
    task->ErrorHandler = [this](HttpTask&, int state, const std::string& message, int code) {
      if (!engine::Dispatcher::Main().IsMainThread()) heard.offMain = true;
      heard.errorCalls++;
      heard.state = state;
      heard.text = message;
      heard.code = code;
    };
    return task;
  }

  // Waits until the pool is idle and nothing is left to run on the main thread.
  static bool WaitIdle(ThreadPool& pool) {
    // All three must hold at once: a task may be waiting in the queue, running on a worker, or
    // finished there with its report still to run on the main thread.
    return DrainUntil([&] {
      return pool.CurAictiveThreadCount() == 0 && pool.CurQueuingWorkCount() == 0 &&
             engine::Dispatcher::Main().Pending() == 0;
    });
  }
  // Runs a task on the shared pool until it reported and its worker went idle.
  void Run(const std::shared_ptr<HttpTask>& task) {
    ThreadPool::Instance().AddTask(task);
    // Ends on an error report or on accepted_. The handlers from MakeTask never set accepted_, so
    // a test that expects success must wrap FinishedHandler and set it, or this wait fails.
    ASSERT_TRUE(DrainUntil([&] { return heard.errorCalls > 0 || Accepted(); }));
    ASSERT_TRUE(WaitIdle(ThreadPool::Instance()));
  }
  bool Accepted() const { return accepted_; }
  std::vector<std::string> RequestPaths() const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests()) out.push_back(r.path);
    return out;
  }

  HttpServer server;
  Heard heard;
  bool accepted_ = false;
  int timeOut_ = 0;
  int readWriteTimeout_ = 0;
};

TEST_F(HttpTaskTest, EachUrlGetsItsTriesInOrderBeforeTheSingleError) {
  server.Route("/a", HttpServer::Reply{500, "a"});
  server.Route("/b", HttpServer::Reply{404, "b"});
  auto task = MakeTask({server.Url("/a"), server.Url("/b")});
  Run(task);
  // Three tries is the default for each URL, and the second URL is used only when the first has
  // had all of its own. The error then carries the outcome of the last URL, the 404 and not the
  // 500.
  EXPECT_EQ(RequestPaths(), (std::vector<std::string>{"/a", "/a", "/a", "/b", "/b", "/b"}));
  EXPECT_EQ(heard.errorCalls, 1);
  EXPECT_EQ(heard.finishedCalls, 0);
  EXPECT_EQ(heard.state, static_cast<int>(HTTPStates::HttpError));
  EXPECT_EQ(heard.code, 404);
  EXPECT_EQ(heard.text, "The remote server returned an error: (404) Not Found.");
  EXPECT_FALSE(heard.offMain);
}

TEST_F(HttpTaskTest, UnreachableUrlsMakeSixCallsThenGetResponseError) {
  // Starting a server and stopping it again yields a port on which nothing listens, so connections
  // are refused.
  HttpServer closed;
  const int port = closed.Port();
  closed.Stop();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  auto task = MakeTask({base + "/x", base + "/y"});
  Run(task);
  // Two URLs with three tries each. The pattern stops before the path, so it counts the lines of
  // both /x and /y.
  EXPECT_EQ(log_->Count(engine::LogType::Log, "Get 请求 URL : " + base), 6);
  EXPECT_EQ(heard.errorCalls, 1);
  EXPECT_EQ(heard.state, static_cast<int>(HTTPStates::GetResponseError));
  EXPECT_EQ(heard.code, 0);
}

TEST_F(HttpTaskTest, TheMainThreadAnswerDecidesARetry) {
  server.Route("/ok", HttpServer::Reply{200, "body"});
  {
    SCOPED_TRACE("refused three times");
    auto task = MakeTask({server.Url("/ok")}, {false, false, false});
    Run(task);
    EXPECT_EQ(server.Hits("/ok"), 3);
    EXPECT_EQ(heard.finishedCalls, 3);
    EXPECT_EQ(heard.errorCalls, 1);
    // The transfer itself went well each time, so the error report keeps the state Successful and
    // code 200; only the handler's refusals made it a failure.
    EXPECT_EQ(heard.state, static_cast<int>(HTTPStates::Successful));
    EXPECT_EQ(heard.code, 200);
  }
  heard = Heard{};
  {
    SCOPED_TRACE("refused once, then accepted");
    auto task = MakeTask({server.Url("/ok")}, {false, true});
    // The capture copies the old handler before the assignment replaces it, so inner is the
    // recording handler and not this lambda itself.
    task->FinishedHandler = [inner = task->FinishedHandler, this](HttpTask& t, int s, const std::string& r, int c) {
      bool answer = inner(t, s, r, c);
      accepted_ = answer;
      return answer;
    };
    Run(task);
    // The server's count runs on from the block above: three hits there and two here.
    EXPECT_EQ(server.Hits("/ok"), 5);
    EXPECT_EQ(heard.finishedCalls, 2);
    EXPECT_EQ(heard.errorCalls, 0);
    EXPECT_EQ(heard.results, (std::vector<std::string>{"body", "body"}));
    EXPECT_FALSE(heard.offMain);
  }
}

TEST_F(HttpTaskTest, FailedTriesEndInOneErrorReport) {
  // Only the limit a case is about is short; the others are far above what any answer takes, so
  // a slow machine changes nothing.
  constexpr int kShort = 200, kLong = 30000;
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  HttpServer::Reply truncated{200, HttpServer::Generated(20000)};
  truncated.truncateAt = 5000;
  HttpServer::Reply stalled{200, HttpServer::Generated(20000)};
  stalled.stallAt = 5000;
  struct Case {
    const char* path;
    HttpServer::Reply reply;
    int timeOut;            // for the response to begin
    int readWriteTimeout;   // for each read of the body
    HTTPStates state;
    int code;
    std::string message;  // empty: any non-empty text
  } cases[] = {
      {"/timeout", held, kShort, kLong, HTTPStates::GetResponseError, 0, Http::kTimedOutMessage},
      // A body that breaks off or stalls: the state says so (never None, which means no error).
      {"/truncated", truncated, kLong, kLong, HTTPStates::GetResponseStreamError, 200, ""},
      {"/stalled", stalled, kLong, kShort, HTTPStates::GetResponseStreamError, 200, Http::kTimedOutMessage},
      {"/empty", HttpServer::Reply{200, ""}, kLong, kLong, HTTPStates::Successful, 200, "-"},
      {"/missing", HttpServer::Reply{404, "x"}, kLong, kLong, HTTPStates::HttpError, 404, ""},
      {"/boom", HttpServer::Reply{500, "x"}, kLong, kLong, HTTPStates::HttpError, 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Needed for each case: with errorCalls left at 1 from the case before, Run would stop waiting
    // at once.
    heard = Heard{};
    Http::TimeOut = c.timeOut;
    Http::ReadWriteTimeout = c.readWriteTimeout;
    server.Route(c.path, c.reply);
    auto task = MakeTask({server.Url(c.path)});
    // Two tries instead of three keep the cases with a short limit quick; the hit count below
    // follows from it.
    task->RetryMax = 2;
    Run(task);
    // A client that gave up may be ahead of the server, which still reads the request it was sent.
    EXPECT_TRUE(server.WaitForHits(c.path, 2));
    EXPECT_EQ(server.Hits(c.path), 2);
    EXPECT_EQ(heard.errorCalls, 1);
    EXPECT_EQ(heard.finishedCalls, 0);
    EXPECT_EQ(heard.state, static_cast<int>(c.state));
    EXPECT_EQ(heard.code, c.code);
    // The text "-" stands for a message that must be empty, because an empty entry in the table
    // already means any text.
    if (c.message == "-") {
      EXPECT_EQ(heard.text, "");
    } else if (c.message.empty()) {
      EXPECT_FALSE(heard.text.empty());
    } else {
      EXPECT_EQ(heard.text, c.message);
    }
  }
}

TEST_F(HttpTaskTest, AnEmptyUrlListReportsOnce) {
  auto task = MakeTask({});
  Run(task);
  EXPECT_EQ(heard.errorCalls, 1);
  EXPECT_EQ(heard.state, static_cast<int>(HTTPStates::None));
  EXPECT_EQ(heard.text, HttpTask::kEmptyUrlListMessage);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "URL列表为空，请检查URL!"), 1);
}

TEST_F(HttpTaskTest, AMissingFinishedHandlerIsLoggedAndReportedOnce) {
  server.Route("/ok", HttpServer::Reply{200, "body"});
  auto task = MakeTask({server.Url("/ok")});
  task->FinishedHandler = nullptr;
  Run(task);
  // One hit only: without a handler to judge the result there is no retry, and even a 200 answer
  // ends in the error report.
  EXPECT_EQ(server.Hits("/ok"), 1);
  EXPECT_EQ(heard.errorCalls, 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "WorkRun::finishedHandler:it is null!!"), 1);
}

TEST_F(HttpTaskTest, PostAndDownloadTasks) {
  server.Route("/form", HttpServer::Reply{200, "form ok"});
  server.Route("/json", HttpServer::Reply{200, "json ok"});
  for (bool json : {false, true}) {
    heard = Heard{};
    auto task = MakeTask({server.Url(json ? "/json" : "/form")});
    task->Param = json ? "{\"a\":1}" : "a=1";
    task->ParamIsJson = json;
    task->FinishedHandler = [inner = task->FinishedHandler, this](HttpTask& t, int s, const std::string& r, int c) {
      return accepted_ = inner(t, s, r, c);
    };
    // Cleared before each run, or the value left by the form case would end the wait of the JSON
    // case before its answer came.
    accepted_ = false;
    Run(task);
    auto request = server.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, task->Param);
    EXPECT_EQ(request.contentType, json ? HttpPostContentType::Json : HttpPostContentType::Original);
    EXPECT_EQ(heard.results, std::vector<std::string>{json ? "json ok" : "form ok"});
  }

  heard = Heard{};
  accepted_ = false;
  const std::string body = HttpServer::Generated(40000);
  server.Route("/file", HttpServer::Reply{200, body});
  auto task = MakeTask({server.Url("/file")});
  task->SavePath = (persistent_ / "dl" / "file.bin").string();
  // The progress callback may run on the worker while the test thread reads the sum, hence the
  // atomic; shared ownership keeps it alive as long as the callback.
  auto bytes = std::make_shared<std::atomic<int64_t>>(0);
  // Each call passes the bytes since the last one, not a running total: the sum comes to exactly
  // 40000.
  task->RunCallBack = [bytes](int64_t n) { *bytes += n; };
  task->FinishedHandler = [inner = task->FinishedHandler, this](HttpTask& t, int s, const std::string& r, int c) {
    return accepted_ = inner(t, s, r, c);
  };
  Run(task);
  // With a SavePath the handler receives the path of the saved file in place of the body.
  EXPECT_EQ(heard.results, std::vector<std::string>{task->SavePath});
  EXPECT_EQ(*bytes, 40000);
  std::ifstream in(task->SavePath, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
}

TEST_F(HttpTaskTest, HandlersAreDroppedOnTheMainThreadAfterTheReport) {
  server.Route("/ok", HttpServer::Reply{200, "body"});
  struct Seen {
    std::atomic<bool> onMain{false}, gone{false};
  };
  struct Probe {
    explicit Probe(std::shared_ptr<Seen> s) : seen(std::move(s)) {}
    // Without copies there is one destructor run, and it marks the moment the last handler or
    // parameter let go of the probe.
    Probe(const Probe&) = delete;
    ~Probe() {
      // Stored before gone, so a test that sees gone already reads the final value of onMain.
      seen->onMain = engine::Dispatcher::Main().IsMainThread();
      seen->gone = true;
    }
    std::shared_ptr<Seen> seen;
  };
  auto seen = std::make_shared<Seen>();
  {
    // The block drops the test's own references to the probe and the task at its end. What is left
    // belongs to the running task, through both handlers and CallbackParam, so its clean-up
    // decides the thread on which the probe dies.
    auto probe = std::make_shared<Probe>(seen);
    auto task = std::make_shared<HttpTask>();
    task->UrlList = {server.Url("/ok")};
    task->FinishedHandler = [probe](HttpTask&, int, const std::string&, int) { return true; };
    task->ErrorHandler = [probe](HttpTask&, int, const std::string&, int) {};
    task->CallbackParam = probe;
    ThreadPool::Instance().AddTask(task);
  }
  ASSERT_TRUE(DrainUntil([&] { return seen->gone.load(); }));
  EXPECT_TRUE(seen->onMain);
}

// Cancellation: a disposed pool's running task and a task dropped from the queue each report
// once, with the cancellation message.
TEST_F(HttpTaskTest, CancelledTasksReportOnce) {
  // A pool of its own, because disposing the shared one would stop it for every later test in the
  // process.
  auto pool = std::make_shared<ThreadPool>();
  // With a single thread the held first task keeps the second in the queue, so one disposal covers
  // both kinds of cancellation.
  pool->SetMaxThreadCount(1);
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  Heard first, second;
  auto makeTask = [&](Heard& h) {
    auto task = std::make_shared<HttpTask>();
    task->UrlList = {server.Url("/held")};
    task->FinishedHandler = [&h](HttpTask&, int, const std::string&, int) {
      h.finishedCalls++;
      return true;
    };
    task->ErrorHandler = [&h](HttpTask&, int state, const std::string& message, int code) {
      h.errorCalls++;
      h.state = state;
      h.text = message;
      h.code = code;
    };
    return task;
  };
  // Long enough that the first try is still open when the pool is disposed; a time-out would
  // report a different message.
  Http::TimeOut = 10000;
  pool->AddTask(makeTask(first));
  pool->AddTask(makeTask(second));
  ASSERT_TRUE(server.WaitForHits("/held", 1));
  pool->Dispose();
  ASSERT_TRUE(DrainUntil([&] { return first.errorCalls > 0 && second.errorCalls > 0; }));
  // Waits on after the first reports, so that a second report from either task would be counted.
  // It also keeps the local records alive until no handler can write to them.
  ASSERT_TRUE(DrainUntil([&] { return engine::Dispatcher::Main().Pending() == 0; }));
  for (Heard* h : {&first, &second}) {
    EXPECT_EQ(h->errorCalls, 1);
    EXPECT_EQ(h->finishedCalls, 0);
    EXPECT_EQ(h->state, static_cast<int>(HTTPStates::None));
    EXPECT_EQ(h->text, Http::kCancelledMessage);
    EXPECT_EQ(h->code, 0);
  }
  EXPECT_EQ(server.Hits("/held"), 1);  // the cancelled task did not try again
}

}  // namespace
