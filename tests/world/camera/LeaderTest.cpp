// Leader movement on a Recast mesh of a test floor, march lines and grid labels, and the script
// surface of the camera registry, the movers and the markers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "scripting/ScriptModules.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "world/camera/CameraManager.h"
#include "world/camera/GridController.h"
#include "world/camera/LineMove.h"
#include "world/camera/ValcorController.h"
#include "world/camera/NoviceGuideComponent.h"
#include "world/camera/SceneMarkers.h"
#include "world/camera/UserData.h"
#include "engine/scene/Scene.h"

using engine::Vector2;
using engine::Vector3;
using Vorkelgame::Logic::ValcorController;
using State = ValcorController::AnimState;

namespace {

// Sends a leader across a flat navigation mesh and checks the legs it walks, then covers march
// lines, grid labels and the same kind of components driven from Lua. Floor makes the quad that
// SetUp bakes into the mesh, which has to exist before ChangeTarget can find a path. ChangeTarget
// starts the first leg at once; Tick or TickUntil then walks leg after leg until the state turns
// from Run to Stand. The Lua fixture adds a script state on top, hands objects over as globals and
// reads results back with Eval.
engine::NavMeshBuildSource Floor(float size) {
  engine::NavMeshBuildSource s;
  s.vertices = {{-size, 0, -size}, {-size, 0, size}, {size, 0, size}, {size, 0, -size}};
  // The two triangles share the diagonal from corner 0 to corner 2 and wind so that both face +y.
  // The size is half an edge, so Floor(20) spans -20 to 20.
  s.indices = {0, 1, 2, 0, 2, 3};
  return s;
}

class LeaderTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::NavMesh::Build({Floor(20)}));
  }
  // A leader at the origin facing +z with an agent of speed 3.
  ValcorController* Leader(bool withAgent = true) {
    auto* go = engine::GameObject::Create("Leader");
    if (withAgent) {
      // The agent is added before the controller; withAgent = false leaves it out for the test of
      // the missing agent.
      auto* agent = go->AddComponent<engine::NavMeshAgent>();
      agent->set_speed(3);
      agent->set_stoppingDistance(0.1f);
    }
    auto* v = go->AddComponent<ValcorController>();
    v->Init({}, {});
    return v;
  }
  // Looks at the root objects of the active scene only, so a child of that name is not counted;
  // destroyed objects that are still listed are skipped.
  static int Named(const std::string& name) {
    int n = 0;
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (go->name() == name && !go->IsDestroyed()) ++n;
    return n;
  }
};

