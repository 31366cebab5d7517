/*
 * Checks the client host in two ways: by calling RunClient inside the test process, and by running
 * the built executable through a shell. The in-process tests judge the return value and the log
 * the fixture captures. The executable's output goes to a file instead, which RunValcor reads back
 * for its caller. The runs keep their data under the fixture's temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ClientHost.h"
#include "engine/core/Dispatcher.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {
using ClientHostTest = testsupport::EngineTest;
}

TEST_F(ClientHostTest, RunsTheLauncherForTheGivenFramesAndExitsCleanly) {
  valcor::app::HostOptions opt;
  opt.package = package_.string();
  opt.data = (temp_->path() / "data").string();
  opt.realtime = false;
  opt.frames = 3;
  EXPECT_EQ(valcor::app::RunClient(opt), 0);
  EXPECT_TRUE(log_->Contains("------------启动器开始启动"));
  EXPECT_TRUE(log_->Contains("valcor: ran 3 frames"));
  // RunClient shuts the main dispatcher down as it ends, so it is bound to this thread again
  // before the fixture tears down.
  engine::Dispatcher::Main().BindToCurrentThread();
}

TEST_F(ClientHostTest, MissingPackageFails) {
  valcor::app::HostOptions opt;
  opt.package = (temp_->path() / "nope").string();
  opt.data = (temp_->path() / "data").string();
  opt.realtime = false;
  EXPECT_EQ(valcor::app::RunClient(opt), 1);
}

namespace {
namespace fs = std::filesystem;

// Runs build/app/valcor with `args`; returns its exit status and fills `out` with what it printed.
int RunValcor(const std::string& args, const fs::path& log, std::string& out) {
  // `args` goes to the shell as it stands, so callers quote their own paths. The order of the
  // redirections matters: stderr joins stdout only once stdout points at the log.
  const std::string cmd = "'" + (fs::path(VALCOR_BINARY_DIR) / "app" / "valcor").string() + "' " + args + " > '" +
                          log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream ss;
  ss << std::ifstream(log).rdbuf();
  out = ss.str();
  // std::system returns a wait status, not the exit code, so the code has to be extracted; -1
  // means there was no normal exit.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// valcor --screenshot writes the screen after the last frame as a PNG of the screen's size; a file
// it cannot write fails the run with exit status 1.
TEST_F(ClientHostTest, TheExecutableWritesItsScreenshotOrFails) {
  const fs::path package = fs::path(VALCOR_BINARY_DIR) / "demo" / "package";
  struct Case {
    fs::path shot;
    int status;
    const char* line;
  } cases[] = {
      {temp_->path() / "shot.png", 0, "valcor: screenshot "},
      {temp_->path() / "no-such-folder" / "shot.png", 1, "valcor: cannot write the screenshot "},
  };
  for (const auto& c : cases) {
    std::string out;
    const std::string args = "--package '" + package.string() + "' --data '" + (temp_->path() / "data").string() +
                             "' --frames 3 --screenshot '" + c.shot.string() + "'";
    EXPECT_EQ(RunValcor(args, temp_->path() / "valcor.log", out), c.status) << out;
    EXPECT_NE(out.find(c.line + c.shot.string()), std::string::npos) << out;
    // The failing case leaves no picture to decode.
    if (c.status != 0) continue;
    std::ifstream in(c.shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::image::Decoded img;
    ASSERT_TRUE(engine::image::Decode(bytes, img));
    // The size comes from this process while the picture comes from the child, so both must use
    // the same screen size.
    EXPECT_EQ(img.width, engine::Screen::width());
    EXPECT_EQ(img.height, engine::Screen::height());
  }
}
