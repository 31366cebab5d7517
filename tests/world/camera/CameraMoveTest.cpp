// Camera gestures from injected touches and mouse over a physics ground; the world-map drag clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "launcher/UiManager.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraMove.h"
#include "world/camera/WorldMapDrag.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// Feeds injected touches and mouse input to camera components, one player frame at a time, and
// compares the resulting positions with fixed figures. Scene builds a ground and a camera for
// which pixels convert to ground units, AddMover adds the component that pans and zooms, and an
// injection shows no result until the next Tick. SetUp keeps the application settings and TearDown
// puts them back, because Platform replaces them for the whole process. The clamp, map drag and
// follow tests build their own objects and leave cam unset.
class CameraMoveTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = engine::Application::Current();
    // With the simulation left on, an injected touch could also arrive as a mouse button, and a
    // drag or pinch would be driven twice.
    Input::set_simulateMouseWithTouches(false);
  }
  void TearDown() override {
    engine::Application::Configure(saved);
    EngineTest::TearDown();
  }
  void Platform(engine::RuntimePlatform p) {
    engine::Application::Settings s = saved;
    s.platform = p;
    engine::Application::Configure(s);
  }
  // A 20 x 20 ground box at the origin and an orthographic main camera 10 above it looking down:
  // a pointer step of (screen height / 10) pixels is one ground unit.
  void Scene(float groundSize = 20) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->set_size({groundSize, 1, groundSize});
    // The box is 1 high and centred at y = -0.5, so its top face, the surface a pointer ray hits,
    // lies at y = 0.
    ground->transform()->set_position({0, -0.5f, 0});
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    cam = camGo->AddComponent<engine::Camera>();
    cam->set_orthographic(true);
    // The orthographic size is half the visible height, so the screen shows 10 units from bottom
    // to top; PixelsPerUnit divides by that 10.
    cam->set_orthographicSize(5);
    camGo->transform()->set_position({0, 10, 0});
    // A pitch of 90 degrees turns forward to -y: dragging moves the camera in x and z, while
    // zooming along forward lowers y.
    camGo->transform()->set_eulerAngles({90, 0, 0});
  }
  CameraMove* AddMover() { return engine::GameObject::Create("Mover")->AddComponent<CameraMove>(); }
  float PixelsPerUnit() const { return engine::Screen::height() / 10.0f; }
  Vector2 Center() const { return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}; }
  Vector3 CamPos() const { return cam->transform()->position(); }

  engine::Application::Settings saved;
  // Null until Scene has run, so CamPos must not be called before it.
  engine::Camera* cam = nullptr;
};

