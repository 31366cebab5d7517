// The editor camera manager driven by injected input on the fixed-step clock: views, modes, clicks,
// painting strokes, pans and the wheel over a loaded map scene.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "mapeditor/scene/CameraManager.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class EditorCameraManagerTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    // Scene rows with camera heights and a wide edge rectangle for the game view.
    project_->Table("tpl_scene_config",
                    {"tmplId", "width", "height", "resourceId", "name", "low", "high", "edgeMinX", "edgeMaxX", "edgeMinZ", "edgeMaxZ"},
                    {{"k1", {"1", "10", "10", "\"map_a\"", "\"a\"", "5", "30", "-500", "500", "-500", "500"}},
                     {"k2", {"2", "20", "10", "\"map_b\"", "\"b\"", "5", "30", "-500", "500", "-500", "500"}}});
  }
  void TearDown() override {
    Input::ResetInputAxes();
    EditorSceneTest::TearDown();
  }
  // Starts the editor and opens a 10 x 10 map (15 rows, 17 cols), or a 20 x 10 one.
  CameraManager& OpenMap(bool wide = false) {
    StartEditor();
    EventManager::I().AddListener(Events::UI_CLOSE_ALL, [this](IEvent*) { ++closeAll_; });
    EventManager::I().AddListener(Events::CREATE_MAP_NODE, [this](IEvent* e) {
      created_.push_back(std::any_cast<MapGrid*>(dynamic_cast<ObjEvent*>(e)->obj));
    });
    EventManager::I().AddListener(Events::ALTER_MAP_NODE, [this](IEvent* e) {
      altered_.push_back(std::any_cast<MapNode*>(dynamic_cast<ObjEvent*>(e)->obj));
    });
    Open(wide ? Map(100, 2, "map_b", 20, 10) : Map(100, 1, "map_a", 10, 10));
    Tick();  // the game view's controller starts
    CameraManager* m = CameraManager::Current();
    EXPECT_TRUE(m && m->cc);
    return *m;
  }
  static MapGrid* Cell(int row, int col) { return MapGridManager::I().GetGrid(row, col); }
  static Vector2 ScreenOf(const MapGrid* g) {
    const Vector3 s = CameraManager::I().main()->WorldToScreenPoint(g->transform()->position());
    return {s.x, s.y};
  }
  void Move(Vector2 p, int frames = 1) {
    Input::InjectMousePosition(p);
    Tick(frames);
  }
  void Button(int button, bool down) {
    Input::InjectMouseButton(button, down);
    Tick();
  }
  void Click(Vector2 p) {
    Move(p);
    Button(0, true);
    Button(0, false);
  }
  static std::vector<MapGrid*> RoadCells() {
    std::vector<MapGrid*> out;
    for (auto& row : MapGridManager::I().grids)
      for (auto& g : row)
        if (g && g->state == MapGridState::Road) out.push_back(g.get());
    return out;
  }
  // The horizontal distance of a cell's centre from a ground point.
  static float Flat(const MapGrid* g, const Vector3& p) {
    const Vector3 d = g->transform()->position() - p;
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
  // An overlay canvas with an image over the screen rectangle (0, 0) - (size, size).
  void AddPanel(float size) {
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::ui::EventSystem>();
    es->AddComponent<engine::ui::StandaloneInputModule>();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* panel = engine::ui::CreateUIObject("Panel", canvas->transform());
    auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({0, 0});
    rt->set_sizeDelta({size, size});
    panel->AddComponent<engine::ui::Image>();
    Tick();
  }

  int closeAll_ = 0;
  std::vector<MapGrid*> created_;
  std::vector<MapNode*> altered_;
};

