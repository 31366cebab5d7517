// Configuration tables and rows over real LuaJIT and tiny fixture projects.
#include <gtest/gtest.h>

#include "mapeditor/data/MapFile.h"
#include "tests/mapeditor/EditorProject.h"

namespace edtest {
namespace {

// Builds the Lua text of one feature record. The quality is derived from race and radius so that a
// test can tell which feature was picked: race 1 with radius 2 gives 12.
std::string Feature(int race, int appearance, int radius = 0) {
  return "{ race = " + std::to_string(race) + ", appearance = " + std::to_string(appearance) +
         ", environmentSoudId = 0, radius = " + std::to_string(radius) + ", rewardId = 0, visitSoudId = 0" +
         ", pickupEffect = 0, quality = " + std::to_string(race * 10 + radius) + ", subType = 0 }";
}
// Builds the Lua text of one unit in a world map view. The art number refers to a tmplId in
// tpl_creatures_art, which in turn names the model.
std::string Unit(int art) {
  return "{ high = 1, offsetX = 0.5, offsetY = 0, scale = 1, shadeScale = 1, unitAppearanceId = " + std::to_string(art) + " }";
}

// The common project: every table the edge cases need.
void WriteStandardProject(const EditorProject& p) {
  // Names resolve in two steps, from key to id and from id to text. The key name_nosingle has an
  // id, 9999, that the second table lacks, so its lookup fails at the second step.
  p.Language({{"name_fire", "1001"}, {"name_forest", "1002"}, {"art_1", "1003"}, {"name_nosingle", "9999"}},
             {{"1001", "\"Fire\""}, {"1002", "\"Forest\""}, {"1003", "\"Wolf\""}});
  // There is no tmplId column here. The number used for lookups comes from the row key, so k305 is
  // found as 305.
  p.Table("ModelResource", {"type", "path", "name"},
          {{"k305", {"1", "\"Models/wolf.prefab\"", "\"wolf\""}}, {"k306", {"1", "\"Models/fort.prefab\"", "\"fort\""}}});
  // Art 1 leads to model 305, which exists. Art 2 leads to 999, which ModelResource does not have,
  // for the tests of failed lookups.
  p.Table("tpl_creatures_art", {"name", "tmplId", "model3did"},
          {{"k1", {"\"art_1\"", "1", "305"}}, {"k2", {"\"art_1\"", "2", "999"}}});
  // The four views cover one unit, a line-up of two, an empty unit list, and one unit whose art
  // ends at the absent model 999.
  p.Table("tpl_wroldMapView", {"name", "tmplId", "moveSpeed", "showType", "creatureList"},
          {{"k50", {"\"art_1\"", "50", "1.5", "\"single\"", "{ " + Unit(1) + " }"}},
           {"k51", {"\"art_1\"", "51", "1.5", "\"lineup\"", "{ " + Unit(1) + ", " + Unit(2) + " }"}},
           {"k52", {"\"art_1\"", "52", "1", "\"single\"", "{ }"}},
           {"k53", {"\"art_1\"", "53", "1", "\"single\"", "{ " + Unit(2) + " }"}}});
  p.Table("tpl_rud_appearance", {"tmplId", "modelId", "name"}, {{"k700", {"700", "305", "\"art_1\""}}});
  // Scene 9 is written before scene 3 on purpose: after sorting, index 0 must be scene 3.
  p.Table("tpl_scene_config", {"tmplId", "width", "height", "resourceId", "name"},
          {{"k9", {"9", "200", "100", "\"adv_desert\"", "\"desert\""}}, {"k3", {"3", "120", "80", "\"adv_forest\"", "\"forest\""}}});
  p.Table("tpl_adventure_cell", {"tmplId", "name", "centerX", "centerZ", "offsetList"},
          {{"k1", {"1", "\"name_forest\"", "0", "0", "{ { index = 2, offsetX = -1, offsetZ = 3 } }"}}});
  p.Table("tpl_adventure_trigger", {"tmplId", "name", "onlyClient"}, {{"k5", {"5", "\"enter\"", "true"}}, {"k6", {"6", "\"leave\"", ""}}});
  p.Table("tpl_adventure_object_type", {"tmplId", "name", "resourceId"}, {{"k1", {"1", "\"name_fire\"", "\"r\""}}, {"k2", {"2", "\"name_forest\"", "\"r\""}}});
  p.Table("tpl_adventure_unlock", {"tmplId", "name", "paramsList"},
          {{"k1", {"1", "\"first\"", "{ { name = \"a\", type = \"b\", value = 3 } }"}}, {"k2", {"2", "\"second\"", ""}}});
  p.Table("tpl_adventure_barracks", {"tmplId", "name", "appearance", "score"},
          {{"k30", {"30", "\"Camp\"", "306", "3.5"}}, {"k12", {"12", "\"Fort\"", "306", "2.5"}}, {"k7", {"7", "\"Seven\"", "306", ""}},
           {"k19", {"19", "\"Nine\"", "306", "-0.5"}}});
  p.Table("tpl_adventure_buff", {"tmplId", "name", "appearance"}, {{"k12", {"12", "\"name_fire\"", "306"}}});
  p.Table("tpl_adventure_motion_object", {"tmplId", "appearance"}, {{"k12", {"12", "700"}}});
  p.Table("tpl_adventure_state_object", {"tmplId", "name", "appearance", "zoom"}, {{"k15", {"15", "\"door\"", "700", "1.25"}}});
  // Creature 22 points to view 77, which is not in the view table.
  p.Table("tpl_adventure_creature", {"tmplId", "name", "wroldmapviewId", "attacked"},
          {{"k20", {"20", "\"name_fire\"", "50", "true"}}, {"k21", {"21", "\"name_fire\"", "51", ""}}, {"k22", {"22", "\"name_fire\"", "77", ""}}});
  // A feature of race 1 gives the world map view of the NPC. Row 40 has no such feature, 41
  // resolves fully, 42 reaches the view with no units, and 43 ends at the absent model.
  p.Table("tpl_adventure_npc", {"tmplId", "name", "featureList"},
          {{"k40", {"40", "\"npcA\"", "{ " + Feature(2, 50) + " }"}},
           {"k41", {"41", "\"npcB\"", "{ " + Feature(1, 50) + " }"}},
           {"k42", {"42", "\"npcC\"", "{ " + Feature(1, 52) + " }"}},
           {"k43", {"43", "\"npcD\"", "{ " + Feature(1, 53) + " }"}}});
  p.Table("tpl_adventure_collection", {"tmplId", "name", "featureList"},
          {{"k60", {"60", "\"name_fire\"", "{ " + Feature(1, 305, 1) + ", " + Feature(2, 1, 5) + ", " + Feature(1, 306, 2) + " }"}}});
  p.Table("tpl_adventure_tower", {"tmplId", "name", "appearance"}, {{"k70", {"70", "\"Tower\"", "999"}}});
  p.Table("tpl_adventure_relic", {"tmplId", "name", "appearance"}, {{"k80", {"80", "\"Relic\"", "305"}}});
}

// Writes the standard project before a test calls Start(), because the tables are read during
// start-up. The tests further down that need broken or absent tables use EditorTest directly.
class DataManagerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteStandardProject(*project_);
  }
};

