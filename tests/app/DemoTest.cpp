// The client's main road on its built-in demo, headless: the launcher steps in order, game start,
// the main script's frames, a content load from a script, the demo screen and a clean quit; and, with a
// configuration naming a version server, a hot update (download, install, reboot) before the game
// starts on the updated content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ClientHost.h"
#include "engine/core/Dispatcher.h"
#include "engine/render/ImageCodec.h"
#include "support/EngineFixture.h"
#include "support/ScreenPixels.h"
#include "support/HttpServer.h"
#include "tools/pack/Packer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDemoPackage = fs::path(VALCOR_BINARY_DIR) / "demo" / "package";
const fs::path kDemoSource = fs::path(VALCOR_SOURCE_DIR) / "demo";

const std::vector<std::string> kSteps = {"初始化游戏环境", "打开UI",  "Vorkelgame.Core.Launch.Runtime.DeleteObsoleteAsset",
                                         "检查网络环境",   "初始化SDK", "下载资源",
                                         "预热着色器",     "启动游戏"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DemoTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    engine::Dispatcher::Main().BindToCurrentThread();  // RunClient shuts its dispatcher down
    EngineTest::TearDown();
  }
  valcor::app::HostOptions Options() const {
    valcor::app::HostOptions opt;
    opt.package = kDemoPackage.string();
    opt.data = (temp_->path() / "data").string();
    opt.realtime = false;
    opt.linger = 10;  // the demo script quits after 4 seconds; this only caps the run
    return opt;
  }
  // The captured lines that contain `needle`, in order.
  std::vector<std::string> LinesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& l : log_->Lines())
      if (l.text.find(needle) != std::string::npos) out.push_back(l.text);
    return out;
  }
  // Index of the first line at or after `from` containing `needle`; -1 when none.
  int Find(const std::string& needle, int from = 0) const {
    auto lines = log_->Lines();
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
      if (lines[i].text.find(needle) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Checks that one launcher run started every step in order from line `from`; returns the line
  // after the last step's start.
  int ExpectStepsInOrder(int from) const {
    int at = from;
    for (const auto& step : kSteps) {
      const int next = Find("------------开始启动步骤 : " + step + ",", at);
      EXPECT_GE(next, 0) << "step " << step << " did not start after line " << at;
      if (next < 0) return at;
      at = next + 1;
    }
    return at;
  }
};

TEST_F(DemoTest, RunsTheLauncherIntoTheMainScriptAndQuitsCleanly) {
  ASSERT_TRUE(fs::is_regular_file(kDemoPackage / "VersionInfos.vis")) << "the demo package is not built";
  EXPECT_EQ(valcor::app::RunClient(Options()), 0);

  const int afterSteps = ExpectStepsInOrder(0);
  EXPECT_GE(Find("------------启动步骤 : 启动游戏 完成", afterSteps), 0);
  EXPECT_GE(Find("valcor: no version server configured"), 0);
  // The main script ran at game start and loaded content through a named loader.
  EXPECT_GT(Find("[demo] ValcorStart.lua runs"), Find("Game start"));
  EXPECT_GE(Find("[demo] loaded at once: Fleet"), 0);
  EXPECT_GE(Find("[demo] content loaded from a bundle: ship as Ship(Clone) at (0.0, 0.0, 10.0)"), 0)
      << log_->Dump();
  // Its Update calls came every frame: one report a second, the ship moving 0.1 a frame.
  const auto reports = LinesWith("[demo] Update frame ");
  ASSERT_EQ(reports.size(), 3u) << log_->Dump();
  EXPECT_NE(reports[0].find("Update frame 30, ship x = 3.0"), std::string::npos) << reports[0];
  EXPECT_NE(reports[2].find("Update frame 90, ship x = 9.0"), std::string::npos) << reports[2];
  // It quit the client itself, which then shut down cleanly and told the script.
  const int quit = Find("[demo] 4 seconds of game time: Application.Quit");
  ASSERT_GE(quit, 0);
  EXPECT_GT(Find("[demo] Destroy: 119 Update calls"), quit);
  EXPECT_GE(Find("valcor: clean shutdown"), 0);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
  EXPECT_EQ(log_->Count(engine::LogType::Exception), 0) << log_->Dump();
}

TEST_F(DemoTest, AVersionServerInTheConfigurationHotUpdatesFirst) {
  ASSERT_TRUE(fs::is_regular_file(kDemoPackage / "VersionInfos.vis")) << "the demo package is not built";
  // Version 1.0.1 of the demo content: the main script says so.
  const fs::path content = temp_->path() / "content";
  fs::copy(kDemoSource / "content", content, fs::copy_options::recursive);
  {
    std::ofstream main(content / "Lua64" / "ValcorStart.lua.bytes", std::ios::app);
    main << "\nDemoGame.log('running the updated content 1.0.1')\n";
  }
  valcorpack::PackOptions pack;
  std::string error;
  ASSERT_TRUE(valcorpack::LoadPackConfig(kDemoSource / "pack.json", pack, error)) << error;
  pack.contentDir = content;
  pack.outputDir = temp_->path() / "server" / "android" / "1.0.1";
  pack.version = "1.0.1";
  ASSERT_TRUE(valcorpack::Pack(pack).ok);

  testsupport::HttpServer cdn, version;
  const fs::path root = temp_->path() / "server";
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    testsupport::HttpServer::Reply file{200, ReadFile(e.path()), "application/octet-stream"};
    cdn.Route("/" + fs::relative(e.path(), root).generic_string(), file);
  }
  nlohmann::json answer = {{"op", 0}, {"err", ""}, {"version", "1.0.1"}, {"cdnlist", {cdn.Url("/")}}};
  version.Route("/version", testsupport::HttpServer::Reply{200, answer.dump(), "application/json"});
  nlohmann::json config = {{"SDKType", "normal"}, {"HotUpdateURL", version.Url("/version")},
                           {"RecodePointURL", ""},  {"HotUpdate", true},
                           {"GroupId", "demo"},     {"ChannelId", "demo"}};
  const fs::path configFile = temp_->path() / "config.json";
  std::ofstream(configFile) << config.dump();

  valcor::app::HostOptions opt = Options();
  opt.config = configFile.string();
  EXPECT_EQ(valcor::app::RunClient(opt), 0) << log_->Dump();

  // The first run asked the version server, took the update (the desktop player accepted it),
  // installed it and rebooted; the second run started every step again and the game started on
  // the updated content.
  int at = 0;
  for (size_t i = 0; i < 6; ++i) {  // the first run up to the content download
    at = Find("------------开始启动步骤 : " + kSteps[i] + ",", at);
    ASSERT_GE(at, 0) << kSteps[i] << "\n" << log_->Dump();
  }
  EXPECT_GT(Find("valcor: dialog", at), at) << log_->Dump();
  const int reboot = Find("------------启动器开始重置", at);
  ASSERT_GE(reboot, 0) << log_->Dump();
  ExpectStepsInOrder(reboot);
  EXPECT_GT(Find("[demo] running the updated content 1.0.1"), reboot) << log_->Dump();
  EXPECT_EQ(Find("------------开始启动步骤 : 启动游戏,"), Find("------------开始启动步骤 : 启动游戏,", reboot));
  EXPECT_EQ(LinesWith("[demo] ValcorStart.lua runs").size(), 1u);
  EXPECT_GE(version.Hits("/version"), 2);
  const std::string installed = ReadFile(temp_->path() / "data" / "persistent" / "VersionInfos.vis");
  EXPECT_NE(installed.find("\"m_Version\":\"1.0.1\""), std::string::npos);
  EXPECT_GE(Find("valcor: clean shutdown"), 0);
  cdn.Stop();
  version.Stop();
}

