#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/LuaTestSupport.h"
#include "content/AssetBundleManager.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "scripting/GameApp.h"
#include "scripting/LuaMain.h"
#include "lua/LuaRef.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

const char* const kGlobals[] = {"ReStart", "Update", "LateUpdate", "FixedUpdate",
                                "LowMemory", "Destroy", "OnApplicationPause"};

// Counts the fixed steps the engine runs, to compare with the script's.
class FixedProbe : public engine::Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

class GameAppTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    record_ = (temp_->path() / "calls.txt").string();
  }

  // Packs ValcorStart.lua (after a prelude defining rec(name)) and opens the registry.
  void InstallMain(const std::string& body) {
    testsupport::BundleBuilder b(temp_->path() / "content");
    b.Asset("Lua64/ValcorStart.lua.bytes", Prelude() + body);
    b.Pack(persistent_);
    AssetBundleManager::Instance().Init();
  }
  // rec(name) appends a line to the record file, which outlives the script state.
  std::string Prelude() const {
    return "local path = [[" + record_ +
           "]]\nfunction rec(s) local f = io.open(path, 'a') f:write(s, '\\n') f:close() end\n";
  }
  std::vector<std::string> Calls() const {
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  int CallCount(const std::string& name) const {
    int n = 0;
    for (const std::string& l : Calls()) n += l == name;
    return n;
  }
  GameApp* NewApp() {
    engine::GameObject* go = engine::GameObject::Create("Launcher");
    probe_ = go->AddComponent<FixedProbe>();
    return go->AddComponent<GameApp>();
  }

  std::string record_;
  FixedProbe* probe_ = nullptr;
};

// Every defined global records its calls; undefined ones must never be reached.
TEST_F(GameAppTest, EventsCallExactlyTheDefinedGlobals) {
  const std::vector<std::set<std::string>> cases = {
      {},
      {"Update", "OnApplicationPause"},
      {"LateUpdate", "FixedUpdate", "LowMemory"},
      {"ReStart", "Destroy"},
      {"ReStart", "Update", "LateUpdate", "FixedUpdate", "LowMemory", "Destroy", "OnApplicationPause"},
  };
  for (const auto& defined : cases) {
    std::string trace;
    for (const auto& g : defined) trace += g + " ";
    SCOPED_TRACE("defined: " + trace);
    TearDown();
    SetUp();
    std::string body;
    for (const auto& g : defined) {
      body += g == "OnApplicationPause" ? "function OnApplicationPause(p) rec('OnApplicationPause ' .. tostring(p)) end\n"
                                        : "function " + g + "() rec('" + g + "') end\n";
    }
    InstallMain(body);
    const long baseRefs = lua::LuaRef::LiveCount();
    GameApp* app = NewApp();
    EXPECT_EQ(GameApp::Instance(), app);
    EXPECT_EQ(app->LuaMgr(), nullptr);
    app->Init();
    ASSERT_NE(app->LuaMgr(), nullptr);
    EXPECT_EQ(app->LuaMgr()->State()->RefCount(), static_cast<long>(defined.size()));
    EXPECT_EQ(app->LuaMgr()->IsLowMemorySubscribed(), defined.count("LowMemory") == 1);
    EXPECT_EQ(app->LoadObj(), probe_->gameObject());
    const float dt = engine::Time::fixedDeltaTime();
    Tick(4, dt);
    engine::Player::SendApplicationPause(true);
    engine::Player::SendApplicationPause(false);
    engine::Player::SendLowMemory();
    app->ReStart();
    const int fixedSteps = probe_->steps;
    EXPECT_GE(fixedSteps, 3);
    engine::Player::Shutdown();  // quit: "Destroy", then the state is gone
    EXPECT_EQ(GameApp::Instance(), nullptr);

    const auto has = [&](const char* g) { return defined.count(g) == 1; };
    EXPECT_EQ(CallCount("Update"), has("Update") ? 4 : 0);
    EXPECT_EQ(CallCount("LateUpdate"), has("LateUpdate") ? 4 : 0);
    EXPECT_EQ(CallCount("FixedUpdate"), has("FixedUpdate") ? fixedSteps : 0);
    EXPECT_EQ(CallCount("LowMemory"), has("LowMemory") ? 1 : 0);
    EXPECT_EQ(CallCount("ReStart"), has("ReStart") ? 1 : 0);
    EXPECT_EQ(CallCount("Destroy"), has("Destroy") ? 1 : 0);
    EXPECT_EQ(CallCount("OnApplicationPause true"), has("OnApplicationPause") ? 1 : 0);
    EXPECT_EQ(CallCount("OnApplicationPause false"), has("OnApplicationPause") ? 1 : 0);
    if (has("OnApplicationPause")) {
      std::vector<std::string> pauses;
      for (const auto& l : Calls())
        if (l.rfind("OnApplicationPause", 0) == 0) pauses.push_back(l);
      EXPECT_EQ(pauses, (std::vector<std::string>{"OnApplicationPause true", "OnApplicationPause false"}));
    }
    if (has("Destroy")) EXPECT_EQ(Calls().back(), "Destroy");  // nothing reaches scripts after quit
    EXPECT_EQ(lua::LuaRef::LiveCount(), baseRefs);
  }
}

