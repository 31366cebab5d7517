/*
 * Calls HttpManager from Lua scripts and checks what reaches their callbacks and that no Lua
 * reference is left behind. SetUp creates the component, registers the binding and hands the
 * server's address to the scripts as the global URL. Scripts store outcomes in globals, which the
 * tests poll while draining the main dispatcher. Requests must be over before the Lua state
 * closes, since their callbacks run inside it.
 */
#include <gtest/gtest.h>

#include "engine/core/Dispatcher.h"
#include "engine/scene/GameObject.h"
#include "net/Http.h"
#include "net/HttpManager.h"
#include "net/ThreadPool.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::DrainUntil;
using testsupport::HttpServer;

namespace {

class HttpManagerLuaTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("VorkelGameSDK")->AddComponent<HttpManager>();
    RegisterHttpManagerLua(state);
    // With an empty path Url gives the bare server address, to which the scripts append their
    // routes.
    ASSERT_TRUE(state.DoString("URL = '" + server.Url("") + "'"));
  }
  void TearDown() override {
    // The drain comes before state.Close(): a callback still pending would otherwise call into a
    // closed state.
    DrainUntil([] {
      return ThreadPool::Instance().CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
    });
    server.Stop();
    state.Close();
    EngineTest::TearDown();
  }
  std::string Global(const std::string& name) {
    return state.GetTable("_G").Get<std::string>(name).value_or("<none>");
  }

  HttpServer server;
  lua::LuaState state;
};

// The third argument decides the call's shape: with nil the callback gets state, body and code;
// with a table it gets that table first, as self. The last request has no callback, so only the
// server's hit count proves it was sent.
TEST_F(HttpManagerLuaTest, ScriptsGetTheirAnswersOnceWithOrWithoutSelf) {
  server.Route("/get", HttpServer::Reply{200, "got"});
  server.Route("/post", HttpServer::Reply{200, "posted"});
  ASSERT_TRUE(state.DoString(R"(
    local HttpManager = require("Vorkelgame.HttpManager")
    answers = {}
    local owner = { name = "owner" }
    HttpManager.Instance:Request(URL .. "/get", "", nil, function(state, body, code)
      answers[#answers + 1] = string.format("plain %d %s %d", state, body, code)
    end)
    HttpManager.Instance:Request(URL .. "/post", "a=1", owner, function(self, state, body, code)
      answers[#answers + 1] = string.format("%s %d %s %d", self.name, state, body, code)
    end)
    HttpManager.Instance:Request(URL .. "/post", "b=2", nil, nil)
  )"));
  ASSERT_TRUE(DrainUntil([&] { return state.GetTable("answers").Length() == 2 && server.Hits("/post") == 2; }));
  ASSERT_TRUE(DrainUntil([] {
    return ThreadPool::Instance().CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
  }));
  // The requests may finish in any order, so the answers are sorted before they are joined;
  // "owner" then comes before "plain".
  ASSERT_TRUE(state.DoString("table.sort(answers) summary = table.concat(answers, '|')"));
  EXPECT_EQ(Global("summary"), "owner 1 posted 200|plain 1 got 200");
  // Checked only once everything is idle, because the references to the function and to self are
  // held while a request runs.
  EXPECT_EQ(state.RefCount(), 0);  // neither handle outlives its request
}

TEST_F(HttpManagerLuaTest, AFailedRequestCallsTheScriptOnceWithTheState) {
  // The time-out is shared by the whole process, so the old value is kept and put back once all
  // tries are over.
  const int timeOut = Http::TimeOut.load();
  Http::TimeOut = 200;
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  ASSERT_TRUE(state.DoString(R"(
    calls = 0
    require("Vorkelgame.HttpManager").Instance:Request(URL .. "/held", "", nil, function(state, body, code)
      calls = calls + 1
      outcome = string.format("%d [%s] %d", state, body, code)
    end)
  )"));
  ASSERT_TRUE(DrainUntil([&] { return Global("outcome") != "<none>"; }));
  ASSERT_TRUE(DrainUntil([] {
    return ThreadPool::Instance().CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
  }));
  Http::TimeOut = timeOut;
  server.ReleaseHeld();
  // State 5 with an empty body and code 0: the script is not given the time-out's message text.
  EXPECT_EQ(Global("outcome"), "5 [] 0");
  // Three tries reach the server, yet the script hears of them once.
  EXPECT_EQ(state.GetTable("_G").Get<int>("calls").value_or(-1), 1);
  EXPECT_TRUE(server.WaitForHits("/held", 3));  // the server may read a request after its client gave up
  EXPECT_EQ(server.Hits("/held"), 3);
  EXPECT_EQ(state.RefCount(), 0);
}

}  // namespace
