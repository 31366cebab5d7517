// Scene loading from packed bundles: single and additive loads, unloads and reloads with their
// queued callbacks, refusals, abandoned requests, the start scene and the hierarchy text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "content/LoaderFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/Callbacker.h"
#include "engine/render/LightmapSettings.h"
#include "render/features/LSettings.h"

using namespace Vorkelgame;
using engine::LoadSceneMode;

namespace {

// Records every answer it gets into a shared journal: "name" when called, "name~" when released.
class Probe : public Callbacker {
 public:
  Probe(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  void Call(bool andRelease) override {
    journal_->push_back(name_);
    ++answers;
  }
  void Release() override {
    journal_->push_back(name_ + "~");
    ++answers;
  }
  void Reset() override {}
  int answers = 0;

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

// The smallest content loader: counts level changes.
class CountingLoader : public GameLoader {
 public:
  void Init() override {}
  engine::Object* LoadAssetSync(const std::string&, const AssetType&, bool, bool) override { return nullptr; }
  void LoadAssetASync(const std::string&, const AssetType&, Callback callback, bool, std::any param, bool) override {
    callback(nullptr, param);
  }
  void UnLoadGameObject(engine::Object*) override {}
  void DumpAssetMap() override {}
  void OnLevelChanged() override { ++levelChanges; }
  void Reset() override {}
  void UnLoadAssetUnit(const std::string&) override {}
  int levelChanges = 0;
};

std::string SceneText(const std::string& root) {
  return R"({"format":1,"roots":[{"name":")" + root + R"("},{"name":")" + root + R"(Extra"}]})";
}

constexpr const char* A = "Scenes/A/SceneA";
constexpr const char* B = "Scenes/B/SceneB";
constexpr const char* C = "Scenes/C/SceneC";

class SceneLoading : public contenttest::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    builder_->Asset("Scenes/A/SceneA.ostrel", SceneText("RootA"))
        .Asset("Scenes/B/SceneB.ostrel", SceneText("RootB"))
        .Asset("Scenes/C/SceneC.ostrel", SceneText("RootC"))
        .Asset("Scenes/Broken/Bad.ostrel", R"({"format":1,"roots":[{"name":7}]})");
    Pack();
    Registry().Init();
    ASSERT_TRUE(Registry().Manifest()) << log_->Dump();
    engine::Scene* launch = engine::SceneManager::CreateScene("Launch", "Assets/Scenes/Launch.ostrel", LoadSceneMode::Single);
    loader_ = engine::GameObject::Create("GameLoader", launch)->AddComponent<CountingLoader>();
    loader_->Initialize();
  }
  void TearDown() override {
    GameSceneManager::Destroy();  // releases anything still waiting while the probes exist
    probes_.clear();
    ContentTest::TearDown();
  }

  static GameSceneManager& Manager() { return GameSceneManager::Instance(); }
  Probe* P(const std::string& name) {
    probes_.push_back(std::make_unique<Probe>(name, &journal_));
    return probes_.back().get();
  }
  std::string Journal() const {
    std::string out;
    for (const auto& e : journal_) out += (out.empty() ? "" : " ") + e;
    return out;
  }
  void ExpectEveryProbeAnsweredOnce() {
    for (const auto& p : probes_) EXPECT_EQ(p->answers, 1) << Journal();
  }
  std::vector<std::string> EngineScenes() const {
    std::vector<std::string> out;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) out.push_back(engine::SceneManager::GetSceneAt(i)->name());
    return out;
  }
  int BundleCount(const std::string& bundleName) const {
    auto* unit = Registry().FindABUnit(bundleName);
    return unit ? unit->ReferenceCount() : 0;
  }
  EGameSceneStatus Status(const std::string& name) const {
    const GameScene* s = Manager().Find(name);
    return s ? s->Status : EGameSceneStatus::Error;
  }

  CountingLoader* loader_ = nullptr;
  std::vector<std::string> journal_;
  std::vector<std::unique_ptr<Probe>> probes_;
};