TEST_F(LeaderTest, LegTimeByTurnAngle) {
  struct Case {
    const char* what;
    Vector3 target;
    float extra;  // seconds added to distance over speed
    bool turn;
  };
  // The base time is distance over speed, about 6 / 3 = 2 s. The 0.15 offset changes the heading
  // by atan(0.15 / 6) = 1.4 degrees, too little to start a turn. For the sideways targets the
  // extra third of a second equals 90 degrees at 270 degrees per second; the target straight
  // behind does cause a turn but adds no time.
  const Case cases[] = {
      {"straight ahead", {0, 0, 6}, 0, false},
      {"within 2 degrees", {0.15f, 0, 6}, 0, false},
      {"90 degrees right", {6, 0, 0}, 1.0f / 3.0f, true},
      {"90 degrees left", {-6, 0, 0}, 1.0f / 3.0f, true},
      {"180 degrees", {0, 0, -6}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValcorController* v = Leader();
    v->ChangeTarget(c.target.x, c.target.y, c.target.z);
    ASSERT_EQ(v->state, State::Run);
    const float d = Vector3::Distance(v->transform()->position(), c.target);
    EXPECT_NEAR(v->moveTime, d / 3.0f + c.extra, 2e-3f);
    EXPECT_EQ(v->rotating, c.turn);
    if (c.turn) EXPECT_NEAR(std::fabs(v->rotateOffsetAngle) / 270.0f, v->rotateDuration, 1e-5f);
    if (c.target.x > 1) EXPECT_GT(v->rotateOffsetAngle, 0);  // clockwise seen from above
    if (c.target.x < -1) EXPECT_LT(v->rotateOffsetAngle, 0);
    // Each row gets a leader of its own, back at the origin and facing +z.
    engine::Object::DestroyImmediate(v->gameObject());
  }
}

TEST_F(LeaderTest, WalksItsLegsAndArrives) {
  ValcorController* v = Leader();
  v->ChangeTarget(6, 0, 0);
  ASSERT_TRUE(TickUntil([&] { return v->state == State::Stand; }, 300, 0.02f));
  EXPECT_LT(Vector3::Distance(v->transform()->position(), {6, 0, 0}), 0.6f);
  EXPECT_GT(v->transform()->eulerAngles().y, 45.0f);  // turned towards +x (with its heading correction)
  EXPECT_TRUE(log_->Contains("Now change valcor target to (6.00, 0.00, 0.00)"));
  EXPECT_TRUE(log_->Contains("当前座标 "));
  // One target marker, whatever the number of targets.
  v->ChangeTarget(6, 0, 6);
  v->ChangeTarget(-6, 0, 6);
  EXPECT_EQ(Named("ValcorTarget"), 1);
  EXPECT_EQ(v->targetMarker()->transform()->position(), Vector3(-6, 0, 6));
  // The leader's obstacle follows it and cuts nothing: a target beyond the origin stays reachable.
  ASSERT_NE(v->obstacleCube(), nullptr);
  EXPECT_EQ(v->obstacleCube()->transform()->parent(), v->transform());
  EXPECT_FALSE(v->obstacleCube()->GetComponent<engine::NavMeshObstacle>()->carving());
  v->transform()->set_position({0, 0, -6});
  v->ChangeTarget(0, 0, 6);
  EXPECT_EQ(v->state, State::Run);
}

TEST_F(LeaderTest, UnreachableTargetAndMissingAgentChangeNothing) {
  ValcorController* v = Leader();
  v->ChangeTarget(60, 0, 60);
  EXPECT_EQ(v->state, State(0));
  EXPECT_TRUE(v->paths.empty());
  EXPECT_TRUE(log_->Contains("目标不可达！！！(60.00, 0.00, 60.00)"));
  // Gives the leader a valid leg, so the second refusal can show that a running march keeps its
  // state, its queue and its next target.
  v->ChangeTarget(0, 0, 5);
  const size_t queued = v->paths.size();
  const Vector3 target = v->nextTarget;
  v->ChangeTarget(60, 0, 60);
  EXPECT_EQ(v->state, State::Run);
  EXPECT_EQ(v->paths.size(), queued);
  EXPECT_EQ(v->nextTarget, target);

  ValcorController* lonely = Leader(false);
  lonely->ChangeTarget(0, 0, 5);
  EXPECT_TRUE(log_->Contains("Fuck, could not find navAgent!!!"));
  EXPECT_EQ(lonely->state, State(0));
}

TEST_F(LeaderTest, AnObstacleForcesADetourOfSeveralLegs) {
  auto* wall = engine::GameObject::Create("wall");
  wall->transform()->set_position({0, 0, 3});
  auto* obstacle = wall->AddComponent<engine::NavMeshObstacle>();
  // The wall covers x from -4 to 4 and z from 2.5 to 3.5, right across the straight way to z = 8.
  // A Tick follows before the leader is sent, so that the mesh is already cut when the path is
  // computed.
  obstacle->set_size({8, 2, 1});
  obstacle->set_carving(true);
  Tick();
  ValcorController* v = Leader();
  v->ChangeTarget(0, 0, 8);
  EXPECT_GT(v->paths.size(), 0u);  // corners left after the first leg
  int legs = 1;
  State last = v->state;
  float prev = v->moveTime;
  for (int i = 0; i < 600 && v->state != State::Stand; ++i) {
    Tick(1, 0.02f);
    // moveTime runs down during a leg, so a rise marks the start of the next one. Passing two
    // corners of the wall and then reaching the target makes at least three legs.
    if (v->state == State::Run && v->moveTime > prev) ++legs;  // a new leg started
    prev = v->moveTime;
    last = v->state;
  }
  EXPECT_EQ(last, State::Stand);
  EXPECT_GE(legs, 3);
}

TEST_F(LeaderTest, TriggerExitNearTheTargetArrives) {
  ValcorController* v = Leader();
  auto* box = v->gameObject()->AddComponent<engine::BoxCollider>();
  v->playerCollider = box;
  v->ChangeTarget(0, 0, 10);
  auto* zone = engine::GameObject::Create("zone");
  auto* trigger = zone->AddComponent<engine::BoxCollider>();
  trigger->set_isTrigger(true);
  trigger->set_size({2, 2, 2});
  // The leader at 0 is only 1.5 from this trigger but 10 from its target, so the first exit shows
  // that being near the trigger is not enough to arrive.
  zone->transform()->set_position({0, 0, 1.5f});
  v->OnTriggerExit(trigger);  // the target is still far away
  EXPECT_EQ(v->state, State::Run);
  v->transform()->set_position({0, 0, 8});
  zone->transform()->set_position({0, 0, 9});
  v->OnTriggerExit(trigger);  // a = 1, b = 2: within 3 of the trigger and closer than 4 to the target
  EXPECT_EQ(v->state, State::Stand);
}

TEST_F(LeaderTest, MarchLineMovesTheMarkerAndScrollsTheTexture) {
  auto* line = engine::GameObject::Create("line");
  auto* unitRoot = engine::GameObject::Create("unit");
  unitRoot->transform()->SetParent(line->transform());
  auto* display = engine::GameObject::Create("display");
  display->transform()->SetParent(unitRoot->transform());
  line->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
      engine::Material::Create(engine::Shader::Create(engine::Shader::Description{})));
  auto* mover = line->AddComponent<LineMove>();
  mover->unit = unitRoot->transform();
  mover->speed = 0.5f;
  Tick();
  EXPECT_EQ(display->transform()->parent(), unitRoot->transform());
  mover->Init({0, 0}, {10, 0});
  // Starts half way, at x = 5, and gives the remaining 5 units 10 s. That is 0.5 per second, hence
  // 5.5 after one frame of 1 s, 7.5 after five and 10 after ten.
  mover->SetUnitProgress(0.5f, 10);
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) {
    Tick(1, 1.0f);
    xs.push_back(unitRoot->transform()->position().x);
  }
  EXPECT_NEAR(xs[0], 5.5f, 1e-3f);
  EXPECT_NEAR(xs[4], 7.5f, 1e-3f);
  EXPECT_NEAR(xs[9], 10.0f, 1e-3f);
  EXPECT_FALSE(mover->moving());
  // The unit stays at the end while the texture goes on scrolling; these 3 s are part of the 13 in
  // the sum below.
  Tick(3, 1.0f);
  EXPECT_NEAR(unitRoot->transform()->position().x, 10.0f, 1e-3f);
  const float uv = std::fmod((1.0f / 30.0f + 13.0f) * 0.5f, 1.0f);  // the frames' time x 0.5, modulo 1
  // (0.0333 + 13) x 0.5 = 6.5167, which wraps to 0.5167. The 1/30 s is the single default Tick
  // before Init, so scrolling does not wait for a march to begin.
  EXPECT_NEAR(mover->uvTime(), uv, 1e-3f);
  auto* mat = line->GetComponent<engine::MeshRenderer>()->material();
  ASSERT_NE(mat, nullptr);
  EXPECT_NEAR(mat->mainTextureOffset().x, -uv, 1e-3f);
  // A new display: the old one goes to the scene root, keeping its place.
  auto* other = engine::GameObject::Create("other");
  mover->SetUnit(other->transform());
  EXPECT_EQ(display->transform()->parent(), nullptr);
  EXPECT_EQ(other->transform()->parent(), unitRoot->transform());
}

