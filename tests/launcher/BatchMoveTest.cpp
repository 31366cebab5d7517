// Batch moves of downloaded files: polled every 0.1 s of game time on the delayed-call runner.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/storage/Application.h"
#include "launcher/LuaGameFile.h"
#include "launcher/LuaGameFileLua.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails without a separate existence check.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The parent folders come first because ofstream creates none. An existing file is replaced, which
// is how tests plant an "installed" version.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The tests see a batch through the Lua function record, which appends one string per callback to
// the global table calls: done flag, value and frame, as in "false:0@0". Files and that list
// together show what moved and when.
class BatchMoveTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterLuaGameFile(state);
    ASSERT_TRUE(state.DoString(R"(
      calls = {}
      function record(done, value) calls[#calls + 1] = tostring(done) .. ":" .. tostring(value) .. "@" .. FRAME end
    )"));
    // record joins FRAME into its string, and joining nil raises a Lua error, so the global must
    // exist before the first batch starts.
    SetFrame();
  }
  void TearDown() override {
    // The state is a member and would otherwise outlive this function. Closing it here lets go of
    // its references before the engine fixture is taken down.
    state.Close();
    EngineTest::TearDown();
  }
  void SetFrame() { state.GetTable("_G").Set("FRAME", engine::Time::frameCount()); }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    lua::LuaTable t = state.GetTable("calls");
    // Lua arrays start at 1, hence the loop from 1 up to and including the length.
    for (size_t i = 1; i <= t.Length(); ++i) out.push_back(t.Get<std::string>(static_cast<int>(i)).value_or("?"));
    return out;
  }
  // Frames of 0.05 s until the final callback (10 s of real time at most).
  bool RunToEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The final callback is recognised by its done flag, a string beginning with "true:". An
    // earlier run's entry would match as well, so calls must be emptied before a second batch in
    // the same test.
    while (Calls().empty() || Calls().back().rfind("true:", 0) != 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The tick raises the frame count before the callbacks run, so FRAME is set one ahead;
      // otherwise each entry would carry the number of the frame before.
      state.GetTable("_G").Set("FRAME", engine::Time::frameCount() + 1);
      Tick(1, 0.05f);
      // Ticks advance game time without waiting, so the sleep gives real time to any work that
      // runs beside this thread.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // "src{n}" files under the download folder and their destinations below the bundle folder.
  void MakeBatch(int n, const std::vector<int>& missing = {}) {
    // The batch reaches Lua as two global arrays matched by index. For n = 2 the script reads src
    // = {'.../q/1','.../q/2',} and dst likewise; Lua allows the trailing comma.
    std::string src = "src = {", dst = "dst = {";
    for (int i = 1; i <= n; ++i) {
      const fs::path s = persistent_ / "HttpDownTmp" / "q" / std::to_string(i);
      // An index listed as missing still gets its path in src, but no file is written for it.
      if (std::find(missing.begin(), missing.end(), i) == missing.end()) Write(s, "new" + std::to_string(i));
      src += "'" + s.string() + "',";
      dst += "'" + (persistent_ / "AssetBundles" / "ui" / ("f" + std::to_string(i) + ".ab")).string() + "',";
    }
    ASSERT_TRUE(state.DoString(src + "} " + dst + "}"));
  }
  fs::path Dst(int i) const { return persistent_ / "AssetBundles" / "ui" / ("f" + std::to_string(i) + ".ab"); }
  fs::path Src(int i) const { return persistent_ / "HttpDownTmp" / "q" / std::to_string(i); }

  lua::LuaState state;
};

TEST_F(BatchMoveTest, EmptyTablesAnswerAtOnce) {
  ASSERT_TRUE(state.DoString("LuaGameFile.FileBatchMove({}, {}, record)"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"true:true@0"});
  // Five frames make 0.25 s, longer than two poll intervals, so a poll left running would add an
  // entry.
  Tick(5, 0.05f);
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(BatchMoveTest, MovesReplaceInstalledFilesAndPollEveryTenthOfASecond) {
  MakeBatch(4);
  Write(Dst(2), "installed");
  // Taken before the call, so that the same count at the end proves the batch gave back its
  // reference to record.
  const long refs = state.RefCount();
  ASSERT_TRUE(state.DoString("LuaGameFile.FileBatchMove(src, dst, record)"));
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls()[0], "false:0@0");  // the first poll runs inside the call
  ASSERT_TRUE(RunToEnd());
  const auto calls = Calls();
  EXPECT_EQ(calls.back().substr(0, 10), "true:true@");
  // Polls are 0.1 s of game time apart: two frames of 0.05 s.
  for (size_t i = 1; i < calls.size(); ++i) {
    const int before = std::stoi(calls[i - 1].substr(calls[i - 1].find('@') + 1));
    const int now = std::stoi(calls[i].substr(calls[i].find('@') + 1));
    // 0.1 s divided by 0.05 s is two frames: an entry ending in "@0" is followed by one ending in
    // "@2".
    EXPECT_EQ(now - before, 2) << calls[i];
  }
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Read(Dst(i)), "new" + std::to_string(i));
    EXPECT_FALSE(fs::exists(Src(i)));
  }
  Tick(10, 0.05f);
  EXPECT_EQ(Calls().size(), calls.size());
  EXPECT_EQ(state.RefCount(), refs);  // the callback went with the batch
}

