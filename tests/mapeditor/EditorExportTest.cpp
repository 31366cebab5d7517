// Export of the edited map from the editor's layers: client Lua, server JSON and the whole map.
#include <gtest/gtest.h>

#include <fstream>

#include "mapeditor/data/JsonUtils.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

// Runs the editor's export on small maps and compares the files on disk and the map in memory with
// what the layers hold. The fixture starts the editor and points its export folder into the test's
// temporary folder; a test then opens a map, changes cells, areas or nodes through the managers,
// and dispatches Editor_Export_Data. Export first copies the layers into the current map and then
// writes the files, so the assertions look at both. Refusals show up as a log line, as files left
// untouched and as a higher failure count.
class EditorExportTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    StartEditor();
    // temp_ is used here, so the base SetUp has to run first. Out() builds its paths from the same
    // "out" folder; the two must stay in step or the existence checks look in the wrong place.
    DataManager::I().exportFolder = (temp_->path() / "out").string();
  }
  fs::path Out(const std::string& file) const { return temp_->path() / "out" / file; }
};

TEST_F(EditorExportTest, WritesTheLayersAndReadsBackTheSameMap) {
  EXPECT_EQ(fs::path(DataManager::I().exportFolder).filename(), "out");
  auto map = Map(100, 1, "map_a", 10, 10);
  map->rows = 3;  // stale values: export takes the layers'
  map->cols = 3;
  Open(map);
  MapGridManager::I().GetGrid(2, 3)->ChangeState(MapGridState::Road);
  MapAreaManager& areas = MapAreaManager::I();
  areas.CreateArea();
  // The area is filled before the node is created on the same cell (4, 4). That is why the
  // exported node is expected to carry area 1 further down.
  areas.AddAreaScope(areas.GetGrid(4, 4));
  MapNodeManager& nodes = MapNodeManager::I();
  MapNode* n = nodes.CreateMapNode("camp", 1, 5, 3, 30, MapGridManager::I().GetGrid(4, 4));
  ASSERT_TRUE(n);
  n->AddTriggerArea(MapGridManager::I().GetGrid(5, 4));

  EventManager::I().Dispatch(Events::Editor_Export_Data);
  for (const char* f : {"100-map.lua", "100-map.json", "100-map.map.json"}) EXPECT_TRUE(fs::exists(Out(f))) << f;
  // The stale 3 x 3 is replaced by the grid's size: a 10 x 10 scene gives 15 rows and 17 columns.
  EXPECT_EQ(map->rows, 15);
  EXPECT_EQ(map->cols, 17);
  ASSERT_TRUE(map->paths);
  // The table is indexed [row][column] and a road is 0, any other cell 1. So the road set at
  // GetGrid(2, 3) is read at [2][3].
  EXPECT_EQ((*map->paths)[2][3], 0);
  EXPECT_EQ((*map->paths)[0][0], 1);
  EXPECT_EQ((*map->areaShapes)[4][4], 1);
  EXPECT_EQ(map->defaultUnlockArea, 1);
  ASSERT_TRUE(map->nodes);
  ASSERT_EQ(map->nodes->size(), 1u);
  EXPECT_EQ((*map->nodes)[0]->area, 1);
  EXPECT_EQ((*map->nodes)[0]->triggerArea->size(), 2u);
  EXPECT_EQ((*map->nodes)[0]->objArea->size(), 6u);
  for (const std::string f : {"100-map.lua", "100-map.json"}) {
    std::ifstream in(Out(f));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("objectId"), std::string::npos) << f;  // the node is written
  }

  // Import gives the same map, with its scene loaded and its layers rebuilt.
  auto before = map;
  ASSERT_TRUE(DataManager::I().OpenMapFile(Out("100-map.map.json").string()));
  auto back = DataManager::I().curSceneNodeFile();
  // A different object must come back; otherwise SameContent would compare the map with itself and
  // prove nothing.
  ASSERT_NE(back, before);
  EXPECT_TRUE(back->SameContent(*before));
  // The import returns before the scene is loaded. The frames let the load finish and the layers
  // be rebuilt, which the node, grid and area checks below depend on.
  Tick(3);
  ASSERT_TRUE(MapNodeManager::I().GetNode(1));
  EXPECT_EQ(MapNodeManager::I().GetNode(1)->data->name, "camp");
  EXPECT_EQ(MapGridManager::I().GetGrid(2, 3)->state, MapGridState::Road);
  EXPECT_EQ(MapAreaManager::I().GetAreaByPos(4, 4), 1);
  // Exporting the imported map copies the rebuilt layers into it again, so this catches a value
  // that survives the file but is lost on the way through the layers.
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(DataManager::I().curSceneNodeFile()->SameContent(*before));
}

