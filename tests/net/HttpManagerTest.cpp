/*
 * Checks HttpManager from C++: the choice between GET and POST, the values its callback receives,
 * the retries behind a single failure report, and the release of the callback. A test sends a
 * request with a callback from Record, then Await drains until the answer has come and the pool
 * and dispatcher are idle, so a second, unwanted call would show in the count. TearDown brings
 * work to an end before it stops the server and restores the shared time-out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Dispatcher.h"
#include "engine/scene/GameObject.h"
#include "net/Http.h"
#include "net/HttpManager.h"
#include "net/ThreadPool.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::DrainUntil;
using testsupport::HttpServer;

namespace {

struct Answer {
  int calls = 0;
  // The -1 defaults mean "not called yet"; 0 would not do, as a timed-out request really reports
  // code 0.
  int state = -1;
  std::string text;
  int code = -1;
};

class HttpManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    timeOut_ = Http::TimeOut.load();
    auto* go = engine::GameObject::Create("VorkelGameSDK");
    manager = go->AddComponent<HttpManager>();
  }
  void TearDown() override {
    server.ReleaseHeld();
    DrainUntil([] {
      return ThreadPool::Instance().CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
    });
    server.Stop();
    // Restored only after the pool is idle, so no running try sees the limit change.
    Http::TimeOut = timeOut_;
    EngineTest::TearDown();
  }
  // The callback writes through a reference, so the Answer must outlive the request; calling Await
  // before it leaves scope ensures that.
  HttpManager::Callback Record(Answer& a) {
    return [&a](int state, const std::string& text, int code) {
      a.calls++;
      a.state = state;
      a.text = text;
      a.code = code;
    };
  }
  // Waits for the answer, then for anything else the request might still do.
  void Await(Answer& a) {
    // ASSERT_TRUE leaves the enclosing function by a plain return, so this helper has to return
    // void.
    ASSERT_TRUE(DrainUntil([&] { return a.calls > 0; }));
    ASSERT_TRUE(DrainUntil([] {
      return ThreadPool::Instance().CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
    }));
  }

  HttpServer server;
  HttpManager* manager = nullptr;
  int timeOut_ = 0;
};

TEST_F(HttpManagerTest, InstanceIsTheComponent) {
  EXPECT_EQ(HttpManager::Instance(), manager);
  EXPECT_STREQ(manager->TypeName(), "Vorkelgame.HttpManager");
}

TEST_F(HttpManagerTest, EmptyParamMakesAGet) {
  server.Route("/get", HttpServer::Reply{200, "the body"});
  Answer a;
  manager->Request(server.Url("/get"), "", Record(a));
  Await(a);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(a.text, "the body");
  EXPECT_EQ(a.code, 200);
  EXPECT_EQ(server.Requests().back().method, "GET");
  // A successful body is also written to the log.
  EXPECT_EQ(log_->Count(engine::LogType::Log, "result:the body"), 1);
}

TEST_F(HttpManagerTest, ParamMakesAFormPost) {
  server.Route("/post", HttpServer::Reply{200, "posted"});
  Answer a;
  manager->Request(server.Url("/post"), "step=1&message=x", Record(a));
  Await(a);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(a.text, "posted");
  const auto r = server.Requests().back();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, "step=1&message=x");
  EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded;charset=utf-8");
}

TEST_F(HttpManagerTest, FailuresAreHeardOnceAfterThreeCalls) {
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  server.Route("/empty", HttpServer::Reply{200, ""});
  struct Case {
    const char* path;
    int timeOut;  // short only where the answer never begins
    int state;
    int code;
    const char* warning;
  } cases[] = {
      {"/held", 200, 5, 0, "error:5, msg:The operation has timed out., statusCode:0"},
      {"/empty", 30000, 1, 200, "error:1, msg:, statusCode:200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Http::TimeOut = c.timeOut;
    Answer a;
    manager->Request(server.Url(c.path), "", Record(a));
    Await(a);
    EXPECT_TRUE(server.WaitForHits(c.path, 3));  // the server may read a request after its client gave up
    EXPECT_EQ(server.Hits(c.path), 3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.state, c.state);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(a.code, c.code);
    // The count is exact, so a warning for each try instead of one for each request would fail
    // here.
    EXPECT_EQ(log_->Count(engine::LogType::Warning, c.warning), 1);
  }
}

TEST_F(HttpManagerTest, TheCallbackIsReleasedOnTheMainThreadAfterItsCall) {
  server.Route("/get", HttpServer::Reply{200, "x"});
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  Answer a;
  manager->Request(server.Url("/get"), "", [&a, token](int s, const std::string& t, int c) {
    a.calls++;
    a.state = s;
  });
  // After this the request's callback holds the last references to the token, so the weak pointer
  // expires only when that callback is destroyed.
  token.reset();
  Await(a);
  EXPECT_TRUE(watch.expired());
  // Without a callback the outcome is only logged.
  manager->Request(server.Url("/get"), "p=1");
  // Two lines are expected because the first request logged "result:x" as well.
  ASSERT_TRUE(DrainUntil([&] { return log_->Count(engine::LogType::Log, "result:x") == 2; }));
}

}  // namespace
