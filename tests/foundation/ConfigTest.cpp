#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Player.h"
#include "foundation/Config.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

class ConfigTest : public testsupport::EngineTest {
 protected:
  void WriteConfig(const std::string& text, const char* file = "config.json") {
    fs::create_directories(package_ / "Resources");
    std::ofstream(package_ / "Resources" / file, std::ios::binary) << text;
  }
};

TEST_F(ConfigTest, ReadsEveryKey) {
  WriteConfig(R"({"SDKType":"channel","HotUpdateURL":"http://127.0.0.1:1/v","ChannelId":"c7","GroupId":"g2",
                  "HotUpdate":true,"RecodePointURL":"http://127.0.0.1:1/rp","Area":"cn","NewPackage":true})");
  const Config& c = Config::Instance();
  ASSERT_NE(c.data(), nullptr);
  EXPECT_EQ(c.SDKType(), "channel");
  EXPECT_EQ(c.HotUpdateURL(), "http://127.0.0.1:1/v");
  EXPECT_EQ(c.ChannelId(), "c7");
  EXPECT_EQ(c.GroupId(), "g2");
  EXPECT_TRUE(c.HotUpdate());
  EXPECT_EQ(c.RecodePointURL(), "http://127.0.0.1:1/rp");
  EXPECT_EQ(c.Area(), "cn");
  EXPECT_TRUE(c.NewPackage());
  EXPECT_EQ(log_->Count(engine::LogType::Warning) + log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(ConfigTest, MissingKeysAndWrongTypesGiveDefaultsWithOneLinePerKey) {
  WriteConfig(R"({"SDKType":5,"HotUpdate":"yes","Area":"tw"})");
  const Config& c = Config::Instance();
  EXPECT_EQ(c.SDKType(), "");
  EXPECT_EQ(c.SDKType(), "");
  EXPECT_FALSE(c.HotUpdate());
  EXPECT_EQ(c.GroupId(), "");
  EXPECT_FALSE(c.NewPackage());
  EXPECT_EQ(c.Area(), "tw");
  EXPECT_EQ(c.GetString("GroupId", "dflt"), "dflt");
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "\"SDKType\" is not a text"), 1) << log_->Dump();
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "\"HotUpdate\" is not true or false"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "\"GroupId\" is missing"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "\"NewPackage\" is missing"), 1);
}

TEST_F(ConfigTest, BadTextsLeaveNoDocument) {
  struct Case {
    const char* text;
    const char* detail;
  } cases[] = {
      {"{\"SDKType\": ", "not a JSON text"},
      {"", "not a JSON text"},
      {"[1,2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
  };
  for (const auto& c : cases) {
    Config::Destroy();
    log_->Clear();
    WriteConfig(c.text);
    engine::Player::Reset();  // drop the cached resource so the new file is read
    const Config& cfg = Config::Instance();
    EXPECT_EQ(cfg.data(), nullptr) << c.text;
    EXPECT_EQ(cfg.SDKType(), "");
    EXPECT_FALSE(cfg.HotUpdate());
    EXPECT_EQ(log_->Count(engine::LogType::Error, "not parse config"), 1) << c.text << "\n" << log_->Dump();
    EXPECT_EQ(log_->Count(engine::LogType::Warning, c.detail), 1) << c.text;
  }
}

TEST_F(ConfigTest, MissingResourceIsReportedAndInstanceStays) {
  const Config& c = Config::Instance();
  EXPECT_EQ(c.data(), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "not find config.json"), 1);
  EXPECT_EQ(&Config::Instance(), &c);  // loaded once
  EXPECT_EQ(log_->Count(engine::LogType::Error, "not find config.json"), 1);
  EXPECT_EQ(c.Area(), "");
}

TEST_F(ConfigTest, DestroyReloads) {
  WriteConfig(R"({"Area":"cn"})");
  EXPECT_EQ(Config::Instance().Area(), "cn");
  Config::Destroy();
  engine::Player::Reset();
  WriteConfig(R"({"Area":"kr"})");
  EXPECT_EQ(Config::Instance().Area(), "kr");
}

TEST_F(ConfigTest, TextFileFormsAreAccepted) {
  WriteConfig(R"({"Area":"jp"})", "config.txt");
  EXPECT_EQ(Config::Instance().Area(), "jp");
}

}  // namespace
