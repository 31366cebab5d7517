// The script download API against a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "launcher/DownloadQueueManager.h"
#include "launcher/LuaDownloadQueue.h"
#include "launcher/LuaDownloadQueueLua.h"
#include "launcher/UrlInfo.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::HttpServer;
namespace fs = std::filesystem;

namespace {

// Scripts drive the queues through the global LuaDownloadQueue and leave their results in Lua
// globals, which Eval and Flag read back. Downloads advance while Pump ticks frames.
class DownloadLuaTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterLuaDownloadQueue(state);
    ASSERT_TRUE(state.DoString("HOST = '" + server.Url("/cdn") + "'"));
  }
  void TearDown() override {
    // Queues can hold script callbacks, so they are removed while the Lua state that owns those
    // functions is still open.
    LuaDownloadQueue::RemoveAllQueue();
    state.Close();
    EngineTest::TearDown();
  }
  template <class P>
  bool Pump(P pred) {
    // The limit is real time, because the loopback transfers do not follow game time; each round
    // still ticks one frame so that finished work can be reported.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Tick(1, 1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::string Eval(const std::string& expr) {
    EXPECT_TRUE(state.DoString("RESULT = tostring(" + expr + ")"));
    return state.GetTable("_G").Get<std::string>("RESULT").value_or("<none>");
  }
  // A global that was never set reads as false.
  bool Flag(const std::string& name) { return state.GetTable("_G").Get<bool>(name).value_or(false); }

  HttpServer server;
  lua::LuaState state;
};

