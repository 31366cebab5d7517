// Physics rays, ground heights, navigation paths, debug lines and camera units of the LuaUtil helpers.
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/core/DebugDraw.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "scripting/LuaUtilPlaneLua.h"
#include "world/camera/CameraUnit.h"

using namespace Vorkelgame;

namespace {

// One table row: a Lua expression and the exact text it must evaluate to.
struct Case {
  std::string expr;
  std::string expected;
};

class PhysicsHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    // Opens the "engine" table that the base fixture has already filled. NavMeshAgent names
    // Component as its base, so this has to come after the base SetUp.
    lua::Module m(*lua_, "engine");
    m.Class<engine::NavMeshAgent, engine::Component>("NavMeshAgent");
    m.Class<engine::NavMeshPath>("NavMeshPath")
        .Property("corners", [](engine::NavMeshPath& p) { return p.GetCorners(); })
        .Property("status", [](engine::NavMeshPath& p) { return static_cast<int>(p.status()); });
    RegisterLuaUtilPlane(*lua_);
    // The main camera 10 above the ground, 10 behind the origin, looking down at 45 degrees.
    auto* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 10, -10});
    go->transform()->set_eulerAngles({45, 0, 0});
    camera_ = go->AddComponent<engine::Camera>();
    SetGlobal("cam", camera_);
    // rc joins the two results of Raycast, the hit flag and the point, into one string, so a
    // single comparison covers both.
    ASSERT_TRUE(lua_->DoString(R"(
      U = require('Vorkelgame.LuaUtil')
      function v3(v) return fmt(v.x, v.y, v.z) end
      function rc(...) local ok, p = U.Raycast(...) return tostring(ok) .. ' ' .. v3(p) end
    )"));
  }
  // A box collider with its top face at `top`, `size` wide, centred on (x, z), on `layer`.
  engine::BoxCollider* Ground(float x, float z, float top, float size, int layer = 0) {
    auto* go = engine::GameObject::Create("ground");
    go->set_layer(layer);
    // The box is 1 high and its position is its centre, so a top of 3 puts the centre at 2.5 and
    // the box between 2 and 3.
    go->transform()->set_position({x, top - 0.5f, z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->set_size({size, 1, size});
    return box;
  }
  void Expect(const std::vector<Case>& cases) {
    // The expression is added to the failure message, since all rows of a table share this one
    // line.
    for (const Case& c : cases) EXPECT_EQ(luatest::Eval(*lua_, c.expr), c.expected) << c.expr;
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(PhysicsHelpersTest, ScreenRaysHitTheNearestColliderOnTheMask) {
  // The ray through the middle of the screen runs along the view direction. From (0, 10, -10) at
  // 45 degrees it loses as much height as it gains in z: it meets height 2 at z = -2 and height 0
  // at z = 0, after 10 * sqrt(2), about 14.1.
  const std::string cx = std::to_string(camera_->pixelWidth() / 2.0), cy = std::to_string(camera_->pixelHeight() / 2.0);
  const std::string centre = "cam, " + cx + ", " + cy + ", 0";
  Expect({{"rc(" + centre + ", 100, -1)", "false 0.000 0.000 0.000"}});  // nothing to hit
  Ground(0, 0, 0, 100);
  // The block covers z from -3 to 3, so the ray meets its top at z = -2 before reaching the
  // ground. The mask has one bit per layer: 1 admits layer 0 only, 1 << 9 neither collider, and -1
  // both.
  Ground(0, 0, 2, 6, 8);  // a block on layer 8 in the middle
  Expect({
      {"rc(" + centre + ", 100, -1)", "true 0.000 2.000 -2.000"},             // the block is nearer
      {"rc(" + centre + ", 100, 1)", "true 0.000 0.000 0.000"},               // layer 0 only: the ground
      {"rc(" + centre + ", 10, 1)", "false 0.000 0.000 0.000"},               // 14.1 away: too far
      {"rc(" + centre + ", 100, " + std::to_string(1 << 9) + ")", "false 0.000 0.000 0.000"},
  });
  EXPECT_NE(luatest::Eval(*lua_, "U.Raycast(nil, 0, 0, 0, 100, -1)").find("the camera is null or destroyed"),
            std::string::npos);
}

TEST_F(PhysicsHelpersTest, GroundHeightsBetweenMinusOneAndFifty) {
  Expect({{"fmt(U.GetHeight(0, 0, -1))", "0.000"}});  // empty ground
  // The boxes are 4 wide and 10 apart, so a query at one centre sees no other box. This one covers
  // -2 to 2 on both axes, which includes (1.5, -1.5) but not (5, 5). A miss returns 0, the same
  // number as real ground at height 0, so callers cannot tell the two apart.
  Ground(0, 0, 3, 4);
  Ground(10, 0, 60, 4);     // above the ray's start
  Ground(20, 0, -0.9f, 4);  // just above the lowest height
  Ground(30, 0, -2, 4);     // below it
  // The mask decides here: -1 finds the top at 7, while 1 admits layer 0 only and gives 0.
  Ground(40, 0, 7, 4, 8);
  Expect({
      {"fmt(U.GetHeight(0, 0, -1))", "3.000"},
      {"fmt(U.GetHeight(1.5, -1.5, -1))", "3.000"},
      {"fmt(U.GetHeight(10, 0, -1))", "0.000"},
      {"fmt(U.GetHeight(20, 0, -1))", "-0.900"},
      {"fmt(U.GetHeight(30, 0, -1))", "0.000"},
      {"fmt(U.GetHeight(40, 0, -1))", "7.000"},
      {"fmt(U.GetHeight(40, 0, 1))", "0.000"},
      {"fmt(U.GetHeight(5, 5, -1))", "0.000"},
  });
}

TEST_F(PhysicsHelpersTest, NavigationPathsFromTheAgent) {
  engine::NavMeshBuildSource floor;
  // A flat 10 by 10 square, split below into two triangles along the diagonal from corner 0 to
  // corner 2.
  floor.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
  floor.indices = {0, 1, 2, 0, 2, 3};
  ASSERT_TRUE(engine::NavMesh::Build({floor}));
  auto* go = engine::GameObject::Create("agent");
  go->transform()->set_position({1, 0, 1});
  SetGlobal("agent", go->AddComponent<engine::NavMeshAgent>());
  // nav prints the status, the number of corners and the last corner. Height is only checked to
  // within 0.2, because the built mesh need not lie exactly on the floor. A straight walk from (1,
  // 1) to (9, 9) has two corners, its start and its end.
  ASSERT_TRUE(lua_->DoString(R"(
    function nav(x, y, z)
      local path, status = U.CalcNavMeshPath(agent, x, y, z)
      local c = path.corners
      if #c == 0 then return status .. ' none' end
      return status .. ' ' .. #c .. ' ' .. fmt(c[#c].x, c[#c].z) .. ' ' .. tostring(math.abs(c[#c].y) < 0.2)
    end
  )"));
  Expect({
      {"nav(9, 0, 9)", "0 2 9.000 9.000 true"},
      {"nav(20, 0, 9)", "2 none"},  // off the mesh
      {"U.CalcNavMeshPath(agent, 9, 0, 9) ~= U.CalcNavMeshPath(agent, 9, 0, 9)", "true"},  // a new path each call
  });
  // Eval hands back the error text when an expression fails, so the message can be searched like a
  // result.
  EXPECT_NE(luatest::Eval(*lua_, "U.CalcNavMeshPath(nil, 1, 0, 1)").find("the agent is null or destroyed"),
            std::string::npos);
}

TEST_F(PhysicsHelpersTest, DebugLinesAndTheCameraVisualArea) {
  Tick();
  ASSERT_EQ(luatest::RunError(*lua_, "U.GetCameraVisualArea()"), "");
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());  // nothing to hit, nothing drawn
  // Wide enough for the rays through all four screen corners to land on it; a ray without a hit
  // draws no line.
  Ground(0, 0, 0, 1000);
  ASSERT_EQ(luatest::RunError(*lua_, "U.GetCameraVisualArea()"), "");
  std::vector<engine::DebugLine> lines = engine::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 4u);
  for (const engine::DebugLine& l : lines) {
    EXPECT_EQ(l.color, engine::Color::green());
    EXPECT_NEAR(l.end.y, 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(l.start, {0, 10, -10}), 0.3f / std::cos(0.5f), 0.2f);  // near plane
  }
  EXPECT_LT(lines[0].end.x, 0);  // lower left
  EXPECT_GT(lines[3].end.x, 0);  // upper right
  // The upper edge of the view looks further ahead, so its ray lands at a larger z.
  EXPECT_GT(lines[3].end.z, lines[1].end.z);
  Tick();  // those last one frame
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());

  // Five numbers give a start at z = 0 and an end with three coordinates; six give both points in
  // full.
  ASSERT_EQ(luatest::RunError(*lua_, "U.DrawLine(100, 200, 1, 2, 3) U.DrawLine(4, 5, 6, 7, 8, 9)"), "");
  // Unlike the lines of the visual area, these carry a duration of 10000 and must still be listed
  // after this much time.
  Tick(100, 1.0f);
  lines = engine::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].start, engine::Vector3(100, 200, 0));
  EXPECT_EQ(lines[0].end, engine::Vector3(1, 2, 3));
  EXPECT_EQ(lines[1].start, engine::Vector3(4, 5, 6));
  EXPECT_EQ(lines[1].end, engine::Vector3(7, 8, 9));
  EXPECT_EQ(lines[1].color, engine::Color::red());
  EXPECT_EQ(lines[1].duration, 10000.0f);
}

TEST_F(PhysicsHelpersTest, CameraUnitsAreAddedOnce) {
  auto* go = engine::GameObject::Create("uiCam");
  SetGlobal("go", go);
  // The second call finds the component already there and adds none, and nil is accepted without a
  // script error.
  ASSERT_EQ(luatest::RunError(*lua_, "U.AddCameraUnit(go) U.AddCameraUnit(go) U.AddCameraUnit(nil)"), "");
  EXPECT_EQ(go->GetComponents<CameraUnit>().size(), 1u);
}

}  // namespace