TEST_F(LeaderTest, GridLabelsAndMaterials) {
  auto* go = engine::GameObject::Create("cell");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* grid = go->AddComponent<GridController>();
  auto label = [&](const char* n) { return engine::GameObject::Create(n)->AddComponent<engine::TextMesh>(); };
  grid->indexText = label("index");
  grid->terrainText = label("terrain");
  grid->surfaceText = label("surface");
  engine::Shader* shader = engine::Shader::Create(engine::Shader::Description{});
  auto* m0 = engine::Material::Create(shader);
  auto* m1 = engine::Material::Create(shader);
  grid->materials = {m0, m1};
  grid->SetIndex("12", true);
  EXPECT_EQ(grid->indexText->text(), "12");
  EXPECT_EQ(grid->indexText->color(), engine::Color(1, 0, 0, 1));
  grid->SetIndex("13", false);
  EXPECT_EQ(grid->indexText->color(), engine::Color(0, 1, 0, 1));
  grid->SetTerrain("山", engine::Color(0, 0, 1, 1));
  // The component puts the prefix in front of the name it is given, while SetIndex writes its text
  // as it is.
  EXPECT_EQ(grid->terrainText->text(), "地形:山");
  grid->SetSurface("草", engine::Color(1, 1, 0, 1));
  EXPECT_EQ(grid->surfaceText->text(), "地表:草");
  EXPECT_EQ(grid->surfaceText->color(), engine::Color(1, 1, 0, 1));
  grid->SetColor(1);
  EXPECT_EQ(renderer->sharedMaterial(), m1);
  // One past the end and one before the start: neither may change the material.
  for (int bad : {2, -1}) {
    grid->SetColor(bad);
    EXPECT_EQ(renderer->sharedMaterial(), m1);
  }
}