TEST_F(DataManagerTest, ScriptRootIsBesideAssets) {
  // Asked before Start(), so the path must not depend on loaded tables.
  EXPECT_EQ(DataManager::ScriptRoot(), (projectDir_ / "LuaProj" / "LuaScripts").string() + "/");
  DataManager& dm = Start();
  // The project folder's name holds "Assets": the boot scripts still ran from the right place.
  lua_State* L = dm.lua->L();
  lua_getglobal(L, "ClassUtilLoaded");
  EXPECT_TRUE(lua_toboolean(L, -1));
  // Balances lua_getglobal, so the editor's Lua stack is left as it was found.
  lua_pop(L, 1);
  EXPECT_EQ(dm.modelresource.Count(), 2);
}

TEST_F(DataManagerTest, TypedTablesAreSortedWithSelectorLists) {
  DataManager& dm = Start();
  ASSERT_EQ(dm.barracks.Count(), 4);
  // The order is numeric by tmplId. Sorting the ids as text would put 7 after 30.
  const std::vector<std::string> keys = {"7-Seven", "12-Fort", "19-Nine", "30-Camp"};
  EXPECT_EQ(dm.barracks.keys, keys);
  for (int i = 0; i < dm.barracks.Count(); ++i) {
    // The row index, the selector list and the values share one order, so an index picked in a
    // selector can be used directly to fetch its row.
    EXPECT_EQ(dm.barracks.values[i]->xIndex, i);
    EXPECT_EQ(dm.barracks.Get(i)->xId, keys[i]);
  }
  // Indexes outside 0 to 3 give -1 instead of reading past the rows.
  EXPECT_EQ(dm.barracks.GetTmplId(-1), -1);
  EXPECT_EQ(dm.barracks.GetTmplId(4), -1);
  EXPECT_EQ(dm.barracks.GetTmplId(1), 12);
  EXPECT_EQ(dm.barracks.GetByTmplId(30)->name, "Camp");
  EXPECT_EQ(dm.barracks.GetByTmplId(31), nullptr);
  // 2.5 -> 2, 3.5 -> 4, -0.5 -> 0, absent -> 0.
  EXPECT_EQ(dm.barracks.GetByTmplId(12)->score, 2);
  // Halves go to the even neighbour. Rounding half up would turn 2.5 into 3, and truncation would
  // turn 3.5 into 3.
  EXPECT_EQ(dm.barracks.GetByTmplId(30)->score, 4);
  EXPECT_EQ(dm.barracks.GetByTmplId(19)->score, 0);
  EXPECT_EQ(dm.barracks.GetByTmplId(7)->score, 0);
  EXPECT_FALSE(dm.triggers.GetByTmplId(6)->onlyClient);
  EXPECT_TRUE(dm.triggers.GetByTmplId(5)->onlyClient);

  // The trigger and object type lists have one extra entry in front, so row i sits at i + 1. The
  // unlock list has none and lines up with its rows.
  EXPECT_EQ(dm.triggerList, (std::vector<std::string>{"", "5-enter", "6-leave"}));
  EXPECT_EQ(dm.objTypeList, (std::vector<std::string>{"", "1Fire", "2Forest"}));
  EXPECT_EQ(dm.unlockList, (std::vector<std::string>{"1-first", "2-second"}));
  ASSERT_EQ(dm.unlocks.values[0]->paramsList.size(), 1u);
  // The script holds the number 3, but the parameter value is kept as text.
  EXPECT_EQ(dm.unlocks.values[0]->paramsList[0].value, "3");

  for (int type : {0, 18, -1}) EXPECT_TRUE(dm.GetObjectListByType(type).empty()) << type;
  // Compares addresses: the list is returned by reference, so it is the table's own key list and
  // not a copy.
  EXPECT_EQ(&dm.GetObjectListByType(3), &dm.barracks.keys);
  EXPECT_EQ(dm.GetObjectData(0, 0), nullptr);
  EXPECT_EQ(dm.GetObjectDataByTmplId(18, 12), nullptr);
  // The second argument is an index into the sorted rows (7, 12, 19, 30), not an id, so 1 gives
  // row 12.
  EXPECT_EQ(dm.GetObjectData(3, 1)->tmplId, 12);
  EXPECT_EQ(dm.GetObjectListByType<tpl_adventure_barracks>(3, 3)->name, "Camp");
  // An index past the end gives null, as an unknown type does.
  EXPECT_EQ(dm.GetObjectListByType<tpl_adventure_barracks>(3, 9), nullptr);
}

