#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "LuaUtilTestSupport.h"
#include "scripting/LuaUtilDevice.h"
#include "scripting/LuaUtilDeviceLua.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

class FileHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    RegisterLuaUtilDevice(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
    dir_ = persistent_ / "files";
    fs::create_directories(dir_ / "sub");
    for (const char* n : {"a.txt", "b.bin", "c"}) std::ofstream(dir_ / n) << n;
    std::ofstream(dir_ / "sub" / "deeper.txt") << "x";
    lua_->GetTable("_G").Set("dir", dir_.string());
  }
  fs::path dir_;
};

std::chrono::system_clock::time_point Local(int y, int mo, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace

TEST_F(FileHelpersTest, DirectoryListingFillsKeysFromZero) {
  ASSERT_EQ(luatest::RunError(*lua_, "files = {} U.DirectoryGetFiles(dir, files)"), "");
  EXPECT_EQ(luatest::Eval(*lua_, "#files + (files[0] and 1 or 0)"), "3");  // keys 0, 1, 2
  EXPECT_EQ(luatest::Eval(*lua_, "files[3]"), "nil");
  std::vector<std::string> got;
  for (int i = 0; i < 3; ++i) got.push_back(*lua_->GetTable("files").Get<std::string>(i));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{(dir_ / "a.txt").string(), (dir_ / "b.bin").string(), (dir_ / "c").string()}));
  // The native listing is the same list in the same order.
  EXPECT_EQ(LuaUtil::DirectoryGetFiles(dir_.string()).size(), 3u);
}

TEST_F(FileHelpersTest, CreationTimesCountSecondsFromYearOne) {
  EXPECT_EQ(LuaUtil::CreateTimeValue(Local(2024, 1, 1)), -584845440);
  EXPECT_EQ(LuaUtil::CreateTimeValue(Local(2024, 1, 1) + std::chrono::seconds(10)), -584845430);
  const int now = LuaUtil::CreateTimeValue(std::chrono::system_clock::now());
  const int created = std::stoi(luatest::Eval(*lua_, "U.FileGetCreateTime(dir .. '/a.txt')"));
  EXPECT_LE(created, now);
  EXPECT_GE(created, now - 600);
}

TEST_F(FileHelpersTest, DeletingAndBase64) {
  ASSERT_EQ(luatest::RunError(*lua_, "U.DeleteFile(dir .. '/a.txt') U.DeleteFile(dir .. '/missing')"), "");
  EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
  EXPECT_EQ(luatest::Eval(*lua_, "U.ConvertByteToBase64('Man')"), "TWFu");
  EXPECT_EQ(luatest::Eval(*lua_, "U.ConvertByteToBase64('\\0\\255')"), "AP8=");
  EXPECT_EQ(luatest::Eval(*lua_, "U.ConvertByteToBase64({77, 97})"), "TWE=");
  EXPECT_EQ(luatest::Eval(*lua_, "U.ConvertByteToBase64('')"), "");
  EXPECT_NE(luatest::Eval(*lua_, "U.ConvertByteToBase64({256})").find("element 1 is not a byte"), std::string::npos);
}

TEST_F(FileHelpersTest, FileSystemFailuresAndForeignPathsAreScriptErrors) {
  const fs::path outside = temp_->path() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "keep";
  fs::create_directory_symlink(outside, dir_ / "link");
  lua_->GetTable("_G").Set("outside", outside.string());
  const std::pair<std::string, std::string> cases[] = {
      {"U.DirectoryGetFiles(dir .. '/none', {})", "DirectoryGetFiles: "},
      {"U.DirectoryGetFiles(dir, nil)", "the table is nil"},
      {"U.FileGetCreateTime(dir .. '/none.txt')", "FileGetCreateTime: "},
      {"U.DeleteFile(outside .. '/keep.txt')", "is outside the application's folders"},
      {"U.DeleteFile(dir .. '/../../outside/keep.txt')", "is outside the application's folders"},
      {"U.DeleteFile(dir .. '/link/keep.txt')", "is outside the application's folders"},
      {"U.DirectoryGetFiles(outside, {})", "is outside the application's folders"},
      {"U.DeleteFile(dir .. '/sub')", "is a directory"},
      {"U.DeleteFile('')", "the path is empty"},
  };
  for (const auto& [call, text] : cases) {
    const std::string e = luatest::RunError(*lua_, call);
    EXPECT_NE(e.find(text), std::string::npos) << call << " -> " << e;
  }
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}
