/*
 * Runs the image loader from Lua against a local HTTP server and checks three things: what the
 * callback receives, which files land in the cache folder and how often the server was asked. The
 * scripts pass Record as the callback, which appends one line per call to the Lua table "answers".
 * Answer() pumps the main dispatcher until the wanted line is there, then lets all work finish, so
 * the checks after it see a settled state. Answers are numbered across a whole test, not per
 * request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/LoadIcon.h"
#include "content/LoadIconLua.h"
#include "engine/core/Dispatcher.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "foundation/PathHelper.h"
#include "net/EncryptUtil.h"
#include "net/ThreadPool.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::DrainUntil;
using testsupport::HttpServer;

namespace {

// Makes a plain image of one colour. Tests tell images apart by width alone, because that is what
// the answers record.
std::string Png(int width, int height) {
  std::vector<engine::Color32> pixels(static_cast<size_t>(width * height), engine::Color32(10, 20, 30, 255));
  return engine::image::EncodePng(pixels, width, height, true);
}

HttpServer::Reply Image(int width, int height) { return HttpServer::Reply{200, Png(width, height), "image/png"}; }

class ImageCacheTest : public testsupport::EngineTest {
 protected:
  // The order matters: the engine must be up before the object is created, and LoadIcon must be
  // attached to it before a script reaches for its Instance.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Launcher")->AddComponent<LoadIcon>();
    // Sprites reach scripts as objects of a registered class.
    lua::Module(state, "").Class<engine::Sprite>("Sprite").Property("width", [](engine::Sprite& s) {
      // The cast hands Lua a whole number, which the expected answers rely on: they spell a width
      // as "4".
      return static_cast<int>(s.rect().width);
    });
    RegisterLoadIconLua(state);
    // The globals used by the functions below. Record counts its arguments with select('#'), which
    // includes nil ones, so a lone nil ("nil - 1") can be told from nil followed by true ("nil
    // true 2").
    ASSERT_TRUE(state.DoString("URL = '" + server.Url("/") + "' answers = {}"));
    // Each answer: "<sprite width or nil> <second argument or none> <argument count>".
    ASSERT_TRUE(state.DoString(R"(
      function Record(...)
        local n = select('#', ...)
        local sprite, fresh = ...
        answers[#answers + 1] = string.format("%s %s %d", sprite and tostring(sprite.width) or "nil",
                                              n >= 2 and tostring(fresh) or "-", n)
      end
      function Icon(dir, name) require('Vorkelgame.LoadIcon').Instance:LoadImage(URL, dir, name, Record) end
      function Notice(url, dir) require('Vorkelgame.LoadIcon').Instance:LoadNoticeImage(url, dir, Record) end
    )"));
  }
  // Work still under way may call back into Lua, so it has to finish before the server stops and
  // the state closes. The engine goes last because the others run on top of it.
  void TearDown() override {
    Settle();
    server.Stop();
    state.Close();
    EngineTest::TearDown();
  }
  // All three counts must be zero together: a task may be waiting, running on a worker, or
  // finished with its result still queued for the main thread.
  void Settle() {
    DrainUntil([] {
      return ThreadPool::Instance().CurAictiveThreadCount() == 0 && ThreadPool::Instance().CurQueuingWorkCount() == 0 &&
             engine::Dispatcher::Main().Pending() == 0;
    });
  }
  // A failed assertion leaves only this helper, so the test itself goes on after a script error.
  void Run(const std::string& code) { ASSERT_TRUE(state.DoString(code)); }
  // Waits for the n-th answer and returns it.
  std::string Answer(size_t n) {
    EXPECT_TRUE(DrainUntil([&] { return state.GetTable("answers").Length() >= n; })) << "answer " << n;
    Settle();
    return state.GetTable("answers").Get<std::string>(static_cast<int>(n)).value_or("<none>");
  }
  static bool Cached(const std::string& relative) {
    return std::filesystem::is_regular_file(PathHelper::DataPath() + "/" + relative);
  }

  HttpServer server;
  lua::LuaState state;
};

// The second value of an answer tells where the image came from: true after a download, false from
// the cache.
TEST_F(ImageCacheTest, AMissDownloadsOnceAndLaterRequestsAreServedFromTheCache) {
  server.Route("/sword.png", Image(4, 2));
  Run("Icon('icons', 'sword.png')");
  EXPECT_EQ(Answer(1), "4 true 2");
  EXPECT_TRUE(Cached("icons/sword.png"));
  Run("Icon('icons', 'sword.png')");
  EXPECT_EQ(Answer(2), "4 false 2");  // answered at once, from the file
  EXPECT_EQ(server.Hits("/sword.png"), 1);
  EXPECT_EQ(state.RefCount(), 0);  // every function handle disposed
}

TEST_F(ImageCacheTest, AnAnswerThatIsNoImageIsNotKeptInTheCache) {
  // The replies are given in turn. The first has status 200 but is no image, so success of the
  // request alone must not be enough to keep a file.
  server.Route("/broken.png", {HttpServer::Reply{200, "<html>not found</html>", "text/html"}, Image(3, 3)});
  Run("Icon('icons', 'broken.png')");
  EXPECT_EQ(Answer(1), "nil true 2");
  EXPECT_FALSE(Cached("icons/broken.png"));
  EXPECT_TRUE(log_->Contains("broken.png"));  // the decode failure names the file
  Run("Icon('icons', 'broken.png')");           // asks the server again, which now has the image
  EXPECT_EQ(Answer(2), "3 true 2");
  EXPECT_EQ(server.Hits("/broken.png"), 2);
}

// A file that exists but cannot be decoded counts as a miss, so the answer carries true as for a
// first download.
TEST_F(ImageCacheTest, ACachedFileThatIsNoImageIsFetchedAnew) {
  std::filesystem::create_directories(PathHelper::DataPath() + "/icons");
  std::ofstream(PathHelper::DataPath() + "/icons/old.png") << "garbage";
  server.Route("/old.png", Image(5, 1));
  Run("Icon('icons', 'old.png')");
  EXPECT_EQ(Answer(1), "5 true 2");
  EXPECT_EQ(server.Hits("/old.png"), 1);
}

// The folder part of the name has to be kept in the cache path. With the file name alone, the
// second image would replace the first.
TEST_F(ImageCacheTest, TheSameFileNameInTwoFoldersKeepsTwoCacheFiles) {
  server.Route("/hero/face.png", Image(2, 2));
  server.Route("/boss/face.png", Image(6, 6));
  Run("Icon('icons', 'hero/face.png')");
  EXPECT_EQ(Answer(1), "2 true 2");
  Run("Icon('icons', 'boss/face.png')");
  EXPECT_EQ(Answer(2), "6 true 2");
  EXPECT_TRUE(Cached("icons/hero/face.png"));
  EXPECT_TRUE(Cached("icons/boss/face.png"));
  // Both calls run in one script and are answered in call order. The total of two hits shows that
  // neither went back to the server.
  Run("Icon('icons', 'hero/face.png') Icon('icons', 'boss/face.png')");
  EXPECT_EQ(Answer(3), "2 false 2");
  EXPECT_EQ(Answer(4), "6 false 2");
  EXPECT_EQ(server.Hits("/hero/face.png") + server.Hits("/boss/face.png"), 2);
}

// The digest covers the full address with its query, so v=1 and v=2 get separate files although
// the server answers both by one route. The extension comes from the path without the query:
// ".jpg", not ".jpg?v=1".
TEST_F(ImageCacheTest, NoticeImagesAreCachedUnderTheDigestOfTheirAddress) {
  server.Route("/notice.jpg", Image(7, 3));
  const std::string a = server.Url("/notice.jpg?v=1"), b = server.Url("/notice.jpg?v=2");
  Run("Notice('" + a + "', 'notice')");
  EXPECT_EQ(Answer(1), "7 true 2");
  Run("Notice('" + b + "', 'notice')");
  EXPECT_EQ(Answer(2), "7 true 2");
  EXPECT_TRUE(Cached("notice/" + EncryptUtil::CalculateMD5OfText(a) + ".jpg"));
  EXPECT_TRUE(Cached("notice/" + EncryptUtil::CalculateMD5OfText(b) + ".jpg"));
  EXPECT_EQ(EncryptUtil::CalculateMD5OfText(a).size(), 32u);
  Run("Notice('" + a + "', 'notice')");
  EXPECT_EQ(Answer(3), "7 - 1");  // from the cache: the sprite alone
  EXPECT_EQ(server.Hits("/notice.jpg"), 2);
}

// A failed request answers with nil alone, unlike a reply that arrives but cannot be decoded,
// which adds true as a second argument.
TEST_F(ImageCacheTest, AFailedDownloadAnswersNilOnceAndLogsTheError) {
  server.Route("/missing.png", HttpServer::Reply{404, "gone"});
  Run("Icon('icons', 'missing.png')");
  EXPECT_EQ(Answer(1), "nil - 1");
  EXPECT_EQ(server.Hits("/missing.png"), 1);  // a single attempt
  EXPECT_FALSE(Cached("icons/missing.png"));
  EXPECT_TRUE(log_->Contains("stateCode:404"));
  // Answer() has already let all work finish, so a second callback would be counted here.
  EXPECT_EQ(state.GetTable("answers").Length(), 1u);
  EXPECT_EQ(state.RefCount(), 0);
}

// Folder and name are both checked, for icons and for notices. Each refused call still answers
// once, so a script waiting for its callback is not left hanging.
TEST_F(ImageCacheTest, NamesThatWouldLeaveTheCacheFolderAreRefused) {
  for (const char* call : {"Icon('icons', '../escape.png')", "Icon('../up', 'x.png')", "Icon('icons', '/etc/x.png')",
                           "Notice(URL .. 'n.jpg', '../../n')"})
    Run(call);
  for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(Answer(i), "nil - 1") << i;
  // The refusal comes before any download, so the server must not have seen a single request.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(state.RefCount(), 0);
}

}  // namespace