TEST_F(DataManagerTest, RawTableReadsAndDumps) {
  DataManager& dm = Start();
  const Table& t = dm.barracks.table;
  EXPECT_EQ(t.Count(), 4);
  // The raw position of a row comes from its script key. It need not match the index in the sorted
  // values, so it is looked up rather than assumed.
  const int i = static_cast<int>(t.container.at("k12"));
  // One cell, 2.5, read as three types: int rounds it to 2, float keeps it, and string gives its
  // text.
  EXPECT_EQ(t.Get<int>(i, "score"), 2);
  EXPECT_FLOAT_EQ(t.Get<float>(i, "score"), 2.5f);
  EXPECT_EQ(t.Get<std::string>(i, "score"), "2.5");
  EXPECT_EQ(t.Get<std::string>(i, "name"), "Fort");
  // For an unknown column the untyped read gives null, while the typed read gives the default
  // value of its type.
  EXPECT_EQ(t.Get(i, "nosuchcolumn"), nullptr);
  EXPECT_FALSE(t.Get<bool>(i, "nosuchcolumn"));
  EXPECT_NE(t.ToString().find("k12 = {\n\t1:12\n\t2:Fort\n"), std::string::npos) << t.ToString();
  const Table byName(std::string(TableNames::tpl_adventure_barracks));
  EXPECT_EQ(byName.Count(), 4);
  // Column numbers start at 1, as in Lua, so the fourth title is 4.
  EXPECT_EQ(byName.title.at("score"), 4);
  // A name without a table gives an empty Table, not a failure.
  EXPECT_EQ(Table(std::string("tpl_not_run")).Count(), 0);
  XTable<tpl_adventure_barracks> raw(TableNames::tpl_adventure_barracks);
  EXPECT_EQ(raw.Count(), 4);
  // The typed table is keyed by the number 12, where the raw table uses the script key k12.
  EXPECT_TRUE(raw.container.count(12));
  // Constructing an XTable fills the container but not the typed values.
  EXPECT_TRUE(raw.values.empty());
  // Four rows give three results because row 7 is left out rather than counted as 0, so positions
  // here cannot be matched to rows.
  EXPECT_EQ(raw.GetAllValueByPropName<int>("score"), (std::vector<int>{2, 0, 4}));  // rows 12, 19, 30
  EXPECT_TRUE(raw.GetAllValueByPropName<int>("nosuch").empty());
}