TEST_F(EditorExportTest, RefusesWhatWouldGoWrong) {
  auto map = Map(100, 1, "map_a", 10, 10);
  Open(map);
  // While the next map's scene loads the layers still show the previous one.
  auto next = Map(101, 2, "map_b", 20, 10);
  // No Tick follows, so the export runs while map_b is still loading. Going on would write map_a's
  // cells under the name of map 101.
  DataManager::I().SetCurSceneNodeFile(next);
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(EditorLog::Contains("its scene has not loaded yet, nothing is written"));
  EXPECT_FALSE(fs::exists(Out("101-map.lua")));
  Tick(3);

  for (const char* name : {"../escape", "a/b", "", ".."}) {
    SCOPED_TRACE(name);
    next->fileName = name;
    EditorLog::Clear();
    EventManager::I().Dispatch(Events::Editor_Export_Data);
    EXPECT_TRUE(EditorLog::Contains("is empty or names another folder, nothing is written"));
  }
  // "../escape" joined to the out folder would end up one level higher, directly in the temporary
  // folder, so that is where a stray file is looked for.
  EXPECT_FALSE(fs::exists(temp_->path() / "escape.lua"));
  next->fileName = "ok";
  MapNode* n = MapNodeManager::I().CreateMapNode("nan", 1, 0, 0, 0, MapGridManager::I().GetGrid(1, 1));
  // JSON has no notation for NaN, so such a scale could not be read back. The refusal must come
  // before the first file is written, hence the checks on both the Lua and the map file.
  n->data->scale = std::numeric_limits<float>::quiet_NaN();
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(EditorLog::Contains("is not a finite number, nothing is written"));
  EXPECT_FALSE(fs::exists(Out("ok.lua")));
  EXPECT_FALSE(fs::exists(Out("ok.map.json")));
  n->data->scale = 1;
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(fs::exists(Out("ok.map.json")));
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(EditorExportTest, AnExportReplacesAllThreeFilesOrNone) {
  auto map = Map(100, 1, "map_a", 10, 10);
  Open(map);
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  const std::vector<std::string> files = {"100-map.lua", "100-map.json", "100-map.map.json"};
  std::vector<std::string> before;
  for (const auto& f : files) before.push_back(Slurp(Out(f)));
  // Slurp returns an empty string for a file that does not exist. Without this check the later
  // comparisons could pass on files that were never written.
  ASSERT_FALSE(before[2].empty());
  ASSERT_EQ(DataManager::I().exportFailures, 0);

  // The third file cannot be written: its temporary file's place is taken by a folder.
  MapGridManager::I().GetGrid(2, 3)->ChangeState(MapGridState::Road);
  // A road and a node are both added so that the contents of each of the three files differ from
  // the first export once writing succeeds.
  MapNodeManager::I().CreateMapNode("camp", 7, 5, 3, 30, MapGridManager::I().GetGrid(4, 4));
  // A file cannot be opened for writing where a folder has its name. The blocked file is the last
  // of the three, so the first two are already prepared when the failure happens and have to be
  // dropped.
  fs::create_directories(Out("100-map.map.json.tmp"));
  EditorLog::Clear();
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(EditorLog::Contains("cannot export 100-map: cannot write")) << EditorLog::Dump();
  EXPECT_TRUE(EditorLog::Contains("none of its three files is replaced"));
  EXPECT_FALSE(EditorLog::Contains("exported 100-map"));
  EXPECT_EQ(DataManager::I().exportFailures, 1);
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Slurp(Out(files[i])), before[i]) << files[i];
  EXPECT_FALSE(fs::exists(Out("100-map.lua.tmp")));
  EXPECT_FALSE(fs::exists(Out("100-map.json.tmp")));

  // Once it can, all three change together.
  fs::remove(Out("100-map.map.json.tmp"));
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  for (size_t i = 0; i < files.size(); ++i) EXPECT_NE(Slurp(Out(files[i])), before[i]) << files[i];
  // A finished export leaves neither temporary files nor set-aside old copies behind.
  for (const auto& e : fs::directory_iterator(Out(""))) EXPECT_EQ(e.path().extension() == ".tmp" || e.path().extension() == ".old", false) << e.path();

  // A scene size the editor refuses at open is never exported.
  const std::string good = Slurp(Out(files[2]));
  // The size is changed on the map that is already open, which bypasses the check made at opening.
  // Export has to test it again, and the refusal counts as the second failure.
  map->width = -5;
  EditorLog::Clear();
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(EditorLog::Contains("the scene size must be positive (-5 x 10), nothing is written")) << EditorLog::Dump();
  EXPECT_EQ(Slurp(Out(files[2])), good);
  EXPECT_EQ(DataManager::I().exportFailures, 2);

  // Nor a file name with a line break in it.
  map->width = 10;
  map->fileName = "100-map\r\nx";
  EditorLog::Clear();
  EventManager::I().Dispatch(Events::Editor_Export_Data);
  EXPECT_TRUE(EditorLog::Contains("holds a control character, nothing is written")) << EditorLog::Dump();
  EXPECT_FALSE(fs::exists(Out("100-map\r\nx.lua")));
}

}  // namespace
}  // namespace edtest
