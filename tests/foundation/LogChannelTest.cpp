/*
 * Checks how Logman::Init switches log channels and flags, and what the Log helpers produce for
 * lists, bad format strings, the diagnostic file and random colours. Channels and flags are static
 * state that the Log functions consult; the tests read the output back through the fixture's log_.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/Logman.h"
#include "support/EngineFixture.h"

using engine::LogType;

namespace {
using LogChannelTest = testsupport::EngineTest;
}

// Channel names are case-sensitive: "l" silences the info, joined and formatted calls, while "E"
// silences exceptions and leaves Log::e alone.
TEST_F(LogChannelTest, InitSilencesExactlyTheNamedChannels) {
  Logman::Init({"l", "E"});
  Log::i("info-x");
  Log::c("joined-x");
  Log::f("fmt {0}", "x");
  Log::w("warn-x");
  Log::e("err-x");
  Logman::LogException(std::runtime_error("exc-x"));
  EXPECT_EQ(log_->Count("info-x") + log_->Count("joined-x") + log_->Count("fmt x"), 0);
  EXPECT_EQ(log_->Count(LogType::Warning, "warn-x"), 1);
  EXPECT_EQ(log_->Count(LogType::Error, "err-x"), 1);
  EXPECT_EQ(log_->Count("exc-x"), 0);
  EXPECT_FALSE(Logman::LogEnable);
  EXPECT_FALSE(Logman::ExceptionEnable);
}

// The second Init gives the warning channel its target back but leaves WarningEnable false, so the
// plain text arrives and the formatted call stays silent.
TEST_F(LogChannelTest, SecondInitRestoresChannelsButNotFlags) {
  Logman::Init({"w"});
  Logman::Init({});
  Log::w("a {0}", "x");
  Log::w("plain-w");
  EXPECT_EQ(log_->Count("a x"), 0);
  EXPECT_EQ(log_->Count(LogType::Warning, "plain-w"), 1);
  EXPECT_FALSE(Logman::WarningEnable);
  Logman::LogEnable = true;
}

// Init rebuilds the channel, which drops the added lambda, so custom stays at 1. Neither "x" nor
// "L" names a channel, so "two" still gets through.
TEST_F(LogChannelTest, InitDropsScriptTargetsAndUnknownItems) {
  int custom = 0;
  Logman::Log.Add([&](const std::string&) { ++custom; });
  Log::i("one");
  Logman::Init({"x", "L"});
  Log::i("two");
  EXPECT_EQ(custom, 1);
  EXPECT_EQ(log_->Count("two"), 1);
  Logman::Log.Clear();  // a channel set to nothing: direct calls do nothing
  Log::i("three");
  EXPECT_EQ(log_->Count("three"), 0);
}

// Empty entries keep their place in a joined list. A text that can't be formatted is logged as it
// stands: {1} has no match when one argument is given.
TEST_F(LogChannelTest, JoinedListsAndBadFormats) {
  Log::c(LogArgs{"1", "b"});
  Log::c(LogArgs{"1", "", "b"});
  std::vector<std::string> pts = {"p0", "p1"};
  Log::aIndexed(pts);
  Log::a(std::vector<int>{1, 2});
  Log::a(std::vector<std::vector<int>>{{5}, {6, 7}});
  Log::f("missing {1}", "x");
  Log::e("stray } brace", LogArgs{});
  auto lines = log_->Lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "1, b");
  EXPECT_EQ(lines[1].text, "1, , b");
  EXPECT_EQ(lines[2].text, "0 : p0,\n1 : p1,\n");
  EXPECT_EQ(lines[3].text, "1\n2\n");
  EXPECT_EQ(lines[4].text, "0:\n    5\n1:\n    6\n    7\n");
  EXPECT_EQ(lines[5].text, "missing {1}");
  EXPECT_EQ(lines[6].text, "stray } brace");
  EXPECT_EQ(Log::ToStr(std::vector<int>{1, 2}), "1, 2, ");
  EXPECT_EQ(Log::ToStr(std::vector<int>{}), "");
}

TEST_F(LogChannelTest, WriteAppendsToTheDiagnosticFile) {
  Log::write("a");
  Log::write(std::vector<std::string>{"x", "y"});
  std::ifstream in(install_ / "fuck.log");
  std::string s((std::istreambuf_iterator<char>(in)), {});
  // A single string is appended without a line break, a list with one after each entry.
  EXPECT_EQ(s, "ax\ny\n");
}

TEST_F(LogChannelTest, RandomColoursStayInTheirRanges) {
  for (int i = 0; i < 200; ++i) {
    engine::Color c = Log::GetColor();
    EXPECT_GE(c.r, 1 / 255.0f);
    EXPECT_LE(c.r, 254 / 255.0f);
    EXPECT_EQ(c.a, 1.0f);
    engine::Color32 c32 = Log::GetColor32(7);
    EXPECT_TRUE(c32.r >= 1 && c32.r <= 199 && c32.g >= 100 && c32.b >= 200 && c32.b <= 254 && c32.a == 7);
    std::string hex = Log::GetHEXColor();
    ASSERT_EQ(hex.size(), 6u);
    int r = std::stoi(hex.substr(0, 2), nullptr, 16);
    EXPECT_TRUE(r >= 100 && r <= 254);
  }
}