TEST_F(DemoTest, AChannelBuildPassesTheSdkStepWithTheDesktopAccountSdk) {
  ASSERT_TRUE(fs::is_regular_file(kDemoPackage / "VersionInfos.vis")) << "the demo package is not built";
  nlohmann::json config = {{"SDKType", "channel"}, {"HotUpdateURL", ""}, {"RecodePointURL", ""},
                           {"HotUpdate", false},   {"GroupId", "demo"}, {"ChannelId", "demo-channel"}};
  const fs::path configFile = temp_->path() / "channel.json";
  std::ofstream(configFile) << config.dump();
  valcor::app::HostOptions opt = Options();
  opt.config = configFile.string();
  EXPECT_EQ(valcor::app::RunClient(opt), 0) << log_->Dump();

  const int afterSteps = ExpectStepsInOrder(0);
  const int init = Find("SDKInit:");
  ASSERT_GE(init, 0) << log_->Dump();
  EXPECT_NE(log_->Lines()[init].text.find("\"snid\":\"demo-channel\""), std::string::npos);
  EXPECT_GT(Find("Game_SDKLaunch_over", init), init) << log_->Dump();
  EXPECT_GE(Find("------------启动步骤 : 启动游戏 完成", afterSteps), 0) << log_->Dump();
  EXPECT_GT(Find("[demo] ValcorStart.lua runs"), Find("Game_SDKLaunch_over"));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
  EXPECT_GE(Find("valcor: clean shutdown"), 0);
}