TEST_F(DataManagerTest, LocalisedNamesAndTheirMisses) {
  DataManager& dm = Start();
  EXPECT_EQ(dm.GetString("name_fire"), "Fire");
  // Clearing the log first ties the messages below to these lookups and not to start-up.
  EditorLog::Clear();
  EXPECT_EQ(dm.GetString("name_nosingle"), "");
  EXPECT_TRUE(EditorLog::Contains("languageSingle不存在key值k9999")) << EditorLog::Dump();
  EXPECT_EQ(dm.GetString("nokey"), "");
  EXPECT_TRUE(EditorLog::Contains("language表中不存在key值，knokey"));
  // Lookups must survive without a language table: they log and return empty text.
  dm.language.reset();
  EXPECT_EQ(dm.GetString("name_fire"), "");
  EXPECT_TRUE(EditorLog::Contains("language表未初始化"));
}

TEST_F(DataManagerTest, DisplayIdsAndAppearances) {
  DataManager& dm = Start();
  // The display id format differs by table: buffs join id and name directly, barracks put a dash
  // between them, and motion objects, which have no name column, show the id alone.
  EXPECT_EQ(dm.buffs.GetByTmplId(12)->xId, "12Fire");
  EXPECT_EQ(dm.barracks.GetByTmplId(12)->xId, "12-Fort");
  EXPECT_EQ(dm.motionObjs.GetByTmplId(12)->xId, "12");
  // The row says 700, but the loaded field holds the model id found through tpl_rud_appearance:
  // 700 leads to 305.
  EXPECT_EQ(dm.motionObjs.GetByTmplId(12)->appearance, 305);
  auto model = dm.modelresource.GetByTmplId(305);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->xId, "k305");
  // The name is built as index-offsetX:offsetZ. With index 2, offsetX -1 and offsetZ 3, the
  // separator and the minus sign meet, giving "2--1:3".
  EXPECT_EQ(dm.cells.values[0]->offsetList.at(0).name, "2--1:3");
  EXPECT_EQ(dm.cells.values[0]->xId, "1-Forest");
  // Scenes use the resourceId in their display id, not the name column.
  EXPECT_EQ(dm.scenes.values[0]->xId, "3-adv_forest");
  EXPECT_EQ(dm.creatureArt.GetByTmplId(1)->name, "Wolf");
  EXPECT_EQ(dm.stateObjs.GetByTmplId(15)->appearance, 305);
  ASSERT_TRUE(dm.stateObjs.GetByTmplId(15)->tpl_rud_appearance);
  EXPECT_FLOAT_EQ(dm.stateObjs.GetByTmplId(15)->zoom, 1.25f);

  // Line-up vs single unit.
  auto single = dm.creatures.GetByTmplId(20);
  EXPECT_FALSE(single->isMulti);
  // The chain is creature 20, view 50, its one unit with art 1, and model 305.
  EXPECT_EQ(single->appearance, 305);
  ASSERT_TRUE(single->art);
  EXPECT_TRUE(single->attacked);
  auto lineup = dm.creatures.GetByTmplId(21);
  EXPECT_TRUE(lineup->isMulti);
  EXPECT_EQ(lineup->appearances.size(), 2u);
  EXPECT_FLOAT_EQ(lineup->appearances[0].offsetX, 0.5f);
  // A line-up has no single model, so this field stays 0 and the units are found in appearances.
  EXPECT_EQ(lineup->appearance, 0);
  EXPECT_EQ(dm.creatures.GetByTmplId(22)->appearance, 0);
  EXPECT_TRUE(EditorLog::Contains("tpl_adventure_creature >> 无法获取世界地图外观数据, tmplid = 22"));

  // NPCs: no race-1 feature; found; empty unit list.
  auto npcA = dm.npcs.GetByTmplId(40);
  EXPECT_EQ(npcA->appearance, 0);
  // The log message names the raw row position, which is why the test fetches it from the
  // container.
  const int rawA = static_cast<int>(dm.npcs.table.container.at("k40"));
  EXPECT_TRUE(EditorLog::Contains("tpl_adventure_npc 索引 " + std::to_string(rawA) + " 找不到种族数据! 40")) << EditorLog::Dump();
  // The feature's appearance, 50, is a view id here. It is followed through the view and the art
  // to model 305.
  EXPECT_EQ(dm.npcs.GetByTmplId(41)->appearance, 305);
  EXPECT_EQ(dm.npcs.GetByTmplId(41)->wroldmapviewId, 50);
  EXPECT_EQ(dm.npcs.GetByTmplId(41)->xId, "41-npcB");
  EXPECT_TRUE(EditorLog::Contains("数据配置有误, 外观列表长度为0, tpl_adventure_npc, id = 42"));

  // Collection with two race-1 features takes the last one.
  auto col = dm.collections.GetByTmplId(60);
  EXPECT_EQ(col->appearance, 306);
  EXPECT_EQ(col->radius(), 2);
  // Radius and quality come from the same feature as the appearance: 1 * 10 + 2 = 12.
  EXPECT_EQ(col->quality(), 12);
}

