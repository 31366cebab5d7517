// The shader step: every shader of the shader bundle registered once per process, the tips text,
// and a missing shader bundle skipped.
#include <gtest/gtest.h>

#include "content/AssetBundleManager.h"
#include "content/ShaderHelper.h"
#include "engine/render/Shader.h"
#include "launcher/WarmupShaders.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

namespace {

using Vorkelgame::AssetBundleManager;
using Vorkelgame::ShaderHelper;
using Vorkelgame::Core::Launch::Runtime::WarmupShaders;
using Op = Vorkelgame::Core::Launch::Runtime::LauncherOperation;

class WarmupShadersTest : public testsupport::EngineTest {
 protected:
  // Writes the bundles into persistent_ before Init, since the manager has to be initialised with
  // them already on disk. Readme.txt is packed in both cases, so the content is not empty when the
  // shaders are left out.
  void Pack(bool withShaders) {
    testsupport::BundleBuilder b(temp_->path() / "content");
    b.Asset("Other/Readme.txt", "not a shader bundle");
    if (withShaders) {
      b.Asset("Shader/A.shader", R"({"name": "Valcor/A"})");
      b.Asset("Shader/B.shader", R"({"name": "Valcor/B"})");
      b.Asset("Standard Assets/3rd/PostProcessing/Resources.json", "{}");
    }
    b.Pack(persistent_);
    AssetBundleManager::Instance().Init();
  }
  // A new step is made for each test, while ShaderHelper and AssetBundleManager are reached
  // through static calls.
  WarmupShaders step;
};

TEST_F(WarmupShadersTest, RegistersTheShaderBundleOncePerProcess) {
  Pack(true);
  EXPECT_EQ(step.StepName(), "预热着色器");
  EXPECT_TRUE(step.UI());
  EXPECT_EQ(step.Init(true), Op::NextStep);
  // Three assets are packed beside the readme, but only the two .shader files count;
  // Resources.json belongs to the post-processing bundle checked below.
  EXPECT_EQ(ShaderHelper::Count(), 2u);
  ASSERT_NE(ShaderHelper::Find("Valcor/A"), nullptr);
  EXPECT_EQ(ShaderHelper::Find("Valcor/B")->name(), "Valcor/B");
  auto* post = AssetBundleManager::Instance().FindABUnit(WarmupShaders::PostProcessingBundle);
  ASSERT_NE(post, nullptr);
  EXPECT_NE(post->Bundle(), nullptr);  // held loaded
  EXPECT_EQ(step.Total(), 0);
  EXPECT_EQ(step.Current(), 0);

  step.FinishStep();
  // Clearing here drops the lines of the first run, so the two checks below see only what the
  // second Init logs.
  log_->Clear();
  EXPECT_EQ(step.Init(false), Op::NextStep);  // a later run (after a reboot) does nothing
  EXPECT_FALSE(log_->Contains("WarmupShaders"));
  EXPECT_FALSE(log_->Contains("ShaderHelper 已经被初始化！"));
}

TEST_F(WarmupShadersTest, AMissingShaderBundleIsSkipped) {
  Pack(false);
  EXPECT_EQ(step.Init(true), Op::NextStep);
  // The count must be 0 even if the other test has already registered two shaders in this process.
  EXPECT_EQ(ShaderHelper::Count(), 0u);
}

}  // namespace