TEST_F(SceneLoading, LoadAdditiveUnloadAndReloadAnswerQueuedCallbacksInOrder) {
  Manager().Init();
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/Launch");

  auto op = Manager().LoadScene(A, LoadSceneMode::Additive, P("a1"));
  ASSERT_TRUE(op);
  EXPECT_EQ(Manager().LoadScene(A, LoadSceneMode::Additive, P("a2")), op);  // joins the pending load
  EXPECT_EQ(Manager().LoadScene(A, LoadSceneMode::Additive, nullptr), op);  // a null waiter is skipped
  EXPECT_EQ(Status(A), EGameSceneStatus::Loading);
  EXPECT_EQ(Journal(), "");
  Tick();
  EXPECT_EQ(Journal(), "a1 a2");
  EXPECT_EQ(Status(A), EGameSceneStatus::Loaded);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SceneA");
  ASSERT_TRUE(Manager().Find(A)->GetScene());
  EXPECT_EQ(Manager().Find(A)->GetScene()->rootCount(), 2);
  EXPECT_TRUE(engine::GameObject::Find("RootA"));
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 1);

  EXPECT_FALSE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a3")));  // already loaded: answered at once
  EXPECT_EQ(Journal(), "a1 a2 a3");

  ASSERT_TRUE(Manager().LoadScene(B, LoadSceneMode::Additive, P("b1")));
  Tick();
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/B/SceneB->Scenes/A/SceneA->Scenes/Launch");
  EXPECT_EQ(loader_->levelChanges, 0);  // additive loads keep several scenes

  auto unload = Manager().UnloadScene(A, P("u1"));
  ASSERT_TRUE(unload);
  EXPECT_EQ(Manager().UnloadScene(A, P("u2")), unload);
  EXPECT_EQ(Status(A), EGameSceneStatus::Unloading);
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/B/SceneB->Scenes/Launch");
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 0);  // given back when the unload starts
  Tick();
  EXPECT_EQ(Journal(), "a1 a2 a3 b1 u1 u2");
  EXPECT_EQ(Status(A), EGameSceneStatus::None);
  EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"Launch", "SceneB"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SceneB");

  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a4")));  // prepared again
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 1);
  Tick();
  EXPECT_EQ(Journal(), "a1 a2 a3 b1 u1 u2 a4");
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/A/SceneA->Scenes/B/SceneB->Scenes/Launch");
  ExpectEveryProbeAnsweredOnce();
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(SceneLoading, SingleModeReplacesEveryLoadedSceneAndReportsTheLevelChange) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a")));
  Tick();
  ASSERT_TRUE(Manager().LoadScene(B, LoadSceneMode::Single, P("b")));
  EXPECT_EQ(Manager().Hierarchy(), "");  // every record released before the engine is asked
  EXPECT_EQ(Status(A), EGameSceneStatus::None);
  EXPECT_EQ(Status("Scenes/Launch"), EGameSceneStatus::None);
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 0);
  Tick();
  EXPECT_EQ(Journal(), "a b");
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/B/SceneB");
  EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"SceneB"}));
  EXPECT_EQ(loader_->levelChanges, 1);
  EXPECT_TRUE(engine::GameObject::Find("GameLoader"));  // the loader survives scene loads
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, ASecondSingleLoadAbandonsThePendingOne) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Single, P("a")));
  ASSERT_TRUE(Manager().LoadScene(B, LoadSceneMode::Single, P("b")));
  EXPECT_EQ(Journal(), "a~");  // released without a call
  Tick();
  EXPECT_EQ(Journal(), "a~ b");
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/B/SceneB");
  EXPECT_EQ(Status(A), EGameSceneStatus::None);
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 0);
  EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"SceneB"}));
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, AnUnloadStillRunningWhenASingleLoadStartsIsAnsweredWhenItCompletes) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a")));
  Tick();
  ASSERT_TRUE(Manager().UnloadScene(A, P("unload")));
  ASSERT_TRUE(Manager().LoadScene(B, LoadSceneMode::Single, P("b")));
  Tick();
  EXPECT_EQ(Journal(), "a unload b");
  EXPECT_EQ(Status(A), EGameSceneStatus::None);
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/B/SceneB");
  EXPECT_EQ(Manager().PendingCount(), 0u);
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, LoadingAnUnloadingSceneAbandonsTheUnload) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a")));
  Tick();
  ASSERT_TRUE(Manager().UnloadScene(A, P("unload")));
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("again")));
  EXPECT_EQ(Journal(), "a unload~");
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 1);
  Tick();
  EXPECT_EQ(Journal(), "a unload~ again");
  EXPECT_EQ(Status(A), EGameSceneStatus::Loaded);
  EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"Launch", "SceneA"}));
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/A/SceneA->Scenes/Launch");
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, ARefusedUnloadOfALoadingSceneLeavesTheLoadToAnswerItsCallers) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("load")));
  EXPECT_FALSE(Manager().UnloadScene(A, P("unload")));  // the engine cannot unload what it has not made
  EXPECT_EQ(Journal(), "unload~");
  EXPECT_TRUE(log_->Contains("GameSceneManager.UnloadScene->Unload faild Scenes/A/SceneA"));
  Tick();
  EXPECT_EQ(Journal(), "unload~ load");
  EXPECT_EQ(Status(A), EGameSceneStatus::Loaded);
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, RefusalsReleaseTheirCallbacksAndLogTheSceneName) {
  Manager().Init();
  struct Case {
    const char* what;
    std::function<std::shared_ptr<engine::AsyncOperation>(Probe*)> request;
    const char* answer;
    const char* logLine;  // "" when the manager logs nothing itself
  };
  // A is loaded and unloaded first, so it is known in status None.
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, nullptr));
  Tick();
  ASSERT_TRUE(Manager().UnloadScene(A, nullptr));
  Tick();
  const std::vector<Case> cases = {
      {"never known", [](Probe* p) { return Manager().UnloadScene("Scenes/X/Nope", p); }, "p~",
       "GameSceneManager.UnloadScene->Scenes/X/Nope not found!"},
      {"known, not loaded", [](Probe* p) { return Manager().UnloadScene(A, p); }, "p",
       "GameSceneManager.UnloadScene->Scenes/A/SceneA not found!"},
      {"missing bundle", [](Probe* p) { return Manager().LoadScene("Scenes/Missing/M", LoadSceneMode::Additive, p); },
       "p~", ""},
      {"scene not in its bundle", [](Probe* p) { return Manager().LoadScene("Scenes/A/Other", LoadSceneMode::Additive, p); },
       "p~", "GameSceneManager.LoadScene->load faild Scenes/A/Other"},
      {"invalid document", [](Probe* p) { return Manager().LoadScene("Scenes/Broken/Bad", LoadSceneMode::Additive, p); },
       "p~", "GameSceneManager.LoadScene->load faild Scenes/Broken/Bad"},
      {"the only engine scene", [](Probe* p) { return Manager().UnloadScene("Scenes/Launch", p); }, "p~",
       "GameSceneManager.UnloadScene->Unload faild Scenes/Launch"},
  };
  for (const Case& c : cases) {
    journal_.clear();
    log_->Clear();
    Probe probe("p", &journal_);
    EXPECT_FALSE(c.request(&probe)) << c.what;
    EXPECT_EQ(Journal(), c.answer) << c.what;
    if (*c.logLine) EXPECT_TRUE(log_->Contains(c.logLine)) << c.what << "\n" << log_->Dump();
    else EXPECT_EQ(log_->Count("GameSceneManager"), 0) << c.what << "\n" << log_->Dump();
  }
  EXPECT_EQ(Manager().Find("Scenes/Missing/M"), nullptr);  // refused records are not kept
  EXPECT_EQ(BundleCount("scenes/a.gamepak.bytes"), 0);     // the refused load gave its bundle back
  EXPECT_EQ(Manager().PendingCount(), 0u);
}

