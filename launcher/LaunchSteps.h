#pragma once
// The eight steps of the launcher, in the order the launcher runs them.
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

#define VALCOR_STEP_TYPE(Name) \
 protected:                    \
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime." #Name; }

class InitEnvironment : public LauncherStep {
  VALCOR_STEP_TYPE(InitEnvironment)
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "初始化游戏环境"; }
};

class OpenUI : public LauncherStep {
  VALCOR_STEP_TYPE(OpenUI)
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "打开UI"; }
};

class DeleteObsoleteAsset : public LauncherStep {
  VALCOR_STEP_TYPE(DeleteObsoleteAsset)
};

class GameCheckNet : public LauncherStep {
  VALCOR_STEP_TYPE(GameCheckNet)
 public:
  explicit GameCheckNet(float recheckInterval) : mRecheckInterval(recheckInterval) {}
  bool UI() const override { return false; }
  std::string StepName() override { return "检查网络环境"; }
  float RecheckInterval() const { return mRecheckInterval; }

 private:
  float mRecheckInterval;
};

class InitSDK : public LauncherStep {
  VALCOR_STEP_TYPE(InitSDK)
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "初始化SDK"; }
};

class DownloadAssets : public LauncherStep {
  VALCOR_STEP_TYPE(DownloadAssets)
 public:
  std::string StepName() override { return "下载资源"; }
};

class WarmupShaders : public LauncherStep {
  VALCOR_STEP_TYPE(WarmupShaders)
 public:
  std::string StepName() override { return "预热着色器"; }
};

class GameStart : public LauncherStep {
  VALCOR_STEP_TYPE(GameStart)
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "启动游戏"; }
};

}  // namespace Vorkelgame::Core::Launch::Runtime
