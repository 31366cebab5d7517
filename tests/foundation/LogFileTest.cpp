/*
 * Checks the log files written by DeviceConsole and SocketLog: names, record layout, when text
 * reaches the disk, and what happens on destruction or a failed write. A fixed clock replaces the
 * real one, so names and stamps can be compared exactly. A message goes from engine::Debug to the
 * components and is in the file after the next tick. StartConsole adds just the console, which
 * brings its SocketLog along, and ticks until both have their paths.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "foundation/DeviceConsole.h"
#include "foundation/LogFile.h"
#include "foundation/Logman.h"
#include "foundation/SocketLog.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n of the records untouched. A missing file also reads as an empty
// string, so a test that expects emptiness has to check existence first.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// std::tm counts years from 1900 and months from 0. With tm_isdst at -1, mktime works out daylight
// saving itself, so the hour given is the local hour. Milliseconds are added last because mktime
// yields whole seconds.
LogFiles::TimePoint LocalTime(int y, int mo, int d, int h, int mi, int s, int ms) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(ms);
}

class LogFileTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LogFiles::SetClock([] { return LocalTime(2024, 3, 9, 7, 5, 2, 42); });
  }
  void TearDown() override {
    LogFiles::SetClock(nullptr);
    EngineTest::TearDown();
  }
  std::string DayDir() const { return (persistent_ / "valcorLocalData/EditorLogs/2024-03-09").string(); }

  DeviceConsole* StartConsole(const std::string& name = "console") {
    auto* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<DeviceConsole>();
    Tick(2);
    return c;
  }
};

}  // namespace

TEST_F(LogFileTest, FormatsLocalTimePatterns) {
  const auto t = LocalTime(2024, 3, 9, 7, 5, 2, 42);
  EXPECT_EQ(LogFiles::Format(t, "yyyy-MM-dd HH-mm-ss"), "2024-03-09 07-05-02");
  EXPECT_EQ(LogFiles::Format(t, " yyyy-MM-dd HH:mm:ss:fff "), " 2024-03-09 07:05:02:042 ");
  EXPECT_EQ(LogFiles::kSeparator, "\r\n" + std::string(67, '-') + "\r\n");
}

// The fixed clock gives both consoles the same second, which forces the _2 suffix on the second
// pair of files.
TEST_F(LogFileTest, TwoStartsInOneSecondKeepSeparateFiles) {
  DeviceConsole* a = StartConsole("a");
  DeviceConsole* b = StartConsole("b");
  EXPECT_EQ(a->path, DayDir() + "/2024-03-09 07-05-02.txt");
  EXPECT_EQ(b->path, DayDir() + "/2024-03-09 07-05-02_2.txt");
  auto* sa = a->gameObject()->GetComponent<SocketLog>();
  auto* sb = b->gameObject()->GetComponent<SocketLog>();
  ASSERT_TRUE(sa && sb);
  EXPECT_EQ(sa->path, DayDir() + "/Socket_2024-03-09 07-05-02.txt");
  EXPECT_EQ(sb->path, DayDir() + "/Socket_2024-03-09 07-05-02_2.txt");

  engine::Debug::Log("only once in each");
  Tick();
  EXPECT_NE(ReadAll(a->path).find("only once in each"), std::string::npos);
  EXPECT_NE(ReadAll(b->path).find("only once in each"), std::string::npos);
}

// The number before _log differs by kind: 2 for the warning, 4 for the exception, 0 for the error.
// The separator itself starts with a line break, so the extra one after "failed" leaves a blank
// line.
TEST_F(LogFileTest, RecordsReachTheFileAtTheEndOfTheirFrame) {
  DeviceConsole* c = StartConsole();
  engine::Debug::LogWarning("warned");
  engine::Debug::LogException("boom", "at Lua:1");
  engine::Debug::LogError("failed");
  // Not closed: what a crash after this frame would leave on disk.
  Tick();
  const std::string sep = LogFiles::kSeparator;
  const std::string t = " 2024-03-09 07:05:02:042 ";
  const std::string text = ReadAll(c->path);
  EXPECT_NE(text.find("2_log=" + t + "warned" + sep), std::string::npos) << text;
  EXPECT_NE(text.find("4_log=" + t + "boom\r\nat Lua:1" + sep), std::string::npos);
  EXPECT_NE(text.find("0_log=" + t + "failed\r\n" + sep), std::string::npos);
}

TEST_F(LogFileTest, SocketLogKeepsOnlyTaggedMessagesWithoutTheirTags) {
  DeviceConsole* c = StartConsole();
  auto* s = c->gameObject()->GetComponent<SocketLog>();
  engine::Debug::Log("Socket_Log:send Socket_Log:42");
  engine::Debug::Log("not for the socket file");
  Tick();
  EXPECT_EQ(ReadAll(s->path), "2024-03-09 07:05:02:042 send 42" + LogFiles::kSeparator);
}

TEST_F(LogFileTest, SocketLogSwitchedOffStillCreatesAnEmptyFile) {
  Logman::SocketLogEnable = false;
  auto* go = engine::GameObject::Create("s");
  auto* s = go->AddComponent<SocketLog>();
  Tick();
  engine::Debug::Log("Socket_Log:dropped");
  Tick();
  ASSERT_TRUE(fs::exists(s->path));
  EXPECT_EQ(ReadAll(s->path), "");
}

TEST_F(LogFileTest, DestroyingTheConsoleClosesItsFileAndItsSocketLog) {
  DeviceConsole* c = StartConsole();
  // The path and the object are fetched now because c must not be used once it is destroyed. The
  // SocketLog goes with the console although just the console is passed to Destroy.
  const std::string path = c->path;
  engine::GameObject* go = c->gameObject();
  engine::Ref<SocketLog> socket(go->GetComponent<SocketLog>());
  engine::Object::Destroy(c);
  Tick();
  EXPECT_FALSE(socket.alive());
  engine::Debug::Log("after the console");
  Tick();
  EXPECT_EQ(ReadAll(path).find("after the console"), std::string::npos);
}

// /dev/full opens normally but fails writes for lack of space. Write succeeds because the text is
// still buffered; the error appears at Flush.
TEST_F(LogFileTest, WriterFailsCleanlyOnAFullDevice) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  LogFileWriter w;
  ASSERT_TRUE(w.Open("/dev/full"));
  EXPECT_TRUE(w.Write("abc"));
  EXPECT_FALSE(w.Flush());
  EXPECT_NE(w.lastError().find("/dev/full"), std::string::npos);
  EXPECT_TRUE(w.Flush());  // the failed text was dropped
}
