// A whole editing run on the demo editor project, driven only by injected mouse, keys and text on
// the fixed-step clock: import a map, add, name and paint an area, create two nodes with an object
// and a trigger, export, and import the export again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/EditorAssets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaState.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/EditorHost.h"
#include "mapeditor/ui/AdventureMapEditorPanel.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapFileWindows.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/UIManager.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

using engine::Vector2;
using engine::Vector3;

class EditingRunTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fs::copy(fs::path(VALCOR_SOURCE_DIR) / "demo/mapeditor", projectDir_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine::AssetDatabase::Refresh();
    auto op = engine::EditorSceneManager::LoadSceneAsyncInPlayMode(kEditorStartScene, engine::LoadSceneMode::Single);
    ASSERT_TRUE(op);
    ASSERT_TRUE(TickUntil([&] { return op->isDone(); }));
    panel_ = engine::SceneManager::FindObjectOfType<AdventureMapEditorPanel>(true);
    ASSERT_TRUE(panel_);
  }
  void TearDown() override {
    MapNodeManager::Release();
    MapAreaManager::Release();
    MapGridManager::Release();
    ResourceManager::Release();
    UIManager::Release();
    AdventureConst::MapOffset = {};
    engine::AssetDatabase::Refresh();
    EditorTest::TearDown();
  }

  // The screen point of a control's centre (the editor canvas is a screen overlay).
  static Vector2 At(engine::Component* c) {
    const Vector3 p = c->transform()->position();
    return {p.x, p.y};
  }
  void ClickAt(Vector2 p) {
    engine::Input::InjectMouse(p, 0, true);
    Tick();
    engine::Input::InjectMouse(p, 0, false);
    Tick();
  }
  void Click(engine::Component* c) {
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    ClickAt(At(c));
  }
  // Opens the dropdown and clicks its option.
  void Choose(engine::ui::Dropdown* dd, int option) {
    Click(dd);
    ASSERT_TRUE(dd->IsExpanded()) << dd->gameObject()->name() << " at " << At(dd).x << "," << At(dd).y << " hits: " << HitNames(At(dd));
    auto* r = dynamic_cast<engine::RectTransform*>(dd->transform());
    ClickAt(At(dd) - Vector2(0, r->rect().height * static_cast<float>(option + 1)));
    ASSERT_EQ(dd->value(), option);
  }
  // Focuses the field, removes its text with backspaces and types the text.
  void Type(engine::ui::InputField* f, const std::string& text) {
    Click(f);
    ASSERT_TRUE(f->isFocused()) << f->gameObject()->name() << " at " << At(f).x << "," << At(f).y << " hits: " << HitNames(At(f));
    engine::Input::InjectText(std::string(f->text().size(), '\b') + text);
    Tick();
  }
  // The screen point of a grid cell's centre in the active view.
  static Vector2 CellOnScreen(int row, int col) {
    const Vector3 world = MapGridManager::GetPosByRowCol(row, col) + AdventureConst::MapOffset;
    const Vector3 s = CameraManager::I().main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static std::string HitNames(Vector2 p) {
    auto* es = engine::ui::EventSystem::current();
    if (!es) return "<no event system>";
    engine::ui::PointerEventData data(es);
    data.position = p;
    std::vector<engine::ui::RaycastResult> hits;
    es->RaycastAll(data, hits);
    std::string s;
    for (auto& h : hits) s += h.gameObject->name() + " ";
    return s;
  }
  // Whether a screen point is free of editor UI (clicks there reach the map).
  static bool OverMap(Vector2 p) {
    auto* es = engine::ui::EventSystem::current();
    if (!es) return true;
    engine::ui::PointerEventData data(es);
    data.position = p;
    std::vector<engine::ui::RaycastResult> hits;
    es->RaycastAll(data, hits);
    return hits.empty() && p.x > 0 && p.y > 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height();
  }
  // Free cells (no node) whose centres lie over the map, row by row from the centre.
  std::vector<std::pair<int, int>> FreeCells(size_t count) {
    std::vector<std::pair<int, int>> out;
    const int rows = MapGridManager::I().rows, cols = MapGridManager::I().cols;
    for (int r = rows / 2; r < rows && out.size() < count; ++r)
      for (int c = 1; c < cols - 1 && out.size() < count; c += 2)
        if (!MapGridManager::I().GetGrid(r, c)->node && OverMap(CellOnScreen(r, c))) out.emplace_back(r, c);
    return out;
  }
  void Import(const std::string& path) {
    Click(panel_->btnImport());
    auto* w = UIManager::I().Get<LoadMapDataWindow>(LoadMapDataWindow::NAME);
    ASSERT_TRUE(w);
    Tick();
    Type(w->iptFileName(), path);
    EXPECT_EQ(w->nodefilePath, path);
    Click(w->btnConfirm());
    Tick(4);
    ASSERT_TRUE(MapGridManager::I().layerObject());
  }

  AdventureMapEditorPanel* panel_ = nullptr;
};