TEST_F(DownloadLuaTest, MissingQueuesAnswerNeutralValues) {
  EXPECT_EQ(Eval("LuaDownloadQueue.StartQueue('none')"), "2");
  EXPECT_EQ(Eval("LuaDownloadQueue.InitQueue('none', {})"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.RecoverQueue('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.QueuePause('none', true)"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.ClearQueue('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.Remove('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.IsInCache('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueDownloadSize('none')"), "nil");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueSpeed('none')"), "0");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueIsPause('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueIsInDownload('none')"), "false");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueIsInRecover('none')"), "false");
  // -1 tells a missing queue apart from an existing one that has finished nothing, which would
  // give 0.
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueSuccCount('none')"), "-1");
  EXPECT_EQ(Eval("LuaDownloadQueue.GetQueueMaxCount('none')"), "-1");
  EXPECT_EQ(Eval("(function() local t = {} LuaDownloadQueue.GetQueueSuccessFile('none', t) return next(t) end)()"),
            "nil");
  // A callback set before the queue exists is refused and not stored.
  const long refs = state.RefCount();
  EXPECT_EQ(Eval("LuaDownloadQueue.SetQueueEndCallback('q', { func = print })"), "false");
  // An unchanged count shows that the refused table left no reference behind. Clearing with nil,
  // tested next, answers true even without a queue.
  EXPECT_EQ(state.RefCount(), refs);
  EXPECT_EQ(Eval("LuaDownloadQueue.SetQueueEndCallback('q', nil)"), "true");
  // Create twice: the second answers "" and the first queue is untouched; ".." is refused.
  EXPECT_EQ(Eval("LuaDownloadQueue.Create('q', 'tmp', 2, { HOST })"), "q");
  EXPECT_EQ(Eval("LuaDownloadQueue.Create('q', 'other', 5, { 'http://x/' })"), "");
  EXPECT_EQ(DownloadQueueManager::Inst()->GetQueue("q")->TempPath(), DownloadQueueManager::DownloadTempPath() + "tmp");
  // HOST was given without a trailing slash and one has been added, so a relative path can be
  // appended directly. The single entry also shows that the refused second Create changed nothing.
  EXPECT_EQ(DownloadQueueManager::Inst()->GetQueue("q")->Hosts(), std::vector<std::string>{server.Url("/cdn/")});
  EXPECT_EQ(Eval("LuaDownloadQueue.Create('up', '../up', 1, { HOST })"), "");
  EXPECT_EQ(Eval("LuaDownloadQueue.IsInCache('up')"), "false");
}

TEST_F(DownloadLuaTest, RecoverThenDownloadWithScriptCallbacks) {
  server.Route("/cdn/d1.ab", HttpServer::Reply{200, "one"});
  server.Route("/cdn/d2.ab", HttpServer::Reply{200, "two"});
  server.Route("/cdn/bad.ab", HttpServer::Reply{404, ""});
  // A file finished in an earlier run.
  const std::string folder = DownloadQueueManager::DownloadTempPath() + "lua";
  fs::create_directories(folder);
  // Finished files are stored under the hash of their path, which is how recovery finds them. The
  // server has no route for r1.ab, so it can count as done by recovery alone.
  std::ofstream(folder + "/" + std::to_string(UrlInfo::PathHash("r1.ab"))) << "recovered";

  const long refs = state.RefCount();
  // The order matters: the queue must exist before callbacks can be set, and they are set before
  // RecoverQueue so that its end is not missed. The download starts from inside the recovery
  // callback. A table with an object passes it as self; one without passes nil.
  ASSERT_TRUE(state.DoString(R"(
    Q = LuaDownloadQueue
    files, ends, recovered = {}, {}, 0
    owner = { name = "owner" }
    assert(Q.Create("lua", "lua", 2, { HOST }) == "lua")
    assert(Q.InitQueue("lua", { { path = "r1.ab" }, { path = "d1.ab" }, { path = "d2.ab", md5 = "" } }))
    assert(Q.SetQueueRecoverEndCallBack("lua", { object = owner, func = function(self)
      recovered = recovered + 1
      RECOVER_SELF = self.name
      RECOVER_COUNT = Q.GetQueueSuccCount("lua")
      START = Q.StartQueue("lua")
    end }))
    assert(Q.SetQueueUrlFuncCallBack("lua", { object = owner, func = function(self, ok, progress, path, md5, err)
      files[#files + 1] = string.format("%s %s %.2f %s [%s] %s", self.name, tostring(ok), progress, path, md5, tostring(err))
    end }))
    assert(Q.SetQueueEndCallback("lua", { func = function(self, ok) ends[#ends + 1] = tostring(self) .. " " .. tostring(ok) end }))
    assert(Q.RecoverQueue("lua") == false)
    IN_RECOVER = Q.GetQueueIsInRecover("lua")
  )"));
  // RecoverQueue answered false, yet the queue reports that it is recovering: the work goes on
  // over the following frames.
  EXPECT_TRUE(Flag("IN_RECOVER"));
  ASSERT_TRUE(Pump([&] { return Eval("#ends") == "1"; })) << log_->Dump();
  EXPECT_EQ(Eval("RECOVER_SELF"), "owner");
  EXPECT_EQ(Eval("RECOVER_COUNT"), "1");
  EXPECT_EQ(Eval("START"), "0");
  EXPECT_EQ(Eval("ends[1]"), "nil true");
  // One call for each downloaded file. The recovered file raises none, though it counts towards
  // the successes.
  EXPECT_EQ(Eval("#files"), "2");
  // "owner true 0.67 " is 16 characters long, so position 17 is where the path begins. Sorting by
  // path removes the dependence on which download ended first.
  ASSERT_TRUE(state.DoString("table.sort(files, function(a, b) return a:sub(17) < b:sub(17) end)"));
  const std::string d1 = Eval("files[1]"), d2 = Eval("files[2]");
  // Progress counts finished files, with the recovered one already in: the first download makes 2
  // of 3, or 0.67, and the second 3 of 3, or 1.00. With two at a time either file may come first.
  EXPECT_TRUE(d1 == "owner true 0.67 d1.ab [] nil" || d1 == "owner true 1.00 d1.ab [] nil") << d1;
  EXPECT_TRUE(d2 == "owner true 0.67 d2.ab [] nil" || d2 == "owner true 1.00 d2.ab [] nil") << d2;
  // Characters 11 to 14, counted from 0, hold the progress. The two must differ, so one call saw
  // 0.67 and the other 1.00.
  EXPECT_NE(d1.substr(11, 4), d2.substr(11, 4));
  // Three bytes each for "one" and "two"; the recovered content is not counted as downloaded.
  EXPECT_EQ(Eval("Q.GetQueueDownloadSize('lua')"), "6");
  EXPECT_EQ(Eval("Q.GetQueueSuccCount('lua') .. '/' .. Q.GetQueueMaxCount('lua')"), "3/3");
  EXPECT_EQ(Eval("Q.GetQueueIsInDownload('lua')"), "false");

  // The success list: the recovered record before the downloaded ones.
  ASSERT_TRUE(state.DoString(R"(
    out = {}
    Q.GetQueueSuccessFile("lua", out)
  )"));
  EXPECT_EQ(Eval("out.tempPath"), folder);
  EXPECT_EQ(Eval("out.Count"), "3");
  EXPECT_EQ(Eval("out.list[1]"), "r1.ab");
  // The hash is the file name below tempPath, which the script further down uses to open each
  // file.
  EXPECT_EQ(Eval("out.hashList[1]"), std::to_string(UrlInfo::PathHash("r1.ab")));
  EXPECT_EQ(Eval("out.md5List[1]"), "");
  ASSERT_TRUE(state.DoString(R"(
    for i = 1, out.Count do
      local f = io.open(out.tempPath .. "/" .. out.hashList[i], "rb")
      CONTENT = (CONTENT or "") .. f:read("*a") .. ";"
      f:close()
    end
  )"));
  EXPECT_TRUE(Eval("CONTENT") == "recovered;one;two;" || Eval("CONTENT") == "recovered;two;one;");

  // A per-file callback without an end callback; then ClearQueue drops the callbacks.
  ASSERT_TRUE(state.DoString(R"(
    files = {}
    Q.SetQueueEndCallback("lua", nil)
    Q.InitQueue("lua", { { path = "bad.ab" } })
    assert(Q.StartQueue("lua") == 0)
  )"));
  // The end callback was removed above, so the wait polls the download state instead of the ends
  // table.
  ASSERT_TRUE(Pump([&] { return Eval("Q.GetQueueIsInDownload('lua')") == "false"; })) << log_->Dump();
  EXPECT_EQ(Eval("#files"), "2");  // both passes
  // The queue now holds one file and it failed, so the progress is 0 of 1. The per-file callback
  // set before the first run is still in use after the second InitQueue.
  EXPECT_EQ(Eval("files[1]"), "owner false 0.00 bad.ab [] The remote server returned an error: (404).");
  EXPECT_EQ(Eval("#ends"), "1");
  EXPECT_EQ(Eval("Q.ClearQueue('lua')"), "true");
  // ClearQueue empties the queue but keeps it registered under its name; Remove is what takes it
  // out.
  EXPECT_EQ(Eval("Q.IsInCache('lua')"), "true");
  EXPECT_EQ(Eval("Q.Remove('lua')"), "true");
  EXPECT_EQ(Eval("Q.IsInCache('lua')"), "false");
  // References whose Lua side is already unreachable may be given back during a collection, so one
  // is run before the count is compared.
  ASSERT_TRUE(state.DoString("collectgarbage()"));
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(DownloadLuaTest, PauseFlagAndRemoveAll) {
  HttpServer::Reply held{200, "held"};
  // The answer is kept back, so the download cannot finish while the script pauses, resumes and
  // removes its queue.
  held.holdHeaders = true;
  server.Route("/cdn/h.ab", held);
  // Everything runs in one script without a tick in between, so the pause flag and the removal
  // must take effect at once and not on the next frame.
  ASSERT_TRUE(state.DoString(R"(
    Q = LuaDownloadQueue
    Q.Create("p", "p", 1, { HOST })
    Q.InitQueue("p", { { path = "h.ab" } })
    Q.SetQueueEndCallback("p", { func = function() end })
    P0 = Q.GetQueueIsPause("p")
    assert(Q.StartQueue("p") == 0)
    assert(Q.QueuePause("p", true))
    P1 = Q.GetQueueIsPause("p")
    assert(Q.QueuePause("p", false))
    P2 = Q.GetQueueIsPause("p")
    Q.RemoveAllQueue()
    GONE = not Q.IsInCache("p")
  )"));
  EXPECT_FALSE(Flag("P0"));
  EXPECT_TRUE(Flag("P1"));
  EXPECT_FALSE(Flag("P2"));
  EXPECT_TRUE(Flag("GONE"));
  // Let go after the removal, so RemoveAllQueue was tested against a transfer still waiting for
  // its answer.
  server.ReleaseHeld();
}

}  // namespace