TEST_F(GameAppTest, MissingGlobalsAreLoggedWhenCached) {
  InstallMain("function Update() end\n");
  GameApp* app = NewApp();
  luatest::ErrorLog errors;
  std::vector<std::string> warnings;
  Logman::LogWarning.Add([&](const std::string& s) { warnings.push_back(s); }, 4712);
  app->Init();
  Logman::LogWarning.RemoveTag(4712);
  for (const char* g : kGlobals) {
    const std::string line = std::string("Lua function ") + g + " not exists";
    int n = 0;
    for (const auto& w : warnings) n += w == line;
    EXPECT_EQ(n, std::string(g) == "Update" ? 0 : 1) << g;
  }
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(GameAppTest, AnUpdateThatRaisesIsLoggedEveryFrameAndTheLoopGoesOn) {
  InstallMain(
      "local n = 0\n"
      "function Update() n = n + 1 error('boom ' .. n) end\n"
      "function LateUpdate() rec('LateUpdate') end\n");
  GameApp* app = NewApp();
  app->Init();
  lua_State* L = app->LuaMgr()->State()->L();
  luatest::ErrorLog errors;
  for (int frame = 1; frame <= 5; ++frame) {
    Tick();
    EXPECT_EQ(lua_gettop(L), 0) << "frame " << frame;
    ASSERT_EQ(errors.lines.size(), static_cast<size_t>(frame));
    const std::string& e = errors.lines.back();
    EXPECT_NE(e.find("boom " + std::to_string(frame)), std::string::npos) << e;
    EXPECT_NE(e.find("stack traceback"), std::string::npos) << e;
    EXPECT_NE(e.find("ValcorStart.lua"), std::string::npos) << e;
  }
  EXPECT_EQ(CallCount("LateUpdate"), 5);
}

TEST_F(GameAppTest, ASecondInitRerunsTheMainScriptInTheSameState) {
  InstallMain(
      "runs = (runs or 0) + 1\n"
      "keep = keep or {}\n"
      "if runs == 1 then\n"
      "  function Update() rec('Update1') end\n"
      "  function LowMemory() rec('LowMemory') end\n"
      "else\n"
      "  Update = nil LowMemory = nil\n"
      "  function LateUpdate() rec('LateUpdate2') end\n"
      "end\n"
      "function ReStart() rec('ReStart ' .. runs) end\n");
  GameApp* app = NewApp();
  app->Init();
  lua::LuaState* state = app->LuaMgr()->State();
  LuaMain* main = app->LuaMgr();
  EXPECT_TRUE(main->IsLowMemorySubscribed());
  EXPECT_EQ(state->RefCount(), 3);
  Tick();
  EXPECT_TRUE(state->DoString("keep.mark = 'kept'"));

  app->Init();
  EXPECT_EQ(app->LuaMgr(), main);
  EXPECT_EQ(app->LuaMgr()->State(), state);
  EXPECT_FALSE(main->IsLowMemorySubscribed());
  EXPECT_EQ(state->RefCount(), 2);  // ReStart and LateUpdate
  EXPECT_EQ(luatest::Eval(*state, "runs"), "2");
  EXPECT_EQ(luatest::Eval(*state, "keep.mark"), "kept");
  // Registrations stay (a second registration would have failed).
  EXPECT_EQ(luatest::Eval(*state, "type(TezDelegateUtil)"), "table");
  Tick();
  engine::Player::SendLowMemory();

  // A reboot reaching game start again calls only ReStart, once; the main script is not rerun.
  GameApp::Instance()->ReStart();
  EXPECT_EQ(luatest::Eval(*state, "runs"), "2");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Update1", "LateUpdate2", "ReStart 2"}));
}

TEST_F(GameAppTest, AFailingMainScriptLooksUpNoGlobals) {
  InstallMain("function Update() rec('Update') end\nfunction LowMemory() rec('LowMemory') end\nerror('bad start')\n");
  GameApp* app = NewApp();
  luatest::ErrorLog errors;
  app->Init();
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("bad start"), std::string::npos);
  EXPECT_FALSE(app->LuaMgr()->IsLowMemorySubscribed());
  EXPECT_EQ(app->LuaMgr()->State()->RefCount(), 0);
  Tick(3);
  engine::Player::SendLowMemory();
  engine::Player::SendApplicationPause(true);
  engine::Player::Shutdown();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(GameAppTest, AMissingMainScriptIsReportedAndEventsDoNothing) {
  // Packed under the 32-bit prefix only: a 64-bit Android player finds no Lua64/ValcorStart.
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Lua/ValcorStart.lua.bytes", "function Update() error('wrong prefix') end");
  b.Pack(persistent_);
  AssetBundleManager::Instance().Init();
  GameApp* app = NewApp();
  luatest::ErrorLog errors;
  app->Init();
  EXPECT_EQ(log_->Count(engine::LogType::Error, "无法加载ValcorStart.lua"), 1) << log_->Dump();
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_EQ(errors.lines.back(), "cannot open ValcorStart.lua");
  EXPECT_EQ(app->LuaMgr()->State()->RefCount(), 0);
  const size_t logged = errors.lines.size();
  Tick(2);
  engine::Player::SendLowMemory();
  EXPECT_EQ(errors.lines.size(), logged);
}

TEST_F(GameAppTest, LowMemoryBeforeTheMainScriptDoesNothing) {
  InstallMain("function LowMemory() rec('LowMemory') end\n");
  GameApp* app = NewApp();
  engine::Player::SendLowMemory();  // no LuaMain yet
  EXPECT_EQ(app->LuaMgr(), nullptr);
  app->Init();
  engine::Player::SendLowMemory();
  EXPECT_EQ(CallCount("LowMemory"), 1);
}

}  // namespace