TEST_F(CameraMoveTest, MouseDragCoastsWithDecayingSteps) {
  Platform(engine::RuntimePlatform::LinuxPlayer);
  Scene();
  CameraMove* mover = AddMover();
  Tick();
  const Vector2 c = Center();
  Input::InjectMouse(c, 0, true);
  Tick();
  EXPECT_TRUE(mover->dragging());
  Input::InjectMousePosition({c.x + 0.5f * PixelsPerUnit(), c.y});
  Tick();
  EXPECT_NEAR(CamPos().x, -0.5f, 1e-3f);  // the ground point stays under the pointer
  Input::InjectMouseButton(0, false);
  std::vector<float> steps;
  // Measured from the position reached while dragging. The frame that sees the release already
  // takes the first coasting step, a full 0.5.
  float last = CamPos().x;
  for (int i = 0; i < 20; ++i) {
    Tick();
    steps.push_back(last - CamPos().x);
    last = CamPos().x;
  }
  const float expected[] = {0.5f, 0.35f, 0.245f, 0.1715f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(steps[i], expected[i], 1e-3f) << i;
  // Steps go on while the last one is above 0.01, then stop.
  float v = 0.5f;
  // Counts the coasting steps: 0.5 x 0.7^10 = 0.0141 is still above 0.01 and 0.5 x 0.7^11 = 0.0099
  // is not, so n becomes 11.
  int n = 0;
  while (v > 0.01f) ++n, v *= 0.7f;
  // Checks both sides of the cut-off: frames 0 to 10 must move the camera, frames 11 to 19 must
  // leave it still.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(steps[i] > 1e-6f, i < n) << i;
  EXPECT_LE(mover->moveDiff().magnitude(), 0.01f);
}

TEST_F(CameraMoveTest, MousePressOverNothingDoesNotDrag) {
  Platform(engine::RuntimePlatform::LinuxPlayer);
  // The ground spans -1 to 1 here while the screen shows 10 units of height, so a press near the
  // corner hits no collider.
  Scene(2);
  CameraMove* mover = AddMover();
  Tick();
  Input::InjectMouse({5, 5}, 0, true);  // outside the small ground
  Tick();
  EXPECT_FALSE(mover->dragging());
  Input::InjectMousePosition({100, 5});
  Tick();
  EXPECT_EQ(CamPos().x, 0.0f);
}

TEST_F(CameraMoveTest, TouchStopsTheCoastAndPinchClampsThenSpringsBack) {
  Scene();
  CameraMove* mover = AddMover();
  Tick();
  const Vector2 c = Center();
  const float ppu = PixelsPerUnit();
  Input::InjectTouch(0, engine::TouchPhase::Began, c);
  Tick();
  Input::InjectTouch(0, engine::TouchPhase::Moved, {c.x + 0.5f * ppu, c.y});
  Tick();
  EXPECT_NEAR(CamPos().x, -0.5f, 1e-3f);
  Input::InjectTouch(0, engine::TouchPhase::Ended, {c.x + 0.5f * ppu, c.y});
  Tick(3);  // coasting
  // 0.5 shrinks by a factor of 0.7 per frame, so after three frames the remainder is still well
  // above the 0.01 cut-off.
  EXPECT_GT(mover->moveDiff().magnitude(), 0.01f);
  // A new touch stops the coast at once.
  Input::InjectTouch(1, engine::TouchPhase::Began, c);
  Tick();
  const float stopped = CamPos().x;
  EXPECT_EQ(mover->moveDiff().magnitude(), 0.0f);
  Tick(2);
  EXPECT_EQ(CamPos().x, stopped);
  // Second finger: pinch reference, then a spread that would zoom 5 units: clamped at 3.
  Input::InjectTouch(2, engine::TouchPhase::Began, {c.x + 10, c.y});
  Tick(1, 0.1f);
  EXPECT_TRUE(mover->zooming());
  Input::InjectTouch(2, engine::TouchPhase::Moved, {c.x + 10 + 5000, c.y});
  Tick(1, 0.1f);  // 5000 px x 0.01 x 0.1 s = 5 units along forward (down)
  EXPECT_NEAR(mover->zoomTotal().magnitude(), 3.0f, 1e-4f);
  EXPECT_NEAR(CamPos().y, 7.0f, 1e-3f);
  // Lifting one finger: zooming off, the remaining finger re-anchors, the offset halves each frame.
  Input::InjectTouch(2, engine::TouchPhase::Ended, {c.x + 10 + 5000, c.y});
  Tick(1, 0.1f);
  std::vector<float> ys;
  for (int i = 0; i < 4; ++i) {
    // The offset starts at 3 and halves to 1.5, 0.75, 0.375 and 0.1875 below the rest height of
    // 10. The first reading of 8.5 shows that the frame that saw the lift had not yet begun the
    // return.
    Tick(1, 0.1f);
    ys.push_back(CamPos().y);
  }
  EXPECT_FALSE(mover->zooming());
  EXPECT_TRUE(mover->dragging());
  EXPECT_NEAR(ys[0], 8.5f, 1e-3f);
  EXPECT_NEAR(ys[1], 9.25f, 1e-3f);
  EXPECT_NEAR(ys[2], 9.625f, 1e-3f);
  EXPECT_NEAR(ys[3], 9.8125f, 1e-3f);
}

TEST_F(CameraMoveTest, ZoomResetOffKeepsTheOffsetAndNoCameraWaits) {
  CameraMove* mover = AddMover();
  mover->ZoomAutoReset = false;
  Tick(3);  // no main camera: nothing happens, nothing is logged
  EXPECT_EQ(mover->moveCamera(), nullptr);
  EXPECT_FALSE(log_->Contains("Camera.main is null!"));
  Scene();
  Tick();
  EXPECT_EQ(mover->moveCamera(), cam);
  const Vector2 c = Center();
  Input::InjectTouch(0, engine::TouchPhase::Began, c);
  Input::InjectTouch(1, engine::TouchPhase::Began, {c.x + 10, c.y});
  Tick(1, 0.1f);
  Input::InjectTouch(1, engine::TouchPhase::Moved, {c.x + 1010, c.y});
  Tick(1, 0.1f);  // 1 unit down
  Input::InjectTouch(1, engine::TouchPhase::Ended, {c.x + 1010, c.y});
  Input::InjectTouch(0, engine::TouchPhase::Ended, c);
  // With the reset on, five frames without fingers would have shrunk the offset to a few
  // hundredths; with it off the full unit remains.
  Tick(5, 0.1f);
  EXPECT_NEAR(CamPos().y, 9.0f, 1e-3f);
  EXPECT_NEAR(mover->zoomTotal().y, -1.0f, 1e-3f);
}

TEST_F(CameraMoveTest, WorldMapDragClampTable) {
  struct Case {
    Vector2 image, pos, expected;
  };
  const Vector2 panel(1280, 720);
  // The limit on each axis is half the image less the whole panel: 4000 / 2 - 1280 = 720 and 3000
  // / 2 - 720 = 780. For the 1000 x 800 image this gives -780 and -320, so the bounds cross, and
  // the lower ones, +780 and +320, are returned even for a position of 0.
  const Case cases[] = {
      {{4000, 3000}, {0, 0}, {0, 0}},
      {{4000, 3000}, {5000, 5000}, {720, 780}},
      {{4000, 3000}, {-5000, -5000}, {-720, -780}},
      {{4000, 3000}, {700, -779}, {700, -779}},
      {{1000, 800}, {0, 0}, {780, 320}},  // smaller than twice the panel: the lower bound wins
  };
  for (const Case& c : cases) {
    const Vector2 got = Vorkelgame::WorldMapDrag::Clamp(c.pos, c.image, panel);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
  }
}

TEST_F(CameraMoveTest, WorldMapDragFollowsThePointerWithinTheClamp) {
  auto* root = engine::GameObject::Create("UIRoot");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution({1280, 720});
  UiManager::Instance().UIRoot = root;
  auto* canvasGo = engine::GameObject::Create("Canvas");
  auto* canvas = canvasGo->AddComponent<engine::RectTransform>();
  canvas->set_sizeDelta({1280, 720});
  auto* imgGo = engine::GameObject::Create("Map");
  auto* img = imgGo->AddComponent<engine::RectTransform>();
  img->set_sizeDelta({4000, 3000});
  auto* drag = imgGo->AddComponent<Vorkelgame::WorldMapDrag>();
  drag->canvas = canvas;
  drag->imgRect = img;
  Tick();
  EXPECT_EQ(drag->panelSize().x, 1280);
  engine::ui::PointerEventData e;
  e.position = {100, 100};
  drag->OnPointerDown(e);
  // The image moves by the pointer's travel since the press, here 300 and 50, and does not jump to
  // the pointer itself.
  e.position = {400, 150};
  drag->OnDrag(e);
  EXPECT_EQ(img->anchoredPosition().x, 300);
  EXPECT_EQ(img->anchoredPosition().y, 50);
  e.position = {4000, -4000};
  drag->OnDrag(e);
  EXPECT_EQ(img->anchoredPosition().x, 720);
  EXPECT_EQ(img->anchoredPosition().y, -780);
  // The manager is shared between tests, so it must not keep pointing at this test's root.
  UiManager::Instance().UIRoot = nullptr;
}

}  // namespace

