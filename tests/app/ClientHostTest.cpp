#include <gtest/gtest.h>

#include "app/ClientHost.h"
#include "engine/core/Dispatcher.h"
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
  engine::Dispatcher::Main().BindToCurrentThread();
}

TEST_F(ClientHostTest, MissingPackageFails) {
  valcor::app::HostOptions opt;
  opt.package = (temp_->path() / "nope").string();
  opt.data = (temp_->path() / "data").string();
  opt.realtime = false;
  EXPECT_EQ(valcor::app::RunClient(opt), 1);
}