TEST_F(EditingRunTest, ImportPaintCreateExportAndImportAgain) {
  const std::string demoMap = (projectDir_ / "Assets/Maps/demo.map.json").string();
  Import(demoMap);
  auto map = DataManager::I().curSceneNodeFile();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->fileName, "1-demo");
  EXPECT_EQ(panel_->meshFileID()->textUtf8(), "1-demo");
  const size_t nodesBefore = MapNodeManager::I().nodes.size();

  // The top view, then area mode: add an area, name it and paint three cells.
  Choose(panel_->view(), 1);
  ASSERT_EQ(CameraManager::I().viewState, ViewState::eTop);
  Choose(panel_->mode(), 2);
  ASSERT_TRUE(panel_->mMapAreaList()->gameObject()->activeInHierarchy());
  Click(panel_->mMapAreaList()->btnAddArea());
  MapAreaEditorPanel* area = panel_->pMapAreaEditor();
  ASSERT_TRUE(area->data());
  const int areaId = area->data()->id;
  Type(area->iptAreaName(), "forest");
  EXPECT_EQ(area->data()->name, "forest");
  const auto painted = FreeCells(3);
  ASSERT_EQ(painted.size(), 3u);
  for (auto [r, c] : painted) ClickAt(CellOnScreen(r, c));
  for (auto [r, c] : painted) EXPECT_EQ(MapAreaManager::I().GetAreaByPos(r, c), areaId) << r << "," << c;

  // Interactive mode: two nodes on free cells, each with a barracks and the first trigger.
  Choose(panel_->mode(), 3);
  const auto cells = FreeCells(2);
  ASSERT_EQ(cells.size(), 2u);
  MapNodeEditorPanel* np = panel_->pMapNodeEditor();
  for (auto [r, c] : cells) {
    ClickAt(CellOnScreen(r, c));
    ASSERT_EQ(np->mode, MapNodeEditorPanel::EditorMode::Create) << r << "," << c;
    ASSERT_EQ(np->grid(), MapGridManager::I().GetGrid(r, c));
    Choose(np->ddObjectType(), 3);
    Choose(np->ddObjectId(), 0);
    Choose(np->ddTriggerType(), 1);
    Click(np->btnConfirm());
    MapNode* n = MapGridManager::I().GetGrid(r, c)->node;
    ASSERT_TRUE(n) << r << "," << c;
    EXPECT_EQ(n->data->objectType, 3);
    EXPECT_EQ(n->data->objectId, 30);
    EXPECT_EQ(n->data->triggerId, 5);
  }
  ASSERT_EQ(MapNodeManager::I().nodes.size(), nodesBefore + 2);

  // Export, then import the exported whole map.
  Click(panel_->btnExport());
  const fs::path folder = projectDir_ / "Export";
  for (const char* ext : {".lua", ".json", ".map.json"}) ASSERT_TRUE(fs::exists(folder / ("1-demo" + std::string(ext)))) << ext;
  Choose(panel_->mode(), 0);
  Import((folder / "1-demo.map.json").string());
  auto again = DataManager::I().curSceneNodeFile();
  ASSERT_TRUE(again);
  ASSERT_NE(again, map);
  EXPECT_EQ(again->paths, map->paths);
  EXPECT_EQ(again->areaShapes, map->areaShapes);
  ASSERT_TRUE(again->areas && map->areas);
  ASSERT_EQ(again->areas->size(), map->areas->size());
  EXPECT_EQ(again->areas->back()->name, "forest");
  ASSERT_TRUE(again->nodes && map->nodes);
  ASSERT_EQ(again->nodes->size(), nodesBefore + 2);
  for (size_t i = 0; i < again->nodes->size(); ++i) {
    const MapNodeData& a = *(*again->nodes)[i];
    const MapNodeData& b = *(*map->nodes)[i];
    EXPECT_EQ(a.ToJson(), b.ToJson()) << i;
    EXPECT_EQ(a.triggerArea, b.triggerArea) << i;
    EXPECT_EQ(a.objArea, b.objArea) << i;
  }
  EXPECT_TRUE(again->SameContent(*map));
  EXPECT_EQ(MapNodeManager::I().nodes.size(), nodesBefore + 2);
  for (auto [r, c] : painted) EXPECT_EQ(MapAreaManager::I().GetAreaByPos(r, c), areaId);

  // The client's Lua runs in LuaJIT; the server's JSON parses.
  lua::LuaState L;
  EXPECT_TRUE(L.DoFile((folder / "1-demo.lua").string()));
  std::ifstream json(folder / "1-demo.json");
  std::stringstream text;
  text << json.rdbuf();
  EXPECT_NO_THROW((void)nlohmann::json::parse(text.str()));
}

}  // namespace
}  // namespace edtest
