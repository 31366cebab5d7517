// The area side panel and the area list.
#include <gtest/gtest.h>

#include "engine/core/FloatText.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/mapeditor/EditorPanels.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace edtest {
namespace {

// Each test begins with a map open and the editor in area mode, so the area list and the side
// panel can be driven straight away.
class AreaPanelTest : public EditorPanelsTest {
 protected:
  void SetUp() override {
    EditorPanelsTest::SetUp();
    OpenMap();
    Mode(ModeState::eArea);
  }
  // Adds an area through the list's button; the area panel opens it.
  std::shared_ptr<MapAreaData> Add() {
    Click(areaList()->btnAddArea());
    // Returns what the panel shows rather than what the manager stores, so a test that checks the
    // result also checks that the panel opened the new area.
    return areaPanel()->data();
  }
  std::vector<std::string> Labels(engine::ui::RecycledListView* v) {
    std::vector<std::string> out;
    // Collects the rows currently shown, in display order. The cast relies on the list holding
    // MapListItem rows.
    for (auto* r : v->visibleItems()) out.push_back(static_cast<MapListItem*>(r)->label());
    return out;
  }
  // Setting the text runs the field's change handling, so the edit reaches the area without a
  // separate confirm step.
  static void Type(engine::ui::InputField* f, const std::string& text) { f->set_text(std::string_view(text)); }
};

TEST_F(AreaPanelTest, AddingOpensTheAreaAndRenamingRefreshesTheList) {
  auto a = Add();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, 1);
  MapAreaEditorPanel* p = areaPanel();
  EXPECT_EQ(Text(p->iptAreaId()), "1");
  EXPECT_TRUE(p->togDefaultUnlockArea()->isOn());  // the first area is the default
  auto b = Add();
  EXPECT_EQ(b->id, 2);
  // The toggle follows the area now open. Area 1 is still the default, so it is off for area 2.
  EXPECT_FALSE(p->togDefaultUnlockArea()->isOn());
  // A label is the id, a colon and the name, so a nameless area shows as "1:".
  EXPECT_EQ(Labels(areaList()->dilr()), std::vector<std::string>({"1:", "2:"}));
  Type(p->iptAreaName(), "forest");
  EXPECT_EQ(b->name, "forest");
  EXPECT_EQ(Labels(areaList()->dilr()), std::vector<std::string>({"1:", "2:forest"}));
  Type(p->iptAreaDesc(), "dark");
  EXPECT_EQ(b->desc, "dark");
}

TEST_F(AreaPanelTest, ASelectionWithoutAnAreaIsReported) {
  auto a = Add();
  EditorLog::Clear();
  // The event carries an int where an area is expected. The panel must treat that as no area.
  ObjEvent none{std::any(7)};
  EventManager::I().Dispatch(Events::SELECT_MAP_AREA, &none);
  EXPECT_TRUE(EditorLog::Contains("打开区域编辑面板, 但是区域参数为空!!!"));
  // The previous area is let go as well. Otherwise the edits below would still be written to it.
  EXPECT_FALSE(areaPanel()->data());
  Type(areaPanel()->iptAreaName(), "ghost");  // no area: nothing is written
  Click(areaPanel()->btnAddCondition());
  EXPECT_EQ(a->name, "");
  EXPECT_TRUE(a->conditions.empty());
}