class WorldCameraLuaTest : public LeaderTest {
 protected:
  void SetUp() override {
    LeaderTest::SetUp();
    ASSERT_TRUE(Vorkelgame::RegisterScriptModules(state));
  }
  void TearDown() override {
    // The script state closes before the engine is torn down, since scripts may still hold handles
    // to engine objects.
    state.Close();
    LeaderTest::TearDown();
  }
  // Pushes the pointer under its static type T. The script's handle can outlive the object, which
  // the end of the first test relies on.
  template <class T>
  void SetGlobal(const char* name, T* value) {
    lua::LuaValue<T*>::Push(state.L(), value);
    lua_setglobal(state.L(), name);
  }
  lua::LuaState state;
};

TEST_F(WorldCameraLuaTest, ScriptsRegisterACameraSendTheLeaderAndReadMarkers) {
  auto* camGo = engine::GameObject::Create("Main");
  SetGlobal("cam", camGo->AddComponent<engine::Camera>());
  auto* leaderGo = engine::GameObject::Create("Leader");
  auto* agent = leaderGo->AddComponent<engine::NavMeshAgent>();
  agent->set_speed(4);
  agent->set_stoppingDistance(0.1f);  // the mesh's first corner lies within a cell height of the leader
  SetGlobal("leader", leaderGo->AddComponent<ValcorController>());
  auto* marker = engine::GameObject::Create("Marker");
  SetGlobal("data", marker->AddComponent<Vorkelgame::UserData>());
  SetGlobal("build", marker->AddComponent<Vorkelgame::BuildInfo>());
  SetGlobal("guide", marker->AddComponent<Vorkelgame::NoviceGuide::NoviceGuideComponent>());
  // RunError gives an empty string when the chunk ran without an error. The script leaves its
  // findings in globals for the checks below. Its callback compares the first argument with the
  // table passed to Init and notes self or ?, followed by the state number.
  ASSERT_EQ(luatest::RunError(state, R"(
    local CM = require("Vorkelgame.Core.Runtime.CameraManager").Instance
    local T = Vorkelgame.Core.Runtime.ECameraType
    CM:RegistCamera(T.Main, cam)
    sameMain = CM.Main == cam
    noUI = CM.UI == nil
    planes = #CM:GetMainCameraFrustumPlanes(false)
    ignore = CM.IgnoreLayer
    heard = {}
    local me = {name = "leader"}
    leader:Init(me, function(self, state) heard[#heard + 1] = (self == me and "self" or "?") .. ":" .. state end)
    leader:ChangeTarget(4, 0, 0)
    local path = engine.NavMeshPath()
    found = require("NavMeshHelp").CalculatePath1({x = 0, y = 0, z = 0}, {x = 3, y = 0, z = 3}, -1, path)
    corners = #path.corners
    require("Vorkelgame.UserData")
    data:SetUserData("sortingOrder", "5")
    stored = data:GetUserData("sortingOrder") .. tostring(data:ContainsKey("x"))
    missing = select(2, pcall(function() return data:GetUserData("x") end))
    require("Vorkelgame.BuildInfo")
    build.buildingIndex = 7
    require("Vorkelgame.NoviceGuide.NoviceGuideComponent")
    guideId = guide.componentId
    for _, name in ipairs({"Vorkelgame.WorldMapDrag", "LineMove", "GridController", "Vorkelgame.AdventureStage",
                           "Vorkelgame.NpcInfo", "UnionFlagObject", "Vorkelgame.Logic.ValcorController"}) do
      assert(require(name), name)
    end
  )"),
            "");
  // Reads as true, true, six planes and an IgnoreLayer of -1.
  EXPECT_EQ(luatest::Eval(state, "tostring(sameMain) .. tostring(noUI) .. planes .. ignore"), "truetrue6-1");
  EXPECT_EQ(luatest::Eval(state, "tostring(found) .. corners"), "true2");
  EXPECT_EQ(luatest::Eval(state, "stored"), "5false");
  // This is the second result of pcall: reading a key that was not stored must not quietly give
  // nil.
  EXPECT_NE(luatest::Eval(state, "tostring(missing)"), "nil");
  EXPECT_EQ(marker->GetComponent<Vorkelgame::BuildInfo>()->buildingIndex, 7);
  EXPECT_EQ(luatest::Eval(state, "guideId"), "-1");
  ASSERT_TRUE(TickUntil([&] { return luatest::Eval(state, "#heard") == "2"; }, 300, 0.05f));
  // State 3 is Run, reported when the march starts, and 2 is Stand on arrival. Each reached the
  // callback once, with the original table as self.
  EXPECT_EQ(luatest::Eval(state, "table.concat(heard, ' ')"), "self:3 self:2");
  // A destroyed camera reads as nil; a destroyed leader is a clear script error.
  engine::Object::DestroyImmediate(camGo);
  engine::Object::DestroyImmediate(leaderGo);
  EXPECT_EQ(luatest::Eval(state, "tostring(require('Vorkelgame.Core.Runtime.CameraManager').Instance.Main)"), "nil");
  EXPECT_NE(luatest::RunError(state, "leader:ChangeTarget(1, 0, 1)"), "");
}

}  // namespace

// Unforced calls of one frame hand scripts the same planes table; a forced call or the next frame a new one.
TEST_F(WorldCameraLuaTest, FrustumPlanesAreOneTablePerFrameForScripts) {
  SetGlobal("cam", engine::GameObject::Create("Main")->AddComponent<engine::Camera>());
  // Lua compares plain tables by identity, so == here means the very same table and not just equal
  // planes. newestAfterForced shows that a forced call replaces the table kept for the frame: a
  // later unforced call gets the forced one.
  ASSERT_EQ(luatest::RunError(state, R"(
    CM = require("Vorkelgame.Core.Runtime.CameraManager").Instance
    CM:RegistCamera(Vorkelgame.Core.Runtime.ECameraType.Main, cam)
    first = CM:GetMainCameraFrustumPlanes(false)
    sameInFrame = first == CM:GetMainCameraFrustumPlanes(false)
    forced = CM:GetMainCameraFrustumPlanes(true)
    newWhenForced = forced ~= first and #forced == 6
    newestAfterForced = CM:GetMainCameraFrustumPlanes(false) == forced
  )"), "");
  EXPECT_EQ(luatest::Eval(state, "sameInFrame"), "true");
  EXPECT_EQ(luatest::Eval(state, "newWhenForced"), "true");
  EXPECT_EQ(luatest::Eval(state, "newestAfterForced"), "true");
  // One new frame is enough to retire the kept table, without a forced call.
  Tick(1);
  EXPECT_EQ(luatest::Eval(state, "CM:GetMainCameraFrustumPlanes(false) ~= forced"), "true");
  // Both calls run in one Eval with no Tick between them, so the sharing holds in the new frame
  // too.
  EXPECT_EQ(luatest::Eval(state, "CM:GetMainCameraFrustumPlanes(false) == CM:GetMainCameraFrustumPlanes(false)"), "true");
}
