// The editor's view controllers: limits from the scene configuration, pan, wheel zoom and jumps.
#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"

#include <memory>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraControllers.h"
#include "tests/mapeditor/EditorProject.h"

namespace edtest {
namespace {

using engine::Vector3;

// Steps the two view controllers by hand, without real input: the tests set a scene configuration,
// create a controller, then feed it wheel values, pointer positions or jump targets and call its
// update methods with a fixed time step. The top view takes its limits from the map size, the game
// view from the edges and the height range. Because both read the configuration when they start,
// SceneConfig has to come before Orth or Pers.
class EditorCameraControllerTest : public EditorTest {
 protected:
  void SceneConfig(int width, int height, float low = 10, float high = 30, float edge = 200) {
    auto row = std::make_shared<tpl_scene_config>();
    row->width = width;
    row->height = height;
    row->low = low;
    row->high = high;
    // The edges lie evenly around 0, by default from -200 to 200 on both axes.
    row->edgeMinX = row->edgeMinZ = -edge;
    row->edgeMaxX = row->edgeMaxZ = edge;
    Start().set_scene(row);
  }
  // No camera is added here and no frame is run: the controller wakes inside AddComponent and has
  // its own camera from then on.
  OrthCameraController* Orth() {
    return engine::GameObject::Create("OrthCameraController")->AddComponent<OrthCameraController>();
  }
  // A main camera looking down at 45 degrees from (0, 20, -20); the controller starts next frame.
  PersCameraController* Pers() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->AddComponent<engine::Camera>();
    // From 20 up and 20 back, a 45 degree view hits the ground at the origin, which makes the
    // expected positions easy to work out.
    go->transform()->set_position(Vector3(0, 20, -20));
    go->transform()->set_eulerAngles(Vector3(45, 0, 0));
    auto* c = go->AddComponent<PersCameraController>();
    Tick(1);
    return c;
  }
  // Height over width, the same value the controller keeps in w2hRatio. Without the casts the
  // integer division would give 0 on a wide screen.
  static float Ratio() { return float(engine::Screen::height()) / float(engine::Screen::width()); }
  static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(EditorCameraControllerTest, TopViewWakesWithSizeFiveAndMapLimits) {
  SceneConfig(40, 20);
  OrthCameraController* c = Orth();
  ASSERT_NE(c->GetCamera(), nullptr);
  EXPECT_TRUE(c->GetCamera()->orthographic());
  EXPECT_FLOAT_EQ(c->GetCamera()->orthographicSize(), 5);
  ExpectNear(c->transform()->position(), Vector3(0, 100, 0));
  ExpectNear(c->transform()->forward(), Vector3(0, -1, 0));
  EXPECT_NE(engine::GameObject::Find("Test"), nullptr);
  EXPECT_FLOAT_EQ(c->MaxOrthSize, 20);
  EXPECT_FLOAT_EQ(c->w2hRatio, Ratio());

  const float r = Ratio();
  struct Case { Vector3 in, out; };
  // On z, half the map height less the view size leaves 10 - 5 = 5, so 1000 ends at 5. On x the
  // limit is 15 times the screen ratio. A point inside the limits is left as it is.
  for (const Case& k : {Case{{1000, 100, 1000}, {15 * r, 100, 5}}, Case{{-1000, 100, -1000}, {-15 * r, 100, -5}},
                        Case{{1, 100, -2}, {1, 100, -2}}}) {
    c->SetPosition(k.in);
    ExpectNear(c->transform()->position(), k.out);
  }
}

TEST_F(EditorCameraControllerTest, TopViewCrossedLimitsSendAllButLowValuesToTheUpperOne) {
  SceneConfig(40, 20);
  OrthCameraController* c = Orth();
  c->GetCamera()->set_orthographicSize(12);  // more than half the map height: z limits 2 and -2
  // The size was set on the camera directly, so the limits are recomputed by hand: 10 - 12 gives
  // an upper limit of -2 and a lower one of 2.
  c->UpdateLimits();
  EXPECT_FLOAT_EQ(c->edgeMinZ, 2);
  EXPECT_FLOAT_EQ(c->edgeMaxZ, -2);
  // The lower limit is tested first: 1 and -5 are below 2 and become 2. The values 3 and 2 are not
  // below it but exceed the upper limit, so they become -2.
  for (auto [in, out] : {std::pair{1.0f, 2.0f}, {-5.0f, 2.0f}, {3.0f, -2.0f}, {2.0f, -2.0f}}) {
    c->SetPosition(Vector3(0, 100, in));
    EXPECT_FLOAT_EQ(c->transform()->position().z, out) << in;
  }
}

TEST_F(EditorCameraControllerTest, TopViewZoomStaysWithinMinAndMaxSize) {
  SceneConfig(40, 20);
  OrthCameraController* c = Orth();
  const float dt = 1.0f / 30;
  c->wheel = 3;
  // One update adds the wheel value to the size: 5 + 3 = 8.
  c->OnZoomUpdate(dt);
  EXPECT_FLOAT_EQ(c->GetCamera()->orthographicSize(), 8);
  // The wheel value is still 3, so without the maximum the size would grow to 38.
  for (int i = 0; i < 10; ++i) c->OnZoomUpdate(dt);
  EXPECT_FLOAT_EQ(c->GetCamera()->orthographicSize(), 20);
  c->wheel = 0;  // the wheel stopped: the size stays
  c->OnZoomUpdate(dt);
  EXPECT_FLOAT_EQ(c->GetCamera()->orthographicSize(), 20);
  c->wheel = -4;
  // Four steps of -4 would take 20 down to 4; the minimum holds it at 5, and the further updates
  // leave it there.
  for (int i = 0; i < 10; ++i) c->OnZoomUpdate(dt);
  EXPECT_FLOAT_EQ(c->GetCamera()->orthographicSize(), 5);
}

TEST_F(EditorCameraControllerTest, TopViewPanMovesOneUnitPerPixelAndSettles) {
  SceneConfig(40, 20);
  OrthCameraController* c = Orth();
  c->BeginPan(Vector3(100, 100, 0));
  // A pointer that has not moved since the press does not start a pan.
  c->PanTo(Vector3(100, 100, 0));
  EXPECT_EQ(c->state, CameraState::eDefault);
  c->PanTo(Vector3(104, 103, 0));
  EXPECT_EQ(c->state, CameraState::eMove);
  // The step count is bounded, so a pan that never settles fails the next check instead of hanging
  // the test.
  for (int i = 0; i < 300 && c->state == CameraState::eMove; ++i) c->OnMoveUpdate(1.0f / 30);
  EXPECT_EQ(c->state, CameraState::eDefault);
  // The camera moves against the drag: 4 right and 3 up takes it to -4 and -3. The tolerance
  // allows for a movement that stops just short of its target.
  ExpectNear(c->transform()->position(), Vector3(-4, 100, -3), 0.1f);
}

TEST_F(EditorCameraControllerTest, TopViewJumpCentresThePointWithinTheLimits) {
  SceneConfig(40, 20);
  OrthCameraController* c = Orth();
  // Cleared so that the messages checked below come from this jump.
  EditorLog::Clear();
  c->MoveCameraViewToWorldPoint(Vector3(3, 0, 2));
  ExpectNear(c->transform()->position(), Vector3(3, 100, 2));
  EXPECT_EQ(c->state, CameraState::eDefault);
  EXPECT_TRUE(EditorLog::Contains("格子坐标:")) << EditorLog::Dump();
  EXPECT_TRUE(EditorLog::Contains("当前视野中心坐标:")) << EditorLog::Dump();
  c->MoveCameraViewToWorldPoint(Vector3(100, 0, -100));
  ExpectNear(c->transform()->position(), Vector3(15 * Ratio(), 100, -5));
}

TEST_F(EditorCameraControllerTest, GameViewStartsWithTheMapBandLimits) {
  SceneConfig(40, 20, 10, 30);
  PersCameraController* c = Pers();
  ASSERT_NE(c->GetCamera(), nullptr);
  EXPECT_FLOAT_EQ(c->low, 10);
  EXPECT_FLOAT_EQ(c->high, 30);
  EXPECT_FLOAT_EQ(c->cameraHeight, 20);
  EXPECT_LT(c->cameraMinX, 0);
  EXPECT_GT(c->cameraMaxX, 0);
  // The starting z of -20 must lie strictly between the limits, or the controller would have no
  // room to move either way.
  EXPECT_LT(c->cameraMinZ, -20);
  EXPECT_GT(c->cameraMaxZ, -20);
  // At the limits the band's lower corners touch the near edge and its upper corners the far one.
  c->SetPosition(Vector3(-1000, 20, 1000));
  EXPECT_NEAR(c->ViewportGround(0, 0.8f, 0).z, 200, 1e-2f);
  // Which of the two left corners lies further out depends on the view, so the smaller x is the
  // one that must meet the edge.
  EXPECT_NEAR(std::min(c->ViewportGround(0, 0.2f, 0).x, c->ViewportGround(0, 0.8f, 0).x), -200, 1e-2f);
}

// Each recomputation of the game view's limits draws their rectangle on the ground (y 0) as four
// debug lines, as the move area draws its corners.
TEST_F(EditorCameraControllerTest, GameViewDrawsItsLimitRectangle) {
  SceneConfig(40, 20, 10, 30);
  PersCameraController* c = Pers();
  for (const Vector3& at : {Vector3(0, 20, -20), Vector3(-30, 20, 10)}) {
    c->SetPosition(at);
    Tick(1);  // the previous frame's lines are gone
    // Called directly after the frame has cleared the old lines, so the count of four covers just
    // this recomputation.
    c->OnLateUpdate();
    std::vector<std::pair<Vector3, Vector3>> lines;
    for (const engine::DebugLine& l : engine::DebugDraw::Lines()) lines.emplace_back(l.start, l.end);
    ASSERT_EQ(lines.size(), 4u);
    const Vector3 a(c->cameraMinX, 0, c->cameraMaxZ), b(c->cameraMaxX, 0, c->cameraMaxZ), d(c->cameraMaxX, 0, c->cameraMinZ),
        e(c->cameraMinX, 0, c->cameraMinZ);
    // The lines form a closed loop from the corner at minimum x and maximum z. Order and direction
    // count, as the vectors are compared element by element.
    const std::vector<std::pair<Vector3, Vector3>> expect = {{a, b}, {b, d}, {d, e}, {e, a}};
    EXPECT_EQ(lines, expect);
    EXPECT_LT(c->cameraMinX, c->cameraMaxX);
  }
}

TEST_F(EditorCameraControllerTest, GameViewZoomMovesAlongTheViewWithinLowAndHigh) {
  SceneConfig(40, 20, 10, 30);
  PersCameraController* c = Pers();
  const Vector3 f = c->transform()->forward();
  const float dt = 1.0f / 30;
  // The first pass zooms in from height 20 down to 10; the second starts there and zooms out to
  // 30.
  for (float s : {1.0f, -1.0f}) {
    const Vector3 start = c->transform()->position();
    // Both ends of the movement are set to the current position, so nothing left from the previous
    // pass pulls the camera along.
    c->origin = c->target = start;
    for (int i = 0; i < 60; ++i) {
      c->ZoomStep(s);
      c->OnZoomUpdate(dt);
      const float y = c->transform()->position().y;
      // Checked after each step, so a brief overshoot that is later corrected also fails.
      EXPECT_GE(y, 10 - 1e-3f);
      EXPECT_LE(y, 30 + 1e-3f);
    }
    const Vector3 moved = c->transform()->position() - start;
    // The cross product is zero when the path is parallel to the view, whichever way it runs.
    // Clamping the height alone would bend the path and fail here.
    EXPECT_NEAR(Vector3::Cross(moved.normalized(), f).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(c->transform()->position().y, s > 0 ? 10 : 30, 0.05f);
  }
  const Vector3 before = c->transform()->position();
  c->ZoomStep(0.0005f);  // |d| < 0.1: nothing
  c->OnZoomUpdate(dt);
  ExpectNear(c->transform()->position(), before);
}

TEST_F(EditorCameraControllerTest, GameViewPanKeepsTheGroundUnderThePointer) {
  SceneConfig(40, 20, 10, 30);
  PersCameraController* c = Pers();
  engine::Camera* cam = c->GetCamera();
  const Vector3 press(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0);
  c->BeginPan(press);
  const Vector3 ground = c->pressGround;
  // The pointer is about 8.5 pixels from the press; the next move, by 40 and 30, is 50 pixels away
  // and starts the pan.
  c->PanTo(press + Vector3(6, 6, 0));  // within 10 pixels: not yet a pan
  EXPECT_EQ(c->state, CameraState::eDefault);
  const Vector3 now = press + Vector3(40, 30, 0);
  c->PanTo(now);
  EXPECT_EQ(c->state, CameraState::eMove);
  for (int i = 0; i < 300 && c->state == CameraState::eMove; ++i) c->OnMoveUpdate(1.0f / 30);
  EXPECT_EQ(c->state, CameraState::eDefault);
  // The ground point grabbed at the press must now lie under the new pointer position, within the
  // distance at which the movement settles.
  ExpectNear(c->ScreenToGround(now), ground, 0.15f);
}

TEST_F(EditorCameraControllerTest, GameViewJumpCentresThePointClampedToTheLimits) {
  SceneConfig(40, 20, 10, 30);
  PersCameraController* c = Pers();
  // The camera has to stop short of the point to centre it: at height 20 and 45 degrees it stands
  // 20 behind, at z = 4 - 20 = -16.
  c->MoveCameraViewToWorldPoint(Vector3(3, 0, 4));
  ExpectNear(c->ViewportGround(0.5f, 0.5f, 0), Vector3(3, 0, 4));
  EXPECT_EQ(c->state, CameraState::eDefault);
  c->MoveCameraViewToWorldPoint(Vector3(1000, 0, 1000));
  EXPECT_FLOAT_EQ(c->transform()->position().x, c->cameraMaxX);
  EXPECT_FLOAT_EQ(c->transform()->position().z, c->cameraMaxZ);
  // Only x and z are clamped; the jump keeps the height.
  EXPECT_FLOAT_EQ(c->transform()->position().y, 20);
}

}  // namespace
}  // namespace edtest