TEST_F(AreaPanelTest, BornFieldsTakeNumbersOnly) {
  auto a = Add();
  MapAreaEditorPanel* p = areaPanel();
  Type(p->iptBornX(), "4");
  Type(p->iptBornY(), "9");
  Type(p->iptBornDir(), "90.5");
  // The column is stored first and the row second.
  EXPECT_EQ(a->born, V2Int(4, 9));
  EXPECT_FLOAT_EQ(a->dir, 90.5f);
  struct Case {
    engine::ui::InputField* field;
    const char* text;
    const char* message;
  } cases[] = {{p->iptBornX(), "x4", "出生点列必须是整数"},
               {p->iptBornY(), "9.5", "出生点行必须是整数"},
               {p->iptBornDir(), "east", "出生点朝向必须是数字"},
               {p->iptBornX(), "", "出生点列必须是整数"}};
  for (const Case& c : cases) {
    // Two cases expect the same column message, so without clearing the log the last one could
    // pass on the text left by the first.
    EditorLog::Clear();
    Type(c.field, c.text);
    // Rejected text leaves the stored position and direction as they were, even when the field is
    // emptied.
    EXPECT_EQ(a->born, V2Int(4, 9)) << c.text;
    EXPECT_FLOAT_EQ(a->dir, 90.5f) << c.text;
    EXPECT_TRUE(EditorLog::Contains(c.message)) << c.text;
  }
}