TEST_F(SceneLoading, TheSceneActiveAfterAnUnloadInstallsItsLighting) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, nullptr));
  ASSERT_TRUE(Manager().LoadScene(B, LoadSceneMode::Additive, nullptr));
  Tick();
  engine::GameObject* rootA = engine::GameObject::Find("RootA");
  engine::GameObject* extraA = engine::GameObject::Find("RootAExtra");
  ASSERT_TRUE(rootA && extraA);
  // The first root carrying the component is the one initialised.
  auto* lit = rootA->AddComponent<LSettings>();
  lit->mLightingData.emplace_back(engine::Texture2D::Create(4, 4), nullptr);
  auto* second = extraA->AddComponent<LSettings>();
  second->mLightingData.emplace_back(engine::Texture2D::Create(4, 4), nullptr);
  engine::LightmapSettings::set_lightmaps({});
  ASSERT_TRUE(Manager().UnloadScene(B, nullptr));
  Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SceneA");
  ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(engine::LightmapSettings::lightmaps()[0].lightmapColor.get(), lit->mLightingData[0].LightmapColor.get());
  EXPECT_EQ(second->mCurrentQualityLevel, -1);
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/A/SceneA->Scenes/Launch");
}

TEST_F(SceneLoading, TheFirstRequestInitialisesTheManager) {
  ASSERT_TRUE(Manager().LoadScene(C, LoadSceneMode::Additive, P("c")));
  EXPECT_TRUE(log_->Contains("GameSceneManager not init yet, now init!"));
  Tick();
  EXPECT_EQ(Manager().Hierarchy(), "Scenes/C/SceneC->Scenes/Launch");
  EXPECT_TRUE(Manager().Find("Scenes/Launch")->IsStart);
  EXPECT_FALSE(Manager().Find(C)->IsStart);
  ExpectEveryProbeAnsweredOnce();
}

TEST_F(SceneLoading, CallersStillWaitingWhenTheManagerGoesAreReleased) {
  Manager().Init();
  ASSERT_TRUE(Manager().LoadScene(A, LoadSceneMode::Additive, P("a")));
  GameSceneManager::Destroy();
  EXPECT_EQ(Journal(), "a~");
  Tick();  // the completion finds no manager
  EXPECT_EQ(Journal(), "a~");
  ExpectEveryProbeAnsweredOnce();
}

}  // namespace
