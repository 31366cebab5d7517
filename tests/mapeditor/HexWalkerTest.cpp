/*
 * Runs the walking preview through engine frames and checks its settings, its camera, the dots of
 * its path and its answer to mouse clicks. The fixture builds the scene in SetUp, and AddWalker
 * then puts a Player on the character and hands it the dot, the layout and the road before the
 * first Tick. A click is injected as mouse input at a projected screen point, so tests steer the
 * walker as a user would and read the result a frame or more later. The character, the camera and
 * the layout are shared between the fixture and the test bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/FieldArchive.h"
#include "mapeditor/hexmap/PreviewPlayer.h"
#include "support/EngineFixture.h"

using namespace HexMapEditor;
using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// A walkable floor at y = 0 on the layer "Terrain", a main camera and a character with an agent.
class HexWalkerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LayerMask::SetLayerName(9, "Terrain");
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(9);
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, level with the
    // navigation floor below.
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->set_size({40, 1, 40});
    engine::NavMeshBuildSource floor;
    floor.vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the 40 x 40 square.
    floor.indices = {0, 1, 2, 0, 2, 3};
    // A fatal failure here makes gtest skip the test body, so no test walks without a mesh. The
    // mesh is built before the agent is added further down.
    ASSERT_TRUE(engine::NavMesh::Build({floor}));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    camera_ = cam->AddComponent<engine::Camera>();

    dot_ = GameObject::Create("dot");
    character_ = GameObject::Create("character");
    // The walker starts on the centre of cell (0, 0), the cell the click tests count as its own.
    character_->transform()->set_position(layout_.OddqToCenter(0, 0));
    character_->AddComponent<engine::NavMeshAgent>();
    GameObject* model = GameObject::Create("model");
    model->transform()->SetParent(character_->transform(), false);
    model->AddComponent<engine::Animator>();
  }

  // Call this once per test and before the first Tick, so that the walker's first frame already
  // sees its dot, layout and road. The returned pointer is for looking only; the component stays
  // with the character.
  Player* AddWalker(CubeSet road) {
    auto* p = character_->AddComponent<Player>();
    p->dot = dot_;
    p->SetLayout(layout_);
    p->SetRoad(std::move(road));
    return p;
  }

  // A click on the screen point above a world point.
  void ClickAt(Vector3 world) {
    const Vector3 s = camera_->WorldToScreenPoint(world);
    engine::Input::InjectMouse({s.x, s.y}, 0, true);
    Tick();
    // The release is only queued here and takes effect in the next Tick. Callers that click again
    // put a Tick in between, so the button is up before the next press.
    engine::Input::InjectMouse({s.x, s.y}, 0, false);
  }

  a_Layout layout_;
  engine::Camera* camera_ = nullptr;
  GameObject* dot_ = nullptr;
  GameObject* character_ = nullptr;
};

// The walker's settings are read from a document under their names ("angel" as a pair; the older
// "angelX" and "angelY" still read) and copied by Instantiate.
TEST_F(HexWalkerTest, SettingsTravelUnderTheirNames) {
  nlohmann::json fields = {{"angel", {{"x", 40}, {"y", 15}}}, {"fov", 45}, {"distance", 9.5}, {"moveSpeed", 4},
                           {"stopDistance", 0.3}, {"radius", 0.2}, {"height", 1.5}, {"gap", 0.9},
                           {"moveSmooth", 12}, {"fovSpeed", 25}};
  // The second document holds nothing but the two older angle names, which is why the other
  // settings are checked only when the document has "fov".
  for (const nlohmann::json& f : {fields, nlohmann::json{{"angelX", 40}, {"angelY", 15}}}) {
    GameObject* go = GameObject::Create("walker");
    auto* p = go->AddComponent<Player>();
    engine::FieldArchive in = engine::FieldArchive::Reader(f);
    p->Fields(in);
    EXPECT_EQ(p->angel, engine::Vector2Int(40, 15));
    auto* copy = GameObject::Instantiate(go)->GetComponent<Player>();
    EXPECT_EQ(copy->angel, engine::Vector2Int(40, 15));
    if (f.contains("fov")) {
      EXPECT_EQ(copy->fov, 45);
      EXPECT_FLOAT_EQ(copy->distance, 9.5f);
      EXPECT_FLOAT_EQ(copy->fovSpeed, 25);
    }
  }
}

TEST_F(HexWalkerTest, CameraFollowsAtItsAngleAndDistance) {
  Player* p = AddWalker({});
  Tick();
  // The offset runs from the camera to the character, so its y is negative when the camera is
  // above. The two minus signs below cancel: with a distance of 7.5 and y about -6.14, asin(-6.14
  // / 7.5) is -55 degrees.
  const Vector3 offset = character_->transform()->position() - camera_->transform()->position();
  EXPECT_NEAR(offset.magnitude(), 7.5f, 1e-3f);
  EXPECT_NEAR(std::asin(-(-offset.y) / offset.magnitude()) * 57.29578f, -55.0f, 1e-2f);
  EXPECT_FLOAT_EQ(camera_->fieldOfView(), 60.0f);
  EXPECT_TRUE(p->playerStop());
}

TEST_F(HexWalkerTest, DotsSpreadEvenlyOverEachSegment) {
  Player* p = AddWalker({});
  Tick();
  // A fresh walker's destination is the origin, where these paths end: no extra point.
  p->DrawPath({{-2, 0, 0}, {0, 0, 0}});
  // Both ends carry a dot: a segment 2 long from x = -2 gives dots at -2, -1 and 0.
  ASSERT_EQ(p->pool().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(p->pool()[i]->transform()->position().x, -2.0f + static_cast<float>(i), 1e-5f);
  // The pool is emptied first, so the next check can speak only about the 0.6 segment, which is
  // too short for dots.
  p->ClearDot();
  p->DrawPath({{-0.6f, 0, 0}, {0, 0, 0}});
  EXPECT_TRUE(p->pool().empty());
  // A last corner away from the destination gets the destination appended.
  p->DrawPath({{-2, 0, 0}, {-1.4f, 0, 0}});
  EXPECT_EQ(p->pool().size(), 3u);  // nothing on the short segment, 3 dots on the 1.4 one
}

TEST_F(HexWalkerTest, ClicksWalkOnlyToReachableRoadCells) {
  const Vector3Int start = layout_.QddqToCube({0, 0});
  // Cells a and b continue from the start in a row, while the island has no road cell beside it.
  // The start is left out of the road on purpose, since a walk may begin off the road.
  const Vector3Int a = layout_.QddqToCube({1, 0}), b = layout_.QddqToCube({2, 0}), island = layout_.QddqToCube({4, 4});
  Player* p = AddWalker({a, b, island});
  Tick();
  auto* agent = character_->GetComponent<engine::NavMeshAgent>();
  // By the end of the first frame the walker's own radius, height and speed have reached the
  // agent.
  EXPECT_FLOAT_EQ(agent->radius(), 0.16f);
  EXPECT_FLOAT_EQ(agent->height(), 1.0f);
  EXPECT_FLOAT_EQ(agent->speed(), 3.0f);

  ClickAt(layout_.CubeToCenter(start));  // own cell
  Tick();
  EXPECT_TRUE(p->playerStop());
  ClickAt(layout_.CubeToCenter(island));  // on the road, not reachable
  Tick();
  EXPECT_TRUE(p->playerStop());

  ClickAt(layout_.CubeToCenter(b));
  // ClickAt has already run one frame, so the walk must begin in the very frame that sees the
  // press.
  EXPECT_FALSE(p->playerStop());
  Tick();  // the path's dots come a frame later
  EXPECT_FALSE(p->pool().empty());
  ASSERT_TRUE(TickUntil([&] { return p->playerStop(); }, 300));
  const Vector3 at = character_->transform()->position(), want = layout_.CubeToCenter(b);
  // Height is ignored. Neighbouring centres lie about 1 apart, so a tolerance of 0.25 still tells
  // the target cell from the one next to it.
  EXPECT_LT(std::hypot(at.x - want.x, at.z - want.z), 0.25f);
  EXPECT_TRUE(p->pool().empty());
}

TEST_F(HexWalkerTest, AnEmptyRoadNeverMoves) {
  Player* p = AddWalker({});
  Tick();
  // The cell clicked is right beside the start, so distance cannot be the reason for standing
  // still.
  ClickAt(layout_.OddqToCenter(1, 0));
  Tick(5);
  EXPECT_TRUE(p->playerStop());
  EXPECT_EQ(character_->transform()->position(), layout_.OddqToCenter(0, 0));
}

}  // namespace