TEST_F(AreaPanelTest, GoingToTheBornCellAimsTheCameraAtIt) {
  // The 20 x 10 map: the top view (size 5) may move 2.8125 either way along x and not along z.
  Open(Map(101, 2, "map_b", 20, 10));
  // The mode is chosen again because another map has been opened since SetUp.
  Mode(ModeState::eArea);
  auto a = Add();
  ASSERT_TRUE(a);
  CameraManager& cm = CameraManager::I();
  cm.SetViewState(ViewState::eTop);
  engine::Camera* cam = cm.main();
  ASSERT_TRUE(cam);
  ASSERT_EQ(cam->transform()->position(), engine::Vector3(0, 100, 0));
  // The 5 units of room are scaled by height over width. On a 16:9 screen that is 5 * 9 / 16 =
  // 2.8125.
  const float limitX = (10.0f - 5.0f) * static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  struct Case {
    const char* col;
    const char* row;
    int c, r;
  };
  for (const Case& k : {Case{"13", "9", 13, 9}, Case{"0", "2", 0, 2}, Case{"16", "7", 16, 7}}) {
    // Adds the column to any failure message, since the checks below are the same for each case.
    SCOPED_TRACE(k.col);
    Type(areaPanel()->iptBornX(), k.col);
    Type(areaPanel()->iptBornY(), k.row);
    Click(areaPanel()->btnGoToBorn());
    // The row comes first in this call, while the cases list the column first. The offset then
    // shifts the cell to where the map is drawn.
    const engine::Vector3 cell = MapGridManager::GetPosByRowCol(k.r, k.c) + AdventureConst::MapOffset;
    // The view's centre moves onto the cell, as far as the map's limits let it.
    const engine::Vector3 end = cam->transform()->position();
    // Column 13 lies at about -1.89, inside the limits, so the camera goes exactly there. A cell
    // beyond 2.8125 on either side would stop the camera at the limit.
    EXPECT_NEAR(end.x, std::clamp(cell.x, -limitX, limitX), 1e-4f);
    EXPECT_NEAR(end.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(end.y, 100);
  }
  // Makes sure that one case is not clamped, so the loop cannot pass merely by the camera resting
  // on a limit.
  EXPECT_NEAR(MapGridManager::GetPosByRowCol(9, 13).x + AdventureConst::MapOffset.x, -1.89f, 1e-3);  // inside the limits
}

TEST_F(AreaPanelTest, ConditionsAreAddedOnceAndDeletedWhenPicked) {
  auto a = Add();
  MapAreaEditorPanel* p = areaPanel();
  ASSERT_EQ(p->ddConditions()->options().size(), 2u);
  // Option 1 is the condition with id 71 and option 0 the one with id 70.
  p->ddConditions()->set_value(1);
  Click(p->btnAddCondition());
  EXPECT_TRUE(EditorLog::Contains("condition index = 1, name = key, desc = find the key, tmplId = 71"));
  EditorLog::Clear();
  // Adding the same condition again logs a message and leaves the list alone.
  Click(p->btnAddCondition());
  EXPECT_TRUE(EditorLog::Contains("条件已存在!!!!!"));
  p->ddConditions()->set_value(0);
  Click(p->btnAddCondition());
  // Conditions keep the order in which they were added, not the order of the options or ids.
  EXPECT_EQ(a->conditions, std::vector<int>({71, 70}));
  EXPECT_EQ(Labels(p->dilrConditions()), std::vector<std::string>({"key", "boss"}));

  p->dilrConditions()->visibleItems().at(0)->Select();
  EXPECT_EQ(p->m_curConditionId, 71);
  Click(p->btnDelCondition());
  EXPECT_EQ(a->conditions, std::vector<int>({70}));
  // Deleting resets the picked id to -1, so the second click finds nothing picked and condition 70
  // survives.
  EXPECT_EQ(p->m_curConditionId, -1);
  EditorLog::Clear();
  Click(p->btnDelCondition());
  EXPECT_TRUE(EditorLog::Contains("先选择要删除的条件"));
  EXPECT_EQ(a->conditions, std::vector<int>({70}));
}

TEST_F(AreaPanelTest, TheDefaultToggleClearsOnlyItsOwnArea) {
  auto one = Add();
  auto two = Add();
  MapAreaManager& layer = MapAreaManager::I();
  // Area 1 became the default when it was added, and the panel now shows area 2.
  ASSERT_EQ(layer.defaultUnlockArea, 1);
  areaPanel()->togDefaultUnlockArea()->set_isOn(true);
  areaPanel()->togDefaultUnlockArea()->set_isOn(false);  // area 2 was the default: cleared
  // 0 stands for no default, as area ids start at 1.
  EXPECT_EQ(layer.defaultUnlockArea, 0);
  layer.defaultUnlockArea = 1;
  // The default was just changed directly in the manager, so the panel is initialised again to
  // bring the toggle in line with it.
  areaPanel()->Init(two);
  areaPanel()->togDefaultUnlockArea()->set_isOn(true);
  // Leaves the toggle on while area 1 is the default. Switching it off in that state must not
  // clear another area's setting.
  layer.defaultUnlockArea = 1;
  areaPanel()->togDefaultUnlockArea()->set_isOn(false);  // area 2 is not the default
  EXPECT_EQ(layer.defaultUnlockArea, 1);
}

TEST_F(AreaPanelTest, PickingAndDeletingAreas) {
  auto one = Add();
  auto two = Add();
  MapAreaList* list = areaList();
  // Adding an area opens it in the panel but picks no row, so there is nothing to delete yet.
  EXPECT_FALSE(list->btnDelArea()->interactable());
  auto rows = list->dilr()->visibleItems();
  ASSERT_EQ(rows.size(), 2u);
  // Picking a row sets the manager's current area and opens that area in the panel, and both are
  // checked below.
  rows[0]->Select();
  EXPECT_TRUE(list->btnDelArea()->interactable());
  EXPECT_EQ(MapAreaManager::I().m_curArea, one);
  EXPECT_EQ(areaPanel()->data(), one);
  Click(list->btnDelArea());
  EXPECT_EQ(MapAreaManager::I().listArea().size(), 1u);
  EXPECT_EQ(MapAreaManager::I().listArea()[0], two);
  EXPECT_FALSE(list->btnDelArea()->interactable());
  // The remaining area keeps its id 2; deleting does not renumber.
  EXPECT_EQ(Labels(list->dilr()), std::vector<std::string>({"2:"}));
  EXPECT_FALSE(Active(panel()->itemsBar()));  // the current area went: the side bar slid away
  EXPECT_TRUE(areaPanel()->gameObject()->activeSelf());
  Click(list->btnDelArea());  // disabled: nothing
  EXPECT_EQ(MapAreaManager::I().listArea().size(), 1u);
  // The rows are fetched again because the list has changed since the earlier copy was taken.
  list->dilr()->visibleItems().at(0)->Select();
  EXPECT_TRUE(list->btnDelArea()->interactable());
}

}  // namespace
}  // namespace edtest