TEST_F(DemoTest, AnUnreadableConfigurationFileStopsTheClient) {
  valcor::app::HostOptions opt = Options();
  opt.config = (temp_->path() / "missing.json").string();
  EXPECT_EQ(valcor::app::RunClient(opt), 1);
}

}  // namespace

using testsupport::CountNear;

// The shipped valcor on its built-in demo, as scripts/demo runs it: the demo screen's subsystems
// each report a line, and the screenshot shows the rich text, the list's cells, the tweened badge and
// the model on the last frame of its clip.
TEST_F(DemoTest, TheExecutableShowsTheDemoScreenInItsScreenshot) {
  const fs::path png = temp_->path() / "demo.png";
  const fs::path out = temp_->path() / "valcor.log";
  const std::string cmd = "'" + (fs::path(VALCOR_BINARY_DIR) / "app" / "valcor").string() + "' --data '" +
                          (temp_->path() / "data").string() + "' --screenshot '" + png.string() + "' > '" +
                          out.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(out);
  const std::string log = ReadFile(out);
  for (const char* line : {
           "[demo] rich text with a link: \"Welcome, <url=commander>commander</url>! <color=#FFD700>Gold 120</color>\"",
           "[demo] recycled list filled by the script: 5 cells, the last \"Squad 5\"",
           "[demo] model demo-knight on the baked-mesh back end: attack has 3 frames",
           "[demo] animation attack ended on frame 2",
           "[demo] tween done: the badge scaled to (1.0, 1.0)",
           "[demo] quality preset Recommend -> High, shadow level 2",
           "[demo] A* path on a 5 x 5 grid around a wall: 10 steps (0,0) (1,1) (2,1) (3,1) (4,1) (4,2) (4,3) (3,4) "
           "(2,4) (1,4) (0,4)",
           "valcor: screenshot ",
           "valcor: clean shutdown",
       })
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;

  engine::image::Decoded img;
  ASSERT_TRUE(engine::image::Decode(ReadFile(png), img));
  ASSERT_EQ(img.width, 1920);
  ASSERT_EQ(img.height, 1080);
  // The rich-text line on its banner: white text, the gold part, the banner between the glyphs.
  EXPECT_GT(CountNear(img, 110, 900, 740, 980, engine::Color32(255, 255, 255, 255)), 800);
  EXPECT_GT(CountNear(img, 750, 900, 1000, 980, engine::Color32(255, 215, 0, 255)), 300);
  EXPECT_GT(CountNear(img, 90, 885, 1070, 995, engine::Color32(31, 41, 92, 255)), 60000);
  // The list's five cells, each in the colour the script gave it (beside their labels).
  const engine::Color32 cells[] = {{217, 51, 51, 255}, {51, 179, 77, 255}, {51, 102, 230, 255},
                                   {230, 204, 51, 255}, {153, 77, 204, 255}};
  for (int i = 0; i < 5; ++i) {
    const int y = 730 - i * 120;
    EXPECT_EQ(CountNear(img, 380, y - 30, 460, y + 30, cells[i]), 80 * 60) << "cell " << i + 1;
  }
  // The tween scaled the badge up to its full size.
  EXPECT_EQ(CountNear(img, 1670, 870, 1810, 1010, engine::Color32(26, 204, 77, 255)), 140 * 140);
  // The model, drawn by its camera from the clip's last baked mesh (leaning right): its middle, and
  // its upper right corner that only the last frame covers.
  const engine::Color32 orange(255, 128, 0, 255);
  EXPECT_EQ(CountNear(img, 980, 460, 1040, 520, orange), 60 * 60);
  EXPECT_GT(CountNear(img, 1070, 600, 1110, 640, orange), 1000);
}