TEST_F(EditorCameraManagerTest, SettersBeforeAnyMapSceneAreIgnored) {
  CameraManager& early = CameraManager::I();
  EXPECT_EQ(engine::GameObject::Find("CameraManager"), early.gameObject());
  early.SetModeState(ModeState::eWalkable);
  early.SetWalkableToolState(WalkableToolState::eEraser);
  early.SetWalkableToolRadius(3);
  early.SetViewState(ViewState::eTop);
  EXPECT_EQ(early.modeState, ModeState::eNormal);
  EXPECT_TRUE(early.IsBrush());
  EXPECT_FLOAT_EQ(early.brushRadius, 1);
  EXPECT_EQ(early.viewState, ViewState::eGame);
  EXPECT_EQ(early.main(), nullptr);
  early.MoveCameraViewToWorldPoint(Vector3(1, 0, 1));  // nothing without a controller
  float y = 0;
  EXPECT_FALSE(early.GetTerrainOffsetY(Vector3(), y));

  // The launcher sets the cameras up before the layers hear of the loaded scene.
  bool readyWhenLoaded = false;
  StartEditor();
  EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) {
    CameraManager* m = CameraManager::Current();
    readyWhenLoaded = m && m->cc && m->ui() && m->walkPlane();
  });
  Open(Map(100, 1, "map_a", 10, 10));
  EXPECT_TRUE(readyWhenLoaded);
  CameraManager& m = CameraManager::I();
  EXPECT_EQ(m.modeState, ModeState::eNormal);
  EXPECT_EQ(m.cc.get(), m.gameController());
  EXPECT_EQ(m.gameController()->gameObject()->name(), "Main Camera");
  EXPECT_FALSE(engine::GameObject::Find("OrthCameraController"));  // made inactive
  m.SetModeState(ModeState::eWalkable);
  m.SetWalkableToolState(WalkableToolState::eEraser);
  m.SetWalkableToolRadius(2);
  EXPECT_EQ(m.modeState, ModeState::eWalkable);
  EXPECT_TRUE(m.IsEraser());
  EXPECT_FLOAT_EQ(m.brushRadius, 2);
}

TEST_F(EditorCameraManagerTest, MissingWalkPlaneIsLoggedAndHeightProbesAnswerFalse) {
  {
    // Rewrite map_a without its walk plane.
    nlohmann::json doc;
    std::ifstream(projectDir_ / "Assets/Scenes/map_a.scene") >> doc;
    auto& roots = doc["roots"];
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](const nlohmann::json& r) { return r["name"] == "Adventure_Walkplane"; }),
                roots.end());
    SaveDocument(doc, projectDir_ / "Assets/Scenes/map_a.scene");
    engine::AssetDatabase::Refresh();
  }
  CameraManager& m = OpenMap();
  EXPECT_TRUE(EditorLog::Contains("Couldn't find Adventure_Walkplane in this scene!!!")) << EditorLog::Dump();
  float y = 7;
  EXPECT_FALSE(m.GetTerrainOffsetY(Cell(7, 8)->transform()->position(), y));
  EXPECT_FLOAT_EQ(y, 7);
}

