/*
 * Drives the quadtree, path-finding, polygon, map-mesh and road bindings from Lua snippets and
 * checks the outcome in C++. A snippet leaves its results in Lua globals; an empty error text
 * means that it ran to its end, and Eval then turns an expression over those globals into text to
 * compare. Calls that are expected to fail sit in pcall inside the snippet, so that the rest of it
 * still runs. The fixture supplies a main camera looking straight down, which decides what the
 * quadtree search finds. The last test follows the ownership of path nodes between scripts, grid
 * and C++ pointers.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "world/camera/CameraManager.h"
#include "world/WorldGeometryLua.h"
#include "world/mesh/CurveMeshBuilder.h"
#include "world/spatial/AStar.h"
#include "world/spatial/QuadTreeManager.h"

namespace {

class WorldGeometryLuaTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Main Camera");
    cam = go->AddComponent<engine::Camera>();
    // With a 90 degree square view from a height of 10, straight down, the camera sees 10 units to
    // either side of its own x and z on the ground at y = 0.
    cam->set_fieldOfView(90);
    cam->set_aspect(1);
    go->transform()->set_position({0, 10, 0});
    go->transform()->set_eulerAngles({90, 0, 0});
    // The camera carries no tag, so this registration is what makes it the main camera for
    // CameraManager.
    Vorkelgame::CameraManager::Instance().RegistCamera(Vorkelgame::CameraManager::ECameraType::Main, cam);
    Vorkelgame::RegisterEngineLua(state);
    Vorkelgame::RegisterQuadTreeManagerLua(state);
    Vorkelgame::RegisterURectLua(state);
    Vorkelgame::RegisterAStarLua(state);
    Vorkelgame::RegisterPolygonLua(state);
    Vorkelgame::RegisterMapMeshHelplerLua(state);
    Vorkelgame::RegisterCurveMeshBuilderLua(state);
  }
  void TearDown() override {
    state.Close();
    // Both managers are singletons and would carry this test's elements and camera into the next
    // one. They go after the Lua state has closed and before the engine fixture ends.
    Vorkelgame::Core::QuadTree::Runtime::QuadTreeManager::Destroy();
    Vorkelgame::CameraManager::Destroy();
    EngineTest::TearDown();
  }
  std::string Run(const std::string& code) { return luatest::RunError(state, code); }
  std::string Eval(const std::string& expr) { return luatest::Eval(state, expr); }

  lua::LuaState state;
  engine::Camera* cam = nullptr;
};

TEST_F(WorldGeometryLuaTest, CullingFromScripts) {
  // AddElement must raise an error until Init has run. After that it returns 1 for an element in
  // view and 0 for one outside: element 1 at the origin gives 1 and element 2 at x = 60 gives 0,
  // joined as "10". Moving element 2 to (5, 5) brings it into view, so UpdateElement returns 1.
  // The ids are sorted because the test does not rely on the order of the search result.
  ASSERT_EQ(Run(R"(
    M = require("Vorkelgame.Core.QuadTree.Runtime.QuadTreeManager").Instance
    early, earlyErr = pcall(function() return M:AddElement(1, 0, 0, 0, 1, 1) end)
    M:Init(4, 0, 1, 0, 0, 0, 0, 200, 200, 4, 0, 4)
    added = M:AddElement(1, 0, 0, 0, 2, 2) .. M:AddElement(2, 60, 0, 0, 2, 2)
    moved = M:UpdateElement(2, 5, 0, 5, 2, 2)
    local ids = M:SearchElementByMainCamera()
    table.sort(ids)
    seen = table.concat(ids, ",")
  )"), "");
  EXPECT_EQ(Eval("early"), "false");
  EXPECT_NE(Eval("earlyErr").find("before Init"), std::string::npos) << Eval("earlyErr");
  EXPECT_EQ(Eval("added"), "10");
  EXPECT_EQ(Eval("moved"), "1");
  EXPECT_EQ(Eval("seen"), "1,2");
  // Scaled and rounded to whole thousandths, so that float noise does not matter. The expected -12
  // lies 2 units beyond the -10 that the camera itself sees on the ground.
  EXPECT_EQ(Eval("math.floor(M.CameraVisualArea.MinX * 1000 + 0.5)"), "-12000");
  EXPECT_EQ(Eval("math.floor(select(2, M:GetCameraVisualAreaLeftBottom()) * 1000 + 0.5)"), "-12000");

  // The view on the ground is now centred on (60, 60). Elements 1 and 2, at (0, 0) and (5, 5),
  // drop out, while element 3, added at (62, 58), is found.
  cam->transform()->set_position({60, 10, 60});  // the camera moves away from both
  ASSERT_EQ(Run(R"(
    M:AddElement(3, 62, 0, 58, 2, 2)
    local ids = M:SearchElementByMainCamera()
    seenAfter = table.concat(ids, ",")
    local gone = M:DeleteElement(0, 0, 40, 40)
    deleted = gone[1] .. gone[2]
    unknown = M:DeleteElement(99)
  )"), "");
  EXPECT_EQ(Eval("seenAfter"), "3");
  EXPECT_EQ(Eval("deleted"), "00");
  // Deleting an id that was not added gives 0 and raises no error.
  EXPECT_EQ(Eval("unknown"), "0");
}

TEST_F(WorldGeometryLuaTest, GridPathsBandsMeshesAndRoadsFromScripts) {
  auto* roadObject = engine::GameObject::Create("road");
  roadObject->AddComponent<engine::MeshRenderer>();
  auto* road = roadObject->AddComponent<Vorkelgame::CurveMeshBuilder>();
  // Hands the C++ component to the script as a global, so both sides work on one road and its mesh
  // can be checked from C++ afterwards.
  lua::LuaValue<Vorkelgame::CurveMeshBuilder*>::Push(state.L(), road);
  lua_setglobal(state.L(), "road");
  // The outer grid index is x and the inner one is z, and both -1 and 1 block a cell. That closes
  // (0, 1) and (1, 1), so the way from (0, 0) to (2, 2) has to go round through x = 2. The centre
  // is read after CurveMeshCreate has run on r alone, and the single-point road is tried after the
  // valid one.
  ASSERT_EQ(Run(R"(
    local AStar = require("Vorkelgame.AStar")
    local Node = require("Vorkelgame.Node")
    local a = AStar(3, 3)
    a:SetGrid({{0, -1, 0}, {0, 1, 0}, {0, 0, 0}})   -- table[x + 1][z + 1]
    blocked = tostring(a:GetCellWalkable(0, 1)) .. tostring(a:GetCellWalkable(1, 1))
    local steps, n = {}, a:NodePath(0, 0, 2, 2)
    while n do steps[#steps + 1] = n.x .. "," .. n.z; n = n.parentNode end
    walk = table.concat(steps, ";")
    same = a:NodePath(1, 0, 1, 0) == nil
    outside = select(2, pcall(function() a:SetCell(5, 5, true) end))
    badRow = pcall(function() a:SetGrid({{0, 0, 0}}) end)
    local fresh = Node()
    fresh.isWalkable = false
    freshText = tostring(fresh.isWalkable) .. fresh.x

    local URect = require("Vorkelgame.URect")
    local Polygon = require("Vorkelgame.Polygon")
    local r = URect(engine.Vector2.New(0, 0), engine.Vector2.New(2, 2))
    contains = tostring(r:Contains(engine.Vector2.New(1, 1))) .. tostring(r:Cross(URect(engine.Vector2.New(2, 0), engine.Vector2.New(4, 2))))
    band = Polygon.MechCreate({r, URect(engine.Vector2.New(5, 5), engine.Vector2.New(7, 7))}).vertexCount
    rounded = Polygon.CurveMeshCreate({r}, 3, 0.5, 1).vertexCount
    local cx, cy, cz = Polygon.GetCenterPos()
    centre = cx .. "," .. cz
    badBand = pcall(Polygon.CurveMeshCreate, {r}, 1, 0.5, 1)

    H = require("Vorkelgame.MapMeshHelpler")
    H.InitCellsMeshBegin(1, 2)
    H.RemoveCell(0, 1)
    cells = H.InitCellsMeshEnd().vertexCount .. "/" .. H.cellsCols
    badCell = pcall(H.RemoveCell, 3, 0)
    H.edgeWidth = 0.25
    H.CreateManorMeshBegin()
    emptyBatch = H.CreateManorMeshEnd() == nil

    road.roadWidth = 0.5
    road:GeneratePath({engine.Vector3.New(0, 0, 0), engine.Vector3.New(4, 0, 0)}, nil)
    badRoad = pcall(function() road:GeneratePath({engine.Vector3.New(0, 0, 0)}, nil) end)
  )"), "");
  EXPECT_EQ(Eval("blocked"), "falsefalse");
  // The returned node is the first step after the start, and parentNode leads on towards the
  // target; the start cell itself is not in the chain.
  EXPECT_EQ(Eval("walk"), "1,0;2,0;2,1;2,2");
  EXPECT_EQ(Eval("same"), "true");
  EXPECT_NE(Eval("outside").find("outside the 3 x 3 grid"), std::string::npos) << Eval("outside");
  EXPECT_EQ(Eval("badRow"), "false");
  EXPECT_EQ(Eval("freshText"), "false0");
  // The second rectangle begins at x = 2, just where the first one ends: touching edges count as
  // crossing.
  EXPECT_EQ(Eval("contains"), "truetrue");
  // Two separate rectangles give 8 vertices each.
  EXPECT_EQ(Eval("band"), "16");
  EXPECT_EQ(Eval("rounded"), "26");
  EXPECT_EQ(Eval("centre"), "1,1");
  EXPECT_EQ(Eval("badBand"), "false");
  EXPECT_EQ(Eval("cells"), "6/2");
  EXPECT_EQ(Eval("badCell"), "false");
  EXPECT_EQ(Eval("H.edgeWidth"), "0.25");
  EXPECT_EQ(Eval("emptyBatch"), "true");
  EXPECT_EQ(Eval("badRoad"), "false");
  EXPECT_EQ(road->roadWidth, 0.5f);
  // The road runs along x from 0 to 4, and its first vertex lies a full roadWidth, 0.5, to the
  // side of the first point. The rejected single-point path must have left this mesh in place.
  EXPECT_EQ(road->mesh()->vertices()[0], engine::Vector3(0, 0, 0.5f));
}

}  // namespace

// Parents a script sets live as long as the node that points at them, on a grid cell or on a node of
// its own, and loops of parents are collected once the script lets them go.
TEST_F(WorldGeometryLuaTest, ScriptSetParentsLiveWithTheirNodeAndLoopsAreCollected) {
  // Once the locals are cleared, the cell's parentNode is what keeps made alive, and kept reaches
  // up only through own. If a node did not hold its parent, the values 7 and 5 would be gone after
  // the collections.
  ASSERT_EQ(luatest::RunError(state, R"(
    local Node, AStar = require("Vorkelgame.Node"), require("Vorkelgame.AStar")
    grid = AStar.New(3, 3)
    local made = Node.New()
    made.x = 7
    grid:GetNode(1, 1).parentNode = made
    local own = Node.New()
    local up = Node.New()
    up.z = 5
    own.parentNode = up
    kept = own
    made, own, up = nil, nil, nil
    collectgarbage()
    collectgarbage()
  )"), "");
  EXPECT_EQ(luatest::Eval(state, "grid:GetNode(1, 1).parentNode.x"), "7");
  EXPECT_EQ(luatest::Eval(state, "kept.parentNode.z"), "5");

  // Loops of parents, through a cell and between nodes of their own, go with the last reference.
  ASSERT_EQ(luatest::RunError(state, R"(
    local Node = require("Vorkelgame.Node")
    local a, b = Node.New(), Node.New()
    a.parentNode = b
    b.parentNode = a
    local cell = grid:GetNode(2, 2)
    local c = Node.New()
    cell.parentNode = c
    c.parentNode = cell
    loopA, loopC = a, c
  )"), "");
  std::shared_ptr<Vorkelgame::Node> a =
      state.GetTable("_G").Get<std::shared_ptr<Vorkelgame::Node>>("loopA").value_or(nullptr);
  std::shared_ptr<Vorkelgame::Node> c =
      state.GetTable("_G").Get<std::shared_ptr<Vorkelgame::Node>>("loopC").value_or(nullptr);
  ASSERT_TRUE(a && c);
  // Weak pointers watch the nodes without keeping them alive. The node b has no global of its own
  // and is reached as the parent of a.
  std::weak_ptr<Vorkelgame::Node> weakA = a, weakB = a->parent(), weakC = c;
  // These C++ references must go before the collection, or the nodes could not expire whatever the
  // scripts let go.
  a.reset();
  c.reset();
  ASSERT_EQ(luatest::RunError(state, "loopA, loopC = nil, nil; collectgarbage(); collectgarbage()"), "");
  // Here a and b are each other's parent, so reference counts alone would hold the pair for good;
  // its end shows that the collector can see through the loop.
  EXPECT_TRUE(weakA.expired());
  EXPECT_TRUE(weakB.expired());
  EXPECT_FALSE(weakC.expired());  // the cell of the living grid holds it
  // Finalized userdata leave weak-keyed tables one cycle later: a few full cycles free the chain.
  ASSERT_EQ(luatest::RunError(state, "grid, kept = nil, nil; for i = 1, 6 do collectgarbage() end"), "");
  // With the grid gone, nothing outside the loop of c and its cell refers to either of them.
  EXPECT_TRUE(weakC.expired());
}
