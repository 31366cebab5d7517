/*
 * Checks a key-value store kept as JSON text files in one folder under the persistent path, first
 * through its C++ functions and then from Lua. Most tests write through the store and then read
 * the raw file, so key order, spacing and quoting count as well as values. The fixture supplies
 * the folder path, raw reading and writing, and a file count that reveals leftovers. A call
 * without a file name works on ValcorGameFile, which the helpers also use by default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scripting/LocalDataUtil.h"
#include "scripting/LocalDataUtilLua.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

class LocalDataTest : public testsupport::EngineTest {
 protected:
  fs::path Folder() const { return persistent_ / "valcorLocalData"; }
  std::string FileText(const std::string& name = "ValcorGameFile") const {
    std::ifstream in(Folder() / (name + ".json"), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void WriteFile(const std::string& name, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(Folder() / (name + ".json"), std::ios::binary) << text;
  }
  // Counts every entry, so a leftover temporary file would show. The iterator throws if the folder
  // does not exist yet.
  size_t FilesInFolder() const {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(Folder())) ++n;
    return n;
  }
};

TEST_F(LocalDataTest, PathsAndFolders) {
  // The comparison is on the exact text, including the double slash before the file name.
  EXPECT_EQ(LocalDataUtil::GetFullFilePath("Settings"), persistent_.string() + "/valcorLocalData//Settings.json");
  EXPECT_TRUE(fs::is_directory(Folder()));
  const std::string dir = LocalDataUtil::GetFullDirectory("EditorLogs/2024-01-02");
  EXPECT_EQ(dir, persistent_.string() + "/valcorLocalData/EditorLogs/2024-01-02");
  EXPECT_TRUE(fs::is_directory(dir));
  // A parent step is refused both at the start of a name and in the middle of a path, by raising
  // rather than by cleaning up the text.
  EXPECT_THROW(LocalDataUtil::GetFullFilePath("../escape"), std::invalid_argument);
  EXPECT_THROW(LocalDataUtil::GetFullDirectory("a/../../b"), std::invalid_argument);
}

TEST_F(LocalDataTest, DefaultsSetGetAndMemberOrder) {
  EXPECT_EQ(LocalDataUtil::GetLocalData("volume", "7"), "7");
  EXPECT_EQ(LocalDataUtil::GetLocalData("volume"), "");
  LocalDataUtil::SetLocalData("volume", "3");
  LocalDataUtil::SetLocalData("name", "蓝");
  // Writing an existing key again changes its value but not its place: volume stays ahead of name
  // in the file. The non-ASCII value is stored as it is, without escapes.
  LocalDataUtil::SetLocalData("volume", "4");
  EXPECT_EQ(LocalDataUtil::GetLocalData("volume", "7"), "4");
  EXPECT_EQ(LocalDataUtil::GetLocalData("Volume", "x"), "x");  // ordinal, case-sensitive
  EXPECT_EQ(FileText(), R"({"volume":"4","name":"蓝"})");
  // Other files are apart.
  LocalDataUtil::SetLocalData("volume", "9", "Other");
  EXPECT_EQ(LocalDataUtil::GetLocalData("volume", "", "Other"), "9");
  EXPECT_EQ(LocalDataUtil::GetLocalData("volume"), "4");
  EXPECT_EQ(FilesInFolder(), 2u);  // no temporary files left behind
}

TEST_F(LocalDataTest, EmptyKeyReplacesTheWholeText) {
  LocalDataUtil::SetLocalData("a", "1");
  // This call stores the text exactly as given, spaces included. The old member "a" is gone
  // afterwards.
  LocalDataUtil::SetLocalData("", R"({"b": 2, "c": true, "d": "x"})");
  EXPECT_EQ(FileText(), R"({"b": 2, "c": true, "d": "x"})");
  EXPECT_EQ(LocalDataUtil::GetLocalData(""), R"({"b": 2, "c": true, "d": "x"})");
  EXPECT_EQ(LocalDataUtil::GetLocalData("a", "none"), "none");
  // A number or boolean member reads as its JSON text and is written back as a string.
  EXPECT_EQ(LocalDataUtil::GetLocalData("b"), "2");
  EXPECT_EQ(LocalDataUtil::GetLocalData("c"), "true");
  // A keyed write parses the text and writes it out anew, so the spaces vanish and the number and
  // the boolean become strings.
  LocalDataUtil::SetLocalData("e", "5");
  EXPECT_EQ(FileText(), R"({"b":"2","c":"true","d":"x","e":"5"})");
}

TEST_F(LocalDataTest, DeletingKeysAndFiles) {
  for (const char* k : {"a", "b", "c", "d"}) LocalDataUtil::SetLocalData(k, k);
  // Keys are separated by "|". Empty pieces and keys that do not exist are skipped, so
  // "||missing|d" removes just d.
  LocalDataUtil::DeleteLocalData("a|b|");
  EXPECT_EQ(FileText(), R"({"c":"c","d":"d"})");
  LocalDataUtil::DeleteLocalData("||missing|d");
  EXPECT_EQ(FileText(), R"({"c":"c"})");
  LocalDataUtil::DeleteLocalData("");
  EXPECT_FALSE(fs::exists(Folder() / "ValcorGameFile.json"));
  EXPECT_EQ(LocalDataUtil::GetLocalData("c", "default"), "default");
  LocalDataUtil::DeleteLocalData("c");  // no file: nothing happens
  EXPECT_FALSE(fs::exists(Folder() / "ValcorGameFile.json"));
}

TEST_F(LocalDataTest, AppendAndClear) {
  // Appending joins raw text and does not treat the file as JSON, so the result need not be an
  // object.
  LocalDataUtil::AppendLocalData("one ", "log");
  LocalDataUtil::AppendLocalData("two", "log");
  EXPECT_EQ(FileText("log"), "one two");
  LocalDataUtil::ClearLocalData("log");
  EXPECT_TRUE(fs::exists(Folder() / "log.json"));
  EXPECT_EQ(FileText("log"), "");
  // An empty file reads as an empty object.
  LocalDataUtil::SetLocalData("k", "v", "log");
  EXPECT_EQ(FileText("log"), R"({"k":"v"})");
}

TEST_F(LocalDataTest, TextThatIsNotAnObjectRaisesAndStaysUnchanged) {
  // An array, a cut-off object and plain words: each makes keyed reads, writes and deletes raise,
  // even a read with a default. The whole text can still be read.
  for (const std::string text : {"[1,2]", "{\"a\": ", "not json"}) {
    SCOPED_TRACE(text);
    WriteFile("ValcorGameFile", text);
    EXPECT_ANY_THROW(LocalDataUtil::SetLocalData("a", "1"));
    EXPECT_ANY_THROW(LocalDataUtil::GetLocalData("a", "d"));
    EXPECT_ANY_THROW(LocalDataUtil::DeleteLocalData("a"));
    EXPECT_EQ(FileText(), text);
    EXPECT_EQ(LocalDataUtil::GetLocalData(""), text);
  }
}

TEST_F(LocalDataTest, WritesReplaceTheFileInsteadOfRewritingIt) {
  LocalDataUtil::SetLocalData("a", "old");
  // A reader that opened the file before a write keeps reading the complete old file: the new
  // text went to another file that was renamed into place.
  std::ifstream before(Folder() / "ValcorGameFile.json", std::ios::binary);
  LocalDataUtil::SetLocalData("a", std::string(100000, 'n'));
  std::ostringstream ss;
  ss << before.rdbuf();
  EXPECT_EQ(ss.str(), R"({"a":"old"})");
  EXPECT_EQ(LocalDataUtil::GetLocalData("a").size(), 100000u);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(LocalDataTest, ScriptsReachThePreloadedClass) {
  lua::LuaState state;
  RegisterLocalDataUtil(state);
  // r3 reads "fr" while r2 reads "zh", so the two files stay apart. A nil key in DeleteLocalData
  // drops the whole file, after which r6 falls back to its default. A nil default is accepted too.
  ASSERT_TRUE(state.DoString(R"(
    local L = require("Vorkelgame.LocalDataUtil")
    r1 = L.GetLocalData("lang", "en")
    L.SetLocalData("lang", "zh")
    L.SetLocalData("lang", "fr", "Extra")
    r2 = L.GetLocalData("lang", "en")
    r3 = L.GetLocalData("lang", nil, "Extra")
    r4 = L.GetLocalData("missing")
    L.DeleteLocalData("lang")
    r5 = L.GetLocalData("lang", "gone")
    L.DeleteLocalData(nil, "Extra")
    r6 = L.GetLocalData("lang", "deleted", "Extra")
  )"));
  auto g = state.GetTable("_G");
  EXPECT_EQ(g.Get<std::string>("r1"), "en");
  EXPECT_EQ(g.Get<std::string>("r2"), "zh");
  EXPECT_EQ(g.Get<std::string>("r3"), "fr");
  EXPECT_EQ(g.Get<std::string>("r4"), "");
  EXPECT_EQ(g.Get<std::string>("r5"), "gone");
  EXPECT_EQ(g.Get<std::string>("r6"), "deleted");
  // An array in the file and a parent step in the file name both reach the script as Lua errors.
  WriteFile("ValcorGameFile", "[]");
  EXPECT_NE(luatest::RunError(state, "require('Vorkelgame.LocalDataUtil').GetLocalData('a')"), "");
  EXPECT_NE(luatest::RunError(state, "require('Vorkelgame.LocalDataUtil').SetLocalData('a', 'b', '../x')"), "");
}

}  // namespace