// The height probe answers what a ray cast from y 100 straight down answers, over the walk plane
// (through the colliders the physics index finds) and beside it.
TEST_F(EditorCameraManagerTest, HeightProbesAnswerLikeTheRayCast) {
  CameraManager& m = OpenMap();
  ASSERT_TRUE(m.walkPlane());
  auto* plane = m.walkPlane()->AddComponent<engine::BoxCollider>();
  plane->set_size(Vector3(20, 0.1f, 20));
  m.walkPlane()->transform()->set_position(Vector3(0, -0.05f, 0));
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  rock->AddComponent<engine::BoxCollider>()->set_size(Vector3(0.5f, 0.5f, 0.5f));
  rock->transform()->set_position(Cell(3, 3)->transform()->position() + Vector3(0, 1.5f, 0));
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->AddComponent<engine::BoxCollider>()->set_size(Vector3(1, 1, 1));
  far->transform()->set_position(Vector3(30, -3, 0));
  struct Case {
    Vector3 at;
    bool hits;
    float y;
  };
  const Vector3 cell = Cell(7, 8)->transform()->position();
  for (const Case& c : {Case{cell, true, 0.0f}, Case{Cell(3, 3)->transform()->position(), true, 1.75f},
                        Case{Vector3(9.5f, 0, -9.5f), true, 0.0f}, Case{Vector3(30, 0, 0), true, -2.5f},
                        Case{Vector3(50, 0, 50), false, 0.0f}}) {
    SCOPED_TRACE(c.at.x);
    // Twice: the physics index stands from the second query on.
    for (int pass = 0; pass < 3; ++pass) {
      float y = 42;
      EXPECT_EQ(m.GetTerrainOffsetY(c.at, y), c.hits);
      engine::RaycastHit hit;
      const bool cast = engine::Physics::Raycast(Vector3(c.at.x, 100, c.at.z), Vector3(0, -1, 0), hit, engine::Physics::kInfinity,
                                                 engine::Physics::AllLayers);
      EXPECT_EQ(cast, c.hits);
      if (c.hits) {
        EXPECT_NEAR(y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(y, hit.point.y);
      }
    }
  }
}

TEST_F(EditorCameraManagerTest, TopViewDeactivatesTheMainCameraAndBack) {
  CameraManager& m = OpenMap();
  engine::GameObject* main = m.mainCameraObject();
  ASSERT_TRUE(main);
  m.SetViewState(ViewState::eTop);
  EXPECT_EQ(m.viewState, ViewState::eTop);
  EXPECT_FALSE(main->activeSelf());
  ASSERT_TRUE(m.topController());
  EXPECT_TRUE(m.topController()->gameObject()->activeSelf());
  EXPECT_EQ(m.cc.get(), m.topController());
  EXPECT_EQ(m.main(), m.topController()->GetCamera());
  EXPECT_TRUE(m.main()->orthographic());
  // The top view's ground point is the camera's screen-to-world point.
  const Vector3 centre = m.MousePos2WorldPos(Vector3(m.main()->pixelWidth() * 0.5f, m.main()->pixelHeight() * 0.5f, 0));
  EXPECT_NEAR(centre.x, 0, 1e-3f);
  EXPECT_NEAR(centre.z, 0, 1e-3f);

  m.SetViewState(ViewState::eGame);
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(m.topController()->gameObject()->activeSelf());
  EXPECT_EQ(m.cc.get(), m.gameController());
  // The game view's ground point lies on y = 0 under the pointer.
  const Vector2 s = ScreenOf(Cell(7, 8));
  const Vector3 g = m.MousePos2WorldPos(Vector3(s.x, s.y, 0));
  EXPECT_NEAR(g.y, 0, 1e-4f);
  EXPECT_LT(Flat(Cell(7, 8), g), 1e-2f);
}

TEST_F(EditorCameraManagerTest, AClickUnderTenPixelsPaintsOneCellOnRelease) {
  CameraManager& m = OpenMap();
  m.SetModeState(ModeState::eWalkable);
  MapGrid* target = Cell(7, 8);
  const Vector2 p = ScreenOf(target);
  Move(p);
  Button(0, true);
  Move(p + Vector2(6, 5));  // 7.8 pixels: still a click
  EXPECT_TRUE(RoadCells().empty());
  EXPECT_EQ(m.state, CameraState::eDefault);
  Button(0, false);
  EXPECT_EQ(RoadCells(), std::vector<MapGrid*>{target});
  EXPECT_EQ(m.state, CameraState::eDefault);
  EXPECT_GE(closeAll_, 1);  // the click's edit state closes the windows

  m.SetWalkableToolState(WalkableToolState::eEraser);
  Click(p);
  EXPECT_TRUE(RoadCells().empty());
  Click(Vector2(-500, -500));  // nowhere on the grid: nothing
  EXPECT_TRUE(RoadCells().empty());
}

TEST_F(EditorCameraManagerTest, ADragPaintsTheCellsWithinTheRadiusEachFrameUntilOriginMeetsTarget) {
  CameraManager& m = OpenMap();
  m.SetModeState(ModeState::eWalkable);
  m.SetWalkableToolRadius(1);
  const Vector2 from = ScreenOf(Cell(7, 4)), to = ScreenOf(Cell(7, 12));
  Move(from);
  Button(0, true);
  Move(to);  // one move of many pixels: a drag
  ASSERT_EQ(m.state, CameraState::eBrush);
  const Vector3 ground = m.MousePos2WorldPos(Vector3(to.x, to.y, 0));
  int near = 0;
  for (auto& row : MapGridManager::I().grids)
    for (auto& g : row) {
      const float d = Flat(g.get(), ground);
      if (d <= 1.0f) {
        EXPECT_EQ(g->state, MapGridState::Road) << g->cellName();
        ++near;
      }
      if (d > 1.0f + AdventureConst::GridRadius + 1e-3f) EXPECT_EQ(g->state, MapGridState::Default) << g->cellName();
    }
  EXPECT_GE(near, 5);
  EXPECT_EQ(Cell(7, 4)->state, MapGridState::Default);  // strokes paint where the pointer is, not at the press

  // Held still, the stroke keeps painting at its point every frame until origin and target meet.
  int frames = 0;
  while (m.state == CameraState::eBrush && frames < 100) {
    Cell(7, 12)->ChangeState(MapGridState::Default);
    Tick();
    ++frames;
    if (m.state == CameraState::eBrush) EXPECT_EQ(Cell(7, 12)->state, MapGridState::Road) << frames;
  }
  EXPECT_GT(frames, 2);
  EXPECT_EQ(m.state, CameraState::eDefault);
  Cell(7, 12)->ChangeState(MapGridState::Default);
  Tick(3);
  EXPECT_EQ(Cell(7, 12)->state, MapGridState::Default);
  Button(0, false);

  // The eraser drags the same way.
  m.SetWalkableToolState(WalkableToolState::eEraser);
  Move(from);
  Button(0, true);
  Move(to);
  EXPECT_EQ(Cell(7, 11)->state, MapGridState::Default);
  Button(0, false);
  EXPECT_TRUE(TickUntil([&] { return m.state == CameraState::eDefault; }, 100));
  for (MapGrid* g : RoadCells()) EXPECT_GT(Flat(g, ground), 1.0f) << g->cellName();
}

TEST_F(EditorCameraManagerTest, AClickOnANodesCellAltersItAndAFreeCellCreatesOne) {
  CameraManager& m = OpenMap();
  MapNode* node = MapNodeManager::I().CreateMapNode("n", 1, 0, 0, 0, Cell(6, 6));
  ASSERT_TRUE(node);
  ASSERT_EQ(Cell(6, 6)->node, node);
  m.SetModeState(ModeState::eInteractive);
  EditorLog::Clear();
  Click(ScreenOf(Cell(6, 6)));
  EXPECT_EQ(altered_, std::vector<MapNode*>{node});
  EXPECT_TRUE(created_.empty());
  EXPECT_TRUE(EditorLog::Contains("点击鼠标左键, 6, 6")) << EditorLog::Dump();
  Click(ScreenOf(Cell(8, 9)));
  EXPECT_EQ(created_, std::vector<MapGrid*>{Cell(8, 9)});
  EXPECT_EQ(altered_.size(), 1u);
  EXPECT_TRUE(RoadCells().empty());  // clicks in this mode do not paint

  // The trigger mode toggles the clicked cell in the current node's trigger.
  node->SetTrigger(5);
  const size_t before = node->mTrigger->grids.size();
  MapNodeManager::I().curNode = engine::Ref<MapNode>(node);
  m.SetModeState(ModeState::eTrigger);
  Click(ScreenOf(Cell(7, 7)));
  EXPECT_EQ(node->mTrigger->grids.size(), before + 1);
  Click(ScreenOf(Cell(7, 7)));
  EXPECT_EQ(node->mTrigger->grids.size(), before);
  EXPECT_EQ(created_.size(), 1u);
}

TEST_F(EditorCameraManagerTest, APressOnTheUIReleasedOverTheMapIsNoClick) {
  CameraManager& m = OpenMap();
  AddPanel(120);
  const Vector2 cell = ScreenOf(Cell(8, 9));
  ASSERT_GT(std::min(cell.x, cell.y), 120.0f);
  for (ModeState mode : {ModeState::eInteractive, ModeState::eWalkable}) {
    m.SetModeState(mode);
    const size_t created = created_.size(), roads = RoadCells().size();
    Move(Vector2(60, 60));
    Button(0, true);
    Move(cell);
    Button(0, false);
    Tick(3);
    EXPECT_EQ(created_.size(), created) << static_cast<int>(mode);
    EXPECT_EQ(RoadCells().size(), roads) << static_cast<int>(mode);
    Click(cell);  // a press over the map counts again
  }
  EXPECT_EQ(created_, std::vector<MapGrid*>{Cell(8, 9)});
  EXPECT_EQ(RoadCells(), std::vector<MapGrid*>{Cell(8, 9)});
}

TEST_F(EditorCameraManagerTest, AreaModeClicksAndStrokesPaintTheCurrentArea) {
  CameraManager& m = OpenMap();
  MapAreaManager& areas = MapAreaManager::I();
  areas.CreateArea();
  areas.Show();  // the main panel shows the area layer in this mode
  MapGridManager::I().Hide();
  m.SetModeState(ModeState::eArea);
  Click(ScreenOf(areas.GetGrid(7, 8)));
  EXPECT_EQ(areas.GetGrid(7, 8)->areaId, 1);
  EXPECT_EQ(areas.GetAreaByPos(7, 9), -1);
  m.SetWalkableToolRadius(1);
  Move(ScreenOf(areas.GetGrid(7, 3)));
  Button(0, true);
  Move(ScreenOf(areas.GetGrid(7, 13)));
  Button(0, false);
  EXPECT_EQ(areas.GetAreaByPos(7, 13), 1);
  EXPECT_EQ(areas.GetAreaByPos(7, 12), 1);
  EXPECT_EQ(areas.GetAreaByPos(7, 3), -1);
  EXPECT_TRUE(RoadCells().empty());  // the grid layer is not painted
  m.SetWalkableToolState(WalkableToolState::eEraser);
  Click(ScreenOf(areas.GetGrid(7, 8)));
  EXPECT_EQ(areas.GetAreaByPos(7, 8), -1);
}

TEST_F(EditorCameraManagerTest, WheelMotionClosesTheWindowsAndZoomsTheTopViewOncePerFrame) {
  CameraManager& m = OpenMap(true);  // 20 x 10: the top view may grow to size 10
  closeAll_ = 0;
  Input::InjectMouseScroll(Vector2(0, 1));
  Tick();
  EXPECT_EQ(m.state, CameraState::eZoom);
  EXPECT_EQ(closeAll_, 1);

  m.SetViewState(ViewState::eTop);
  engine::Camera* top = m.main();
  const float before = top->orthographicSize();
  Input::InjectMouseScroll(Vector2(0, 10));  // one frame: reading 1
  Tick();
  const float after = top->orthographicSize();
  EXPECT_GT(after, before);
  Tick(3);
  EXPECT_FLOAT_EQ(top->orthographicSize(), after);
  EXPECT_EQ(closeAll_, 2);
}

TEST_F(EditorCameraManagerTest, AWheelTurningOverSeveralFramesZoomsTheGameViewAlongItsViewWithinLowAndHigh) {
  CameraManager& m = OpenMap();  // heights 5 to 30
  engine::Transform* cam = m.main()->transform();
  const Vector3 forward = cam->forward();
  for (float step : {1.0f, -1.0f}) {
    const Vector3 start = cam->position();
    for (int i = 0; i < 60; ++i) {
      if (i < (step > 0 ? 6 : 40)) Input::InjectMouseScroll(Vector2(0, step));
      Tick();
      EXPECT_GE(cam->position().y, 5 - 1e-3f);
      EXPECT_LE(cam->position().y, 30 + 1e-3f);
    }
    const Vector3 moved = cam->position() - start;
    EXPECT_GT(moved.magnitude(), 1.0f);
    EXPECT_NEAR(Vector3::Cross(moved.normalized(), forward).magnitude(), 0, 1e-3f);
    // Each step aims 10 units along the view from where the camera is, stopping at low or high.
    EXPECT_NEAR(cam->position().y, step > 0 ? 5 : 30, step > 0 ? 0.05f : 0.5f);
  }
  // A reading that lasts one frame only does not move it.
  const Vector3 before = cam->position();
  Input::InjectMouseScroll(Vector2(0, -1));
  Tick(5);
  EXPECT_LT(Vector3::Distance(cam->position(), before), 1e-4f);
}

TEST_F(EditorCameraManagerTest, TheFirstPanAfterLoadingMovesTheGameViewWhileHeld) {
  CameraManager& m = OpenMap();
  engine::Transform* cam = m.main()->transform();
  const Vector3 start = cam->position();
  const Vector2 p(m.main()->pixelWidth() * 0.5f, m.main()->pixelHeight() * 0.5f);
  const Vector3 ground = m.MousePos2WorldPos(Vector3(p.x, p.y, 0));
  closeAll_ = 0;
  Move(p);
  Button(1, true);
  Move(p + Vector2(80, 40));
  EXPECT_EQ(m.state, CameraState::eMove);
  EXPECT_GE(closeAll_, 1);
  Tick(2);
  EXPECT_GT(Vector3::Distance(cam->position(), start), 0.1f);  // moving while the button is held
  Button(1, false);
  EXPECT_TRUE(TickUntil([&] { return m.state == CameraState::eDefault; }, 200));
  // The ground first under the press now lies under the pointer.
  const Vector3 now = m.MousePos2WorldPos(Vector3(p.x + 80, p.y + 40, 0));
  EXPECT_NEAR(Vector3::Distance(now, ground), 0, 0.2f);

  // A jump puts the point under the view centre.
  m.MoveCameraViewToWorldPoint(Cell(7, 8)->transform()->position());
  EXPECT_EQ(m.state, CameraState::eDefault);
  const Vector3 centre = m.MousePos2WorldPos(Vector3(p.x, p.y, 0));
  EXPECT_LT(Flat(Cell(7, 8), centre), 1e-2f);
}

TEST_F(EditorCameraManagerTest, UIPositionsAreLocalToTheUIRoot) {
  CameraManager& m = OpenMap();
  EXPECT_EQ(m.ScreePos2UguiPos(Vector2(10, 20)), Vector3());  // no UI root yet
  // An overlay canvas: without a UI camera, screen pixels are the canvas's world units.
  engine::Object::DestroyImmediate(m.ui());
  ASSERT_EQ(m.ui(), nullptr);
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::ui::CreateUIObject("UIRoot", canvas->transform());
  auto* rt = dynamic_cast<engine::RectTransform*>(root->transform());
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({100, 50});
  rt->set_sizeDelta({400, 300});
  Tick();
  ASSERT_EQ(CameraManager::UIRoot(), rt);
  // The overlay canvas has no camera of its own: local = screen - the root's lower left corner.
  const Vector3 screenLocal = m.ScreePos2UguiPos(Vector2(130, 70));
  const Vector3 origin = m.ScreePos2UguiPos(Vector2(100, 50));
  EXPECT_NEAR(screenLocal.x - origin.x, 30, 1e-3f);
  EXPECT_NEAR(screenLocal.y - origin.y, 20, 1e-3f);
  EXPECT_EQ(screenLocal.z, 0);
  EditorLog::Clear();
  const Vector3 w = Cell(7, 8)->transform()->position();
  const Vector2 s = ScreenOf(Cell(7, 8));
  const Vector3 viaWorld = m.WorldPos2UguiPos(w);
  const Vector3 viaScreen = m.ScreePos2UguiPos(s);
  EXPECT_NEAR(viaWorld.x, viaScreen.x, 1e-2f);
  EXPECT_NEAR(viaWorld.y, viaScreen.y, 1e-2f);
  EXPECT_EQ(EditorLog::Messages().size(), 1u);  // world, screen and local values
}

TEST_F(EditorCameraManagerTest, TheMoveAreaDrawsItsGroundRectangleEveryFrame) {
  auto* area = engine::GameObject::Create("Area")->AddComponent<CameraMoveArea>();
  area->left = -2;
  area->right = 3;
  area->top = 4;
  area->bottom = -1;
  Tick();
  std::vector<std::pair<Vector3, Vector3>> lines;
  for (const engine::DebugLine& l : engine::DebugDraw::Lines()) lines.emplace_back(l.start, l.end);
  const std::vector<std::pair<Vector3, Vector3>> expect = {{{-2, 0, 4}, {3, 0, 4}}, {{3, 0, 4}, {3, 0, -1}},
                                                           {{3, 0, -1}, {-2, 0, -1}}, {{-2, 0, -1}, {-2, 0, 4}}};
  EXPECT_EQ(lines, expect);
}

}  // namespace
}  // namespace edtest