namespace edtest {
namespace {

TEST_F(AreaPanelTest, CombineMeshMergesTheMeshesBelowIntoOne) {
  engine::GameObject* root = engine::GameObject::Create("clouds");
  // The root gets a filter without a mesh. It receives the combined result and adds no geometry of
  // its own.
  root->AddComponent<engine::MeshFilter>();
  for (float x : {0.0f, 10.0f}) {
    engine::GameObject* c = engine::GameObject::Create("cloud");
    c->transform()->SetParent(root->transform(), false);
    c->transform()->set_localPosition({x, 0, 0});
    c->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube));
  }
  const int cube = engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube)->vertexCount();
  MapAreaEditorPanel::CombineMesh(root);
  engine::Mesh* m = root->GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->vertexCount(), 2 * cube);
  EXPECT_EQ(m->triangleCount(), 2 * engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube)->triangleCount());
  // The cube is one unit wide and sits at x = 10, so its far side is at 10.5. Ignoring the child's
  // transform would give 0.5.
  EXPECT_NEAR(m->bounds().max().x, 10.5f, 1e-4);  // the second cube kept its place
  EXPECT_TRUE(root->activeSelf());
  // The sources are switched off so that they are not drawn on top of the merged mesh.
  for (engine::Transform* c : root->transform()->children()) EXPECT_FALSE(c->gameObject()->activeSelf());

  // Normals (turned with their object), texture coordinates and colours are kept; an input without
  // colours adds white.
  const engine::Mesh* builtin = engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube);
  ASSERT_EQ(builtin->normals().size(), static_cast<size_t>(cube));
  ASSERT_EQ(builtin->uv().size(), static_cast<size_t>(cube));
  ASSERT_EQ(m->normals().size(), static_cast<size_t>(2 * cube));
  ASSERT_EQ(m->uv().size(), static_cast<size_t>(2 * cube));
  for (int i = 0; i < cube; ++i) {
    // Vertices are appended in child order, so those of the second cube start at index cube.
    EXPECT_EQ(m->uv()[static_cast<size_t>(cube + i)], builtin->uv()[static_cast<size_t>(i)]);
    EXPECT_NEAR((m->normals()[static_cast<size_t>(i)] - builtin->normals()[static_cast<size_t>(i)]).magnitude(), 0, 1e-5f);
  }
  engine::GameObject* tinted = engine::GameObject::Create("tinted");
  tinted->AddComponent<engine::MeshFilter>();
  // This mesh is a single triangle with three coloured vertices, which take indices 0 to 2 of the
  // merged mesh.
  engine::Mesh* quad = engine::ObjectStore::New<engine::Mesh>();
  quad->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  quad->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  quad->set_colors({engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)});
  quad->set_triangles({0, 1, 2});
  engine::GameObject* a = engine::GameObject::Create("a");
  a->transform()->SetParent(tinted->transform(), false);
  a->transform()->set_eulerAngles({0, 90, 0});
  a->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad);
  engine::GameObject* b = engine::GameObject::Create("b");
  b->transform()->SetParent(tinted->transform(), false);
  // The built-in quad is the input without colours, and its vertices follow from index 3.
  b->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  MapAreaEditorPanel::CombineMesh(tinted);
  const engine::Mesh* both = tinted->GetComponent<engine::MeshFilter>()->sharedMesh();
  // Once one input has colours, the merged mesh needs one for each vertex, including those of the
  // uncoloured quad.
  ASSERT_EQ(both->colors().size(), static_cast<size_t>(both->vertexCount()));
  EXPECT_EQ(both->colors()[1], engine::Color(0, 1, 0, 1));
  // Index 3 is the first vertex of the quad and shows the white that was filled in.
  EXPECT_EQ(both->colors()[3], engine::Color::white());
  EXPECT_NEAR((both->normals()[0] - engine::Vector3(-1, 0, 0)).magnitude(), 0, 1e-5f);  // -z turned 90 degrees about y
}

}  // namespace
}  // namespace edtest
