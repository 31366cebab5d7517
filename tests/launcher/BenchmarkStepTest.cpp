/*
 * Runs the launcher's benchmark step from Init to FinishStep at fixed frame times and checks the
 * quality level it stores. A fixture loader supplies the benchmark object in place of a packaged
 * template, so the tests control the number of measured frames and the pass lines. The second test
 * covers the ways Init gives up, where the step answers NextStep and the launcher can go on.
 */
#include <gtest/gtest.h>

#include "content/LanguageTestLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "launcher/BenchmarkTest.h"
#include "render/quality/Benchmark.h"
#include "render/quality/QualityManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Core::Launch::Runtime;
using Vorkelgame::Quality::Runtime::Benchmark;
using Vorkelgame::Quality::Runtime::QualityManager;

namespace {
using BenchmarkStepTest = testsupport::EngineTest;

// Runs the step to its end at a steady frame time; returns the number of Update calls it took.
int RunToEnd(BenchmarkTest& step, float dt) {
  // Frame numbers start at 1, and 999 updates is the limit, so a step that never ends yields -1
  // instead of hanging the test.
  for (int f = 1; f < 1000; ++f)
    if (step.Update(f, dt) == LauncherOperation::NextStep) return f;
  return -1;
}
}  // namespace

TEST_F(BenchmarkStepTest, MeasuresOnceAndStoresTheLevel) {
  auto* loader = testsupport::FixtureLoader::Create();
  loader->builders[BenchmarkTest::TemplatePath] = [] {
    auto* go = engine::GameObject::Create("Benchmark");
    auto* b = go->AddComponent<Benchmark>();
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetParent(go->transform());
    cam->AddComponent<engine::Camera>();
    b->PolygonTestMaterial = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    b->TestCount = 10;
    // The pass lines are 30 and 50 frames per second: 60 passes both and gives level 2, 40 passes
    // one and gives 1, 20 passes none and gives 0.
    b->AndroidBenchmarkPassLine = engine::Vector2(30, 50);
    return go;
  };
  struct Case {
    float dt;
    int level;
  } cases[] = {{1 / 60.0f, 2}, {1 / 40.0f, 1}, {1 / 20.0f, 0}};
  for (const auto& c : cases) {
    // Removes the level stored by the previous row, so that the value read below can come from
    // this run alone.
    engine::PlayerPrefs::DeleteKey(QualityManager::RecommendLevelKey);
    BenchmarkTest step;
    ASSERT_EQ(step.Init(true), LauncherOperation::UpdateProgressUI);
    EXPECT_EQ(step.Total(), 10);
    EXPECT_EQ(RunToEnd(step, c.dt), 10 + 1 + 5);  // measure, decide, five frames
    EXPECT_EQ(static_cast<int>(QualityManager::Instance().RecommendLevel()), c.level) << c.dt;
    step.FinishStep();
    EXPECT_EQ(step.Total(), -1);
  }
  // With a recommended level known, nothing is measured.
  BenchmarkTest again;
  // The last row stored level 0, so this also shows that the lowest level counts as known.
  EXPECT_EQ(again.Init(false), LauncherOperation::NextStep);
}

TEST_F(BenchmarkStepTest, MissingTemplateOrComponentEndsTheStep) {
  // No fixture loader has been created at this point, so the template cannot be loaded. The second
  // half then supplies an object that lacks the Benchmark component.
  BenchmarkTest noLoader;
  EXPECT_EQ(noLoader.Init(true), LauncherOperation::NextStep);
  EXPECT_EQ(log_->Count("加载基准测试对象失败!"), 1);
  auto* loader = testsupport::FixtureLoader::Create();
  loader->builders[BenchmarkTest::TemplatePath] = [] { return engine::GameObject::Create("Empty"); };
  BenchmarkTest noComponent;
  EXPECT_EQ(noComponent.Init(true), LauncherOperation::NextStep);
  EXPECT_EQ(log_->Count("获取基准测试脚本失败!"), 1);
}