namespace {

TEST_F(CameraMoveTest, FollowTrailsTheObjectAndTheEditMarkerLeavesWhenPlaying) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  camGo->AddComponent<engine::Camera>();
  auto* target = engine::GameObject::Create("Target");
  target->transform()->set_position({10, 0, 10});
  auto* follow = target->AddComponent<CameraFollow>();
  EXPECT_EQ(follow->m_camera.get(), camGo->transform());
  Tick(1, 0.1f);  // half way (0.1 s x 5)
  const Vector3 goal = Vector3(10, 0, 10) + follow->offset;
  EXPECT_NEAR(camGo->transform()->position().x, goal.x * 0.5f, 1e-3f);
  // Each 0.1 s frame leaves half of the remaining distance, so 200 frames leave nothing
  // measurable.
  Tick(200, 0.1f);
  EXPECT_NEAR(Vector3::Distance(camGo->transform()->position(), goal), 0.0f, 1e-3f);
  const Vector3 look = (Vector3(10, 0, 10) - camGo->transform()->position()).normalized();
  // 0.999 allows about 2.6 degrees between the view direction and the line to the target.
  EXPECT_GT(Vector3::Dot(camGo->transform()->forward(), look), 0.999f);

  const engine::Ref<CityCameraConfiger> playing(engine::GameObject::Create("City")->AddComponent<CityCameraConfiger>());
  Tick();
  EXPECT_FALSE(playing.alive());
  engine::Application::Settings s = saved;
  s.isPlaying = false;
  engine::Application::Configure(s);
  const engine::Ref<CityCameraConfiger> editing(engine::GameObject::Create("City")->AddComponent<CityCameraConfiger>());
  Tick();
  EXPECT_TRUE(editing.alive());
}

}  // namespace