TEST_F(DataManagerTest, ResourcePaths) {
  DataManager& dm = Start();
  // Type 10 with id 80 is the relic row, whose model 305 is the wolf prefab.
  EXPECT_EQ(dm.GetResourcePath(10, 80), "Models/wolf.prefab");
  EXPECT_EQ(dm.GetResourcePath(3, 12), "Models/fort.prefab");
  EditorLog::Clear();
  // NPC 43 goes through view 53 and art 2 to model 999, so the row exists but its model does not.
  EXPECT_EQ(dm.GetResourcePath(6, 43), "");
  EXPECT_TRUE(EditorLog::Contains("生物 - 找不到资源id为 999 的数据, type = 6, id = 43")) << EditorLog::Dump();
  EXPECT_EQ(dm.GetResourcePath(7, 70), "");
  EXPECT_TRUE(EditorLog::Contains("建筑 - 找不到资源id为 999 的数据, type = 7, id = 70"));
  // No row has id 71, which is reported differently from a row whose model is absent.
  EXPECT_EQ(dm.GetResourcePath(7, 71), "");
  EXPECT_TRUE(EditorLog::Contains("找不到交互物数据 type = 7, id = 71"));
}

TEST_F(DataManagerTest, NewMapFileAndCurrentMap) {
  DataManager& dm = Start();
  // The second argument is an index into the sorted scenes, so 0 picks scene 3 with its size of
  // 120 by 80.
  auto file = dm.NewNodeData(12, 0, "forest");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->fileName, "12-forest");
  EXPECT_EQ(file->sceneName, "adv_forest");
  EXPECT_EQ(file->width, 120);
  EXPECT_EQ(file->height, 80);
  EXPECT_EQ(file->sceneConfigId, 3);
  // The nodes are unset, which is a different state from an empty list.
  EXPECT_FALSE(file->nodes.has_value());
  // Creating a map file does not make it current; SetCurSceneNodeFile does that below.
  EXPECT_EQ(dm.curSceneNodeFile(), nullptr);
  // There are two scenes, so index 5 is out of range and gives null.
  EXPECT_EQ(dm.NewNodeData(1, 5, "x"), nullptr);

  std::vector<std::string> loads;
  EventManager::I().AddListener(Events::Editor_LoadScene, [&](IEvent* e) { loads.push_back(static_cast<LoadEvent*>(e)->resName); });
  dm.SetCurSceneNodeFile(file);
  EXPECT_EQ(dm.curSceneNodeFile(), file);
  EXPECT_EQ(dm.scene()->tmplId, 3);
  // Making the file current asks for its scene exactly once.
  EXPECT_EQ(loads, std::vector<std::string>{"adv_forest"});
  dm.SaveData("12-renamed");
  // Saving under a new name renames the current file object itself, which the test still holds.
  EXPECT_EQ(file->fileName, "12-renamed");
  dm.Clear();
  EXPECT_EQ(dm.curSceneNodeFile(), nullptr);
  // After Clear() there is no current file, so saving logs a message.
  dm.SaveData("x");
  EXPECT_TRUE(EditorLog::Contains("没有可供保存的数据, 请先创建它!!!"));
  EventManager::I().Dispatch(Events::Editor_Export_Data);  // the export listener does nothing

  EXPECT_EQ(dm.ReadFile((temp_->path() / "nofile.txt").string()), "");
  EXPECT_TRUE(EditorLog::Contains("File not exist path is "));
  const std::string path = (temp_->path() / "out.txt").string();
  // Multi-byte text and the line end must come back byte for byte.
  EXPECT_TRUE(dm.SaveFile("名字\n", path));
  EXPECT_EQ(dm.ReadFile(path), "名字\n");
}