TEST_F(BatchMoveTest, AMissingSourceStopsTheBatchAndKeepsTheInstalledFile) {
  MakeBatch(5, {3});
  Write(Dst(3), "installed");
  ASSERT_TRUE(state.DoString("LuaGameFile.FileBatchMove(src, dst, record)"));
  ASSERT_TRUE(RunToEnd());
  const auto calls = Calls();
  EXPECT_EQ(calls.back().substr(0, 11), "true:false@");
  // Every entry before the last must still say not done. Writing i + 1 < size() avoids subtracting
  // from an unsigned size.
  for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].substr(0, 6), "false:");
  // Files are moved in list order and nothing is rolled back: 1 and 2 stay at their destinations,
  // 3 fails, and 4 and 5 are never reached.
  EXPECT_EQ(Read(Dst(1)), "new1");
  EXPECT_EQ(Read(Dst(2)), "new2");
  EXPECT_EQ(Read(Dst(3)), "installed");  // never deleted for a file that is not there
  EXPECT_FALSE(fs::exists(Dst(4)));
  EXPECT_TRUE(fs::exists(Src(4)));
  EXPECT_TRUE(fs::exists(Src(5)));
}

TEST_F(BatchMoveTest, RefusedBatches) {
  // A destination missing: nothing moves.
  MakeBatch(2);
  // With its second entry gone, dst is shorter than src. The refusal comes inside the call, at
  // frame 0, before the first file is touched.
  ASSERT_TRUE(state.DoString("dst[2] = nil LuaGameFile.FileBatchMove(src, dst, record)"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"true:false@0"});
  EXPECT_TRUE(fs::exists(Src(1)));
  EXPECT_FALSE(fs::exists(Dst(1)));

  // Paths outside the data folders.
  const fs::path outside = temp_->path() / "outside.txt";
  Write(outside, "x");
  // calls is emptied first, since the "true:" entry of the batch above would make RunToEnd return
  // at once.
  ASSERT_TRUE(state.DoString("calls = {} LuaGameFile.FileBatchMove({ '" + outside.string() + "' }, { '" +
                             Dst(1).string() + "' }, record)"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Calls().back().substr(0, 11), "true:false@");
  EXPECT_TRUE(fs::exists(outside));
  // This destination begins with the persistent folder's path but leaves it through "..", so
  // comparing the raw text of the paths is not enough to refuse it.
  ASSERT_TRUE(state.DoString("calls = {} LuaGameFile.FileBatchMove({ '" + Src(1).string() + "' }, { '" +
                             (persistent_ / ".." / "escaped.ab").string() + "' }, record)"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Calls().back().substr(0, 11), "true:false@");
  EXPECT_TRUE(fs::exists(Src(1)));
  EXPECT_FALSE(fs::exists(temp_->path() / "escaped.ab"));
}

TEST_F(BatchMoveTest, MovesAcrossFileSystems) {
  struct stat a {}, b {};
  // A rename works within one file system, so the case needs two different device numbers. Without
  // them the test is skipped, since it would prove nothing about copying.
  if (::stat("/dev/shm", &b) != 0 || ::stat(persistent_.c_str(), &a) != 0 || a.st_dev == b.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  testsupport::TempDir dummy;  // unique name
  const fs::path cache = fs::path("/dev/shm") / dummy.path().filename();
  fs::create_directories(cache);
  engine::Application::Settings s = engine::Application::Current();
  // The folder on the second file system becomes the temporary cache path, so the source lies
  // inside one of the application's own folders. The other settings are kept from the current
  // ones.
  s.temporaryCachePath = cache.string();
  engine::Application::Configure(s);
  Write(cache / "down" / "1", std::string(200000, 'z'));
  Write(Dst(1), "installed");
  LuaGameFile::MoveFile(MoveFileInfo{(cache / "down" / "1").string(), Dst(1).string()});
  EXPECT_EQ(Read(Dst(1)), std::string(200000, 'z'));
  EXPECT_FALSE(fs::exists(cache / "down" / "1"));
  // Counts everything beside the destination: a single entry means the copy left no intermediate
  // file behind.
  size_t leftovers = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(Dst(1).parent_path())) ++leftovers;
  EXPECT_EQ(leftovers, 1u);
  // This folder lies outside the fixture's temporary directory and has to be removed by hand.
  fs::remove_all(cache);
}

}  // namespace