TEST_F(DataManagerTest, MapNodeResolvesRows) {
  // The node is not given the DataManager, so the tables must be loaded before its rows can be
  // resolved.
  Start();
  MapNodeData n(1, "n", 1, 5, 3, 12, 4, 7);
  // The last two arguments are y and then x: 4, 7 gives x = 7 and y = 4.
  EXPECT_EQ(n.x, 7);
  EXPECT_EQ(n.y, 4);
  EXPECT_FLOAT_EQ(n.scale, 1.0f);
  ASSERT_TRUE(n.Cell());
  ASSERT_TRUE(n.Trigger());
  EXPECT_EQ(n.Obj()->tmplId, 12);
  n.SetTrigger(5);
  EXPECT_TRUE(n.Trigger());
  // Setting a trigger resolves its row again, so an id without a row drops the old row but is
  // still stored.
  n.SetTrigger(-1);
  EXPECT_FALSE(n.Trigger());
  EXPECT_EQ(n.triggerId, -1);
  n.SetObject(3, 999);
  EXPECT_FALSE(n.Obj());
  // The unknown object id is kept although no row matches it.
  EXPECT_EQ(n.objectId, 999);
  // Every argument but the first differs, so Equal cannot be comparing the name, position or
  // linked rows.
  MapNodeData other(1, "other", 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(n.Equal(other));
}

// One broken table of each kind: the editor starts, the rest loads, each problem is logged.
TEST_F(EditorTest, BrokenConfigurationNeverAbortsStartUp) {
  const EditorProject& p = *project_;
  p.Write("System/class.lua", "this is not lua (\n");
  p.Language({{"name_fire", "1001"}, {"bad", ""}}, {{"1001", "\"Fire\""}});
  // The next four files fail in different ways: a script error, a container without titles, titles
  // without a container, and a script that runs but defines no table. The portal table is not
  // written at all.
  p.Write("config/dataConfig/tpl_adventure_tower.lua", "error('tower table is broken')\n");
  p.Write("config/dataConfig/tpl_adventure_obstruction.lua",
          "config.dataConfig.tpl_adventure_obstruction = { __container = { k1 = { 1 } } }\n");
  p.Write("config/dataConfig/tpl_adventure_big_box.lua", "config.dataConfig.tpl_adventure_big_box = { __title = { tmplId = 1 } }\n");
  p.Write("config/dataConfig/tpl_adventure_sound3d.lua", "local x = 1\n");
  p.Table("tpl_adventure_barracks", {"tmplId", "name", "score"}, {{"k12", {"12", "\"Fort\"", "\"abc\""}}, {"k13", {"13", "\"Keep\"", "4"}}});
  // The first element lacks offsetZ and is kept with 0 in its place. The second is a number
  // instead of a record and is dropped, so one offset remains.
  p.Table("tpl_adventure_cell", {"tmplId", "name", "offsetList"}, {{"k1", {"1", "\"c\"", "{ { index = 2, offsetX = 1 }, 7 }"}}});
  // Rows k5 and k05 share tmplId 5 and the name, so their display ids collide and one of them is
  // left out.
  p.Table("tpl_adventure_trigger", {"tmplId", "name"}, {{"k5", {"5", "\"enter\""}}, {"k05", {"5", "\"enter\""}}, {"k6", {"6", "\"leave\""}}});
  p.Table("tpl_adventure_collection", {"tmplId", "name", "featureList"}, {{"k60", {"60", "\"c\"", "{ " + Feature(2, 305) + " }"}}});
  p.Table("tpl_rud_appearance", {"tmplId", "modelId", "name"}, {{"k700", {"700", "305", "\"r\""}}});
  p.Table("tpl_adventure_state_object", {"tmplId", "name", "appearance"}, {{"k15", {"15", "\"door\"", "12345"}}});
  // Pairing a broken row with a good one shows that a bad reference affects its own row and not
  // the whole table.
  p.Table("tpl_adventure_motion_object", {"tmplId", "appearance"}, {{"k16", {"16", "12346"}}, {"k17", {"17", "700"}}});
  p.Table("tpl_adventure_relic", {"tmplId", "name", "appearance"}, {{"k80", {"80", "\"Relic\"", "305"}}});

  DataManager& dm = Start();
  // EXPECT rather than ASSERT lets the later messages be checked after one is missing, and the log
  // dump shows what was written instead.
  auto has = [](const std::string& s) {
    EXPECT_TRUE(EditorLog::Contains(s)) << "missing message: " << s << "\n" << EditorLog::Dump();
  };
  has("boot script System/class.lua");
  // An absent file is logged twice, once for the path and once for the table that could not be
  // read.
  has("config/dataConfig/tpl_adventure_portal.lua文件不存在!!!");
  has("无法读取配置表 >> tpl_adventure_portal");
  has("tower table is broken");
  has("无法读取配置表 >> tpl_adventure_tower");
  has("配置表 tpl_adventure_obstruction: __title is missing");
  has("配置表 tpl_adventure_big_box: __container is missing");
  has("does not define the table config.dataConfig.tpl_adventure_sound3d");
  has("配置表 tpl_adventure_barracks 行 k12 列 score: cannot read text \"abc\" as an integer");
  has("配置表 tpl_language 行 kbad 列 1: the row has no first element");
  has("配置表 tpl_adventure_cell 行 k1 列 offsetList[1].offsetZ: the field is missing");
  has("配置表 tpl_adventure_cell 行 k1 列 offsetList[2]: the element is not a record");
  has("配置表 tpl_adventure_trigger 行 k5 列 xId: duplicate display id \"5-enter\"");
  has("配置表 tpl_adventure_collection 行 k60 列 featureList: no feature with race 1");
  has("配置表 tpl_adventure_state_object 行 k15 列 appearance: no tpl_rud_appearance row with tmplId 12345");
  has("配置表 tpl_adventure_motion_object 行 k16 列 appearance: no tpl_rud_appearance row with tmplId 12346");

  // Everything else loaded, degraded rows included.
  EXPECT_EQ(dm.GetString("name_fire"), "Fire");
  EXPECT_EQ(dm.barracks.Count(), 2);
  // The unreadable text "abc" becomes 0 and the row stays in the table.
  EXPECT_EQ(dm.barracks.GetByTmplId(12)->score, 0);
  EXPECT_EQ(dm.barracks.GetByTmplId(13)->score, 4);
  EXPECT_EQ(dm.cells.values.at(0)->offsetList.size(), 1u);
  // Built from index 2, offsetX 1 and the substituted offsetZ 0.
  EXPECT_EQ(dm.cells.values.at(0)->offsetList[0].name, "2-1:0");
  EXPECT_EQ(dm.triggers.keys, (std::vector<std::string>{"5-enter", "6-leave"}));
  // Two rows remain, plus the extra entry at the front.
  EXPECT_EQ(dm.triggerList.size(), 3u);
  // Rows whose model cannot be resolved are kept with appearance 0.
  EXPECT_EQ(dm.collections.GetByTmplId(60)->appearance, 0);
  EXPECT_EQ(dm.stateObjs.GetByTmplId(15)->appearance, 0);
  EXPECT_EQ(dm.motionObjs.GetByTmplId(16)->appearance, 0);
  EXPECT_EQ(dm.motionObjs.GetByTmplId(17)->appearance, 305);
  EXPECT_EQ(dm.relics.Count(), 1);
  EXPECT_EQ(dm.towers.Count(), 0);
  // Type 7 is the tower table, whose script failed, so its selector list is empty.
  EXPECT_TRUE(dm.GetObjectListByType(7).empty());
  EXPECT_EQ(dm.obstructions.Count(), 0);
  EXPECT_EQ(dm.bigBoxes.Count(), 0);
}

TEST_F(EditorTest, MissingLanguageFilesLeaveNamesEmpty) {
  project_->Table("tpl_adventure_buff", {"tmplId", "name"}, {{"k12", {"12", "\"name_fire\""}}});
  DataManager& dm = Start();
  EXPECT_TRUE(EditorLog::Contains("config/languageConfig/tpl_language1.lua文件不存在!!!"));
  EXPECT_TRUE(EditorLog::Contains("language表未初始化"));
  // The name cannot be looked up, so the display id is the number alone.
  EXPECT_EQ(dm.buffs.GetByTmplId(12)->xId, "12");
  // Both language files now exist but define no table, which leads to a different message than
  // absent files.
  project_->Write("config/languageConfig/tpl_language1.lua", "x = 1\n");
  project_->Write("config/data/language/Chinese/tpl_languageSingle1.lua", "y = 1\n");
  EditorLog::Clear();
  // A second start reads the project again. The log was cleared just before, so the message below
  // belongs to this start.
  Start();
  EXPECT_TRUE(EditorLog::Contains("获取Lua Table失败！config.dataConfig.tpl_language"));
}

}  // namespace
}  // namespace edtest
