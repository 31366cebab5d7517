// The adventure map file: golden client and server texts, re-fitting to a changed grid, the
// whole-map JSON file, and that the texts read back in LuaJIT and as JSON with the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/data/LuaCell.h"
#include "mapeditor/data/MapFile.h"
#include "tests/mapeditor/EditorProject.h"

namespace edtest {
namespace {

// Binary mode keeps "\r\n" as written, which the exported texts depend on. A file that cannot be
// opened reads as an empty string, so a missing golden file shows up as a failed comparison.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Golden files are looked up in the source tree and not in the build folder, so an update changes
// the files kept with the tests.
fs::path GoldenDir() { return fs::path(VALCOR_SOURCE_DIR) / "tests" / "mapeditor" / "golden"; }

// Compares with the golden file; VALCOR_UPDATE_GOLDEN=1 rewrites it instead.
void ExpectGolden(const std::string& name, const std::string& text) {
  const fs::path p = GoldenDir() / name;
  if (std::getenv("VALCOR_UPDATE_GOLDEN")) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the comparison below already
    // reads the complete new text. Any value of the variable switches the update on, since only
    // its presence is tested.
    std::ofstream(p, std::ios::binary) << text;
  }
  EXPECT_EQ(text, Slurp(p)) << name;
}

// x is the column and y the row, so a node's cell in a grid is grid[y][x]. Fields not set here
// keep their defaults.
std::shared_ptr<MapNodeData> Node(int id, int x, int y) {
  auto n = std::make_shared<MapNodeData>();
  n->tmplId = id;
  n->name = "node" + std::to_string(id);
  n->x = x;
  n->y = y;
  return n;
}

// Two nodes (the second with empty cell lists), two areas (one with clouds), 3 x 5 cells.
std::shared_ptr<tpl_adventure_point> SmallMap() {
  // Every call builds new objects, so a test may change its map and still compare it with an
  // untouched second one.
  auto m = std::make_shared<tpl_adventure_point>();
  m->tmplId = 12;
  m->fileName = "12-forest";
  m->sceneName = "adv_forest";
  // The scene size matches the grid below: a height of 2 gives ceil(2 / 0.7274613) = 3 rows and a
  // width of 3 gives 5 columns. Opening this map therefore moves no cell.
  m->width = 3;
  m->height = 2;
  m->rows = 3;
  m->cols = 5;
  m->sceneConfigId = 3;
  m->defaultUnlockArea = 1;
  auto a = Node(1, 2, 1);
  a->forward = 30;
  a->gridType = 1;
  a->triggerId = 5;
  a->objectType = 3;
  a->objectId = 12;
  a->triggerArea = std::vector<V2Int>{{1, 1}, {2, 0}};
  a->objArea = std::vector<V2Int>{{3, 2}};
  a->offsetY = 0.25f;
  a->area = 1;
  auto b = Node(2, 4, 2);
  b->triggerId = -1;
  // Present but empty, while this node's objArea is not set at all. The exports have to cope with
  // both.
  b->triggerArea = std::vector<V2Int>{};
  m->nodes = std::vector<std::shared_ptr<MapNodeData>>{a, b};
  // The -10 is a road value that Check turns into 0, so a checked map differs from this one in
  // that cell.
  m->paths = Grid{{0, 1, 1, 1, 1}, {1, 0, 0, -10, 1}, {1, 1, 1, 0, 1}};
  auto area1 = std::make_shared<MapAreaData>();
  area1->id = 1;
  area1->name = "Start";
  area1->conditions = {3, 7};
  area1->born = {1, 1};
  area1->dir = 90;
  auto area2 = std::make_shared<MapAreaData>();
  area2->id = 2;
  area2->name = "Hill";
  area2->desc = "north";
  area2->born = {3, 2};
  area2->dir = 1.5f;
  MapAreaCloudData c1;
  // More decimals than the cloud text keeps, so that rounding is exercised.
  c1.position = V3Float(1.23456f, 0.1f, 2);
  c1.rotation = V3Float(0, 45, 0);
  c1.scale = V3Float(1, 1, 1);
  c1.index = 2;
  MapAreaCloudData c2 = c1;
  c2.index = 3;
  area2->clouds = {c1, c2};
  m->areas = std::vector<std::shared_ptr<MapAreaData>>{area1, area2};
  // Cells that belong to neither area hold -1.
  m->areaShapes = Grid{{1, 1, -1, -1, -1}, {1, 1, 2, 2, -1}, {-1, -1, 2, 2, 2}};
  return m;
}

// Adds nothing to EditorTest except a suite name of its own.
class MapFileTest : public EditorTest {};

TEST_F(MapFileTest, GoldenClientAndServerTexts) {
  auto m = SmallMap();
  ExpectGolden("small_map.lua", m->ToLua());
  ExpectGolden("small_map_server.json", ServerSceneData(*m).ToJson());
  ExpectGolden("small_map.json", JsonUtils::ToJson(*m));
  // A map with its collections left unset must still export as a complete text.
  tpl_adventure_point empty;
  empty.fileName = "1-empty";
  ExpectGolden("empty_map.lua", empty.ToLua());
  // The line ends are pinned here in code as well, which holds even after the golden file has been
  // rewritten by an update.
  EXPECT_NE(empty.ToLua().find("    nodes = {\r\n\r\n    },\r\n"), std::string::npos);
}

TEST_F(MapFileTest, RecordTexts) {
  auto m = SmallMap();
  const MapAreaData& area1 = *(*m->areas)[0];
  EXPECT_EQ(area1.ToLua(),
            "k1 = { id = 1, name = \"Start\", desc = \"\", born = {x=1, y=1}, dir = 90, conditions = { 3,7 }, clouds = {  } }");
  // The server text leaves out the name, description, direction and clouds, and uses the id as a
  // quoted key instead of the Lua form k1.
  EXPECT_EQ(area1.ToServerJson(), "\"1\":{ \"id\":1, \"conditions\":[3,7], \"born\":{ \"x\":1, \"y\":1 } }");
  // Cloud numbers are rounded to three decimals, 1.23456 to 1.235, and this record ends in a bare
  // "\n".
  EXPECT_EQ((*m->areas)[1]->clouds[0].ToLua(),
            "{ position = {x=1.235,y=0.1,z=2}, rotation = {x=0,y=45,z=0}, scale = {x=1,y=1,z=1}, index = 2 },\n");
  MapNodeData n;
  n.tmplId = 9;
  n.isHidden = true;
  n.scale = 1.5f;
  EXPECT_EQ(n.ToLua(),
            "{ tmplId=9, x=0, y=0, forward=0, gridType=0, objectType=0, objectId=0, triggerId=0, triggerArea={  }, "
            "offsetY=0, area=0, objArea={  }, scale=1.5, isHidden=true }");
  // The server form of a node carries neither its cell nor its forward, scale or hidden flag.
  EXPECT_EQ(n.ToJson(),
            "{ \r\n    \"tmplId\":9,\r\n    \"gridType\":0, \r\n    \"objectType\":0, \r\n    \"objectId\":0, \r\n    "
            "\"triggerId\":0, \r\n    \"triggerArea\":[],\r\n    \"offsetY\":0,\r\n    \"area\":0\r\n}");
  n.offsetY = 1.23456789f;
  // A node's offset keeps more digits than a cloud's position: 1.234568 here against 1.235 above.
  EXPECT_NE(n.ToLua().find("offsetY=1.234568,"), std::string::npos);
  auto withEmpty = SmallMap();
  // Null entries, first in one list and last in the other, must vanish from both texts without
  // leaving a stray separator or an empty line.
  withEmpty->nodes->insert(withEmpty->nodes->begin(), nullptr);
  withEmpty->areas->push_back(nullptr);
  EXPECT_EQ(withEmpty->ToLua(), SmallMap()->ToLua());
  EXPECT_EQ(ServerSceneData(*withEmpty).ToJson(), ServerSceneData(*SmallMap()).ToJson());
  EXPECT_EQ(V2Int(3, 5).ToLua(), "{x=3, y=5}");
  EXPECT_EQ(V2Int(3, 5).ToJson(), "{ \"x\":3, \"y\":5 }");
  EXPECT_EQ(V2Int(3, 5).ToString(), "x:3, y:5");
  // 1.0625 and -0.0625 are exact in binary, so these are true ties and go to the even digit, 1.062
  // and -0.062. Large values are written out in full without an exponent.
  EXPECT_EQ(V3Float(1.0625f, -0.0625f, 1e7f).ToLua(), "{x=1.062,y=-0.062,z=10000000}");
}

// Reads the value a Lua chunk returns.
LuaCell RunLua(const std::string& text) {
  // Loading only compiles the chunk. The protected call then runs it with no arguments and one
  // result, which leaves the returned table on top of the stack, where index -1 finds it. The
  // length is passed along, so the text need not end at a zero byte.
  lua::LuaState s;
  lua_State* L = s.L();
  EXPECT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "=map"), 0) << lua_tostring(L, -1);
  EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
  return LuaCell::FromStack(L, -1);
}
int LInt(const LuaCellTable& t, const char* f) {
  // The start value stays when the field is missing or not a number, so the caller gets a failed
  // comparison with -999 and not a crash.
  int v = -999;
  EXPECT_TRUE(t.Field(f) && t.Field(f)->ToInt(v)) << f;
  return v;
}
float LFloat(const LuaCellTable& t, const char* f) {
  float v = -999;
  EXPECT_TRUE(t.Field(f) && t.Field(f)->ToFloat(v)) << f;
  return v;
}
// Expects the field to be there and to hold a table of rows. Row order and column order are kept,
// so the result can be compared directly with the map's own grid.
Grid LGrid(const LuaCellTable& t, const char* f) {
  Grid g;
  for (const LuaCell* row : t.Field(f)->table->ArrayPart()) {
    std::vector<int> r;
    for (const LuaCell* c : row->table->ArrayPart()) r.push_back(static_cast<int>(c->number));
    g.push_back(r);
  }
  return g;
}
// Returns the cells in the order of the Lua list, which lets the tests compare them with a plain
// vector equality.
std::vector<V2Int> LCells(const LuaCellTable& t, const char* f) {
  std::vector<V2Int> out;
  for (const LuaCell* c : t.Field(f)->table->ArrayPart()) out.emplace_back(LInt(*c->table, "x"), LInt(*c->table, "y"));
  return out;
}

TEST_F(MapFileTest, LuaOutputRunsInLuaJitAndEqualsTheMap) {
  auto m = SmallMap();
  (*m->areas)[1]->name = "a \"quoted\" \\ back\r\nslash\ttab\x01";
  m->sceneName = "scene\"\\\n";
  // The file name is not compared below. It is here because a line break in it must not stop the
  // chunk from loading.
  m->fileName = "12-two\r\nlines";
  const LuaCell data = RunLua(m->ToLua());
  ASSERT_EQ(data.kind, LuaCell::Kind::Table);
  const LuaCellTable& t = *data.table;
  EXPECT_EQ(LInt(t, "tmplId"), 12);
  EXPECT_EQ(LInt(t, "rows"), 3);
  EXPECT_EQ(LInt(t, "cols"), 5);
  EXPECT_EQ(LInt(t, "defaultUnlockArea"), 1);
  EXPECT_EQ(t.Field("sceneName")->text, m->sceneName);
  // The export writes the raw road values, so the -10 has to come back as -10.
  EXPECT_EQ(LGrid(t, "paths"), *m->paths);
  EXPECT_EQ(LGrid(t, "areaShapes"), *m->areaShapes);
  const auto nodes = t.Field("nodes")->table->ArrayPart();
  ASSERT_EQ(nodes.size(), 2u);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const MapNodeData& n = *(*m->nodes)[i];
    const LuaCellTable& ln = *nodes[i]->table;
    EXPECT_EQ(LInt(ln, "tmplId"), n.tmplId);
    EXPECT_EQ(LInt(ln, "x"), n.x);
    EXPECT_EQ(LInt(ln, "y"), n.y);
    EXPECT_EQ(LInt(ln, "forward"), n.forward);
    EXPECT_EQ(LInt(ln, "triggerId"), n.triggerId);
    // Compared without a tolerance, which works because 0.25 and the scale of 1 are exact in text
    // and in binary.
    EXPECT_EQ(LFloat(ln, "offsetY"), n.offsetY);
    EXPECT_EQ(LFloat(ln, "scale"), n.scale);
    // Lua has no trace of whether a list was unset or empty: both are exported as an empty table,
    // so an unset list is compared as an empty one.
    EXPECT_EQ(LCells(ln, "triggerArea"), n.triggerArea.value_or(std::vector<V2Int>{}));
    EXPECT_EQ(LCells(ln, "objArea"), n.objArea.value_or(std::vector<V2Int>{}));
  }
  const LuaCellTable& areas = *t.Field("areas")->table;
  for (const auto& a : *m->areas) {
    // Areas are keyed by name, k1 and k2, and not listed by position, so they are looked up by id.
    const LuaCell* la = areas.Field("k" + std::to_string(a->id));
    ASSERT_TRUE(la);
    EXPECT_EQ(la->table->Field("name")->text, a->name);
    EXPECT_EQ(LFloat(*la->table, "dir"), a->dir);
    EXPECT_EQ(la->table->Field("clouds")->table->ArrayPart().size(), a->clouds.size());
    std::vector<int> conds;
    for (const LuaCell* c : la->table->Field("conditions")->table->ArrayPart()) conds.push_back(static_cast<int>(c->number));
    EXPECT_EQ(conds, a->conditions);
  }
}

TEST_F(MapFileTest, ServerJsonParsesWithTheSameValues) {
  auto m = SmallMap();
  // The space after \x02 ends the hex escape; without it the e of "end" would be read as another
  // digit.
  m->fileName = "name \"q\" \\ \r\n \x02 end";
  const auto j = nlohmann::json::parse(ServerSceneData(*m).ToJson());
  // The server calls the file name "name".
  EXPECT_EQ(j["name"], m->fileName);
  EXPECT_EQ(j["tmplId"], 12);
  EXPECT_EQ(j["defaultUnlockArea"], 1);
  ASSERT_EQ(j["nodes"].size(), 2u);
  EXPECT_EQ(j["nodes"][0]["triggerArea"][1]["x"], 2);
  EXPECT_EQ(j["nodes"][0]["offsetY"], 0.25);
  // Areas form an object whose keys are the ids as strings, hence "1" and not an index.
  EXPECT_EQ(j["areas"]["1"]["conditions"], nlohmann::json::array({3, 7}));
  EXPECT_EQ(j["areas"]["2"]["born"]["y"], 2);
  EXPECT_EQ(EscapeJsonText("\t"), "\\u0009");
}

TEST_F(MapFileTest, CheckRefitsToTheSceneGrid) {
  EXPECT_EQ(AdventureConst::GridRows(80), 111);  // ceil(80 / 0.7274613) = 110, raised to odd
  EXPECT_EQ(AdventureConst::GridCols(120), 191);
  // Heights and widths that give a wanted grid.
  auto sizeFor = [](int rows, int cols) {
    // Counts up from 1 to the first size that gives the wanted grid. The counts asked for must be
    // reachable: GridRows raises even results to odd ones, so asking for an even number of rows
    // would loop forever.
    int h = 1, w = 1;
    while (AdventureConst::GridRows(h) != rows) ++h;
    while (AdventureConst::GridCols(w) != cols) ++w;
    return std::pair{h, w};
  };
  // Builds a map whose stored grid is rows x cols while its scene size already calls for newRows x
  // newCols. That mismatch is what Check has to resolve. All roads start as 1 and all area cells
  // as -1, so any other value can be traced to the test that set it.
  auto map = [&](int rows, int cols, int newRows, int newCols) {
    auto m = std::make_shared<tpl_adventure_point>();
    m->fileName = "m";
    m->rows = rows;
    m->cols = cols;
    std::tie(m->height, m->width) = sizeFor(newRows, newCols);
    m->paths = Grid(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), 1));
    m->areaShapes = Grid(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), -1));
    m->nodes = std::vector<std::shared_ptr<MapNodeData>>{};
    m->areas = std::vector<std::shared_ptr<MapAreaData>>{};
    return m;
  };

  {  // Same grid: only road values are normalised; nothing moves.
    auto m = map(11, 21, 11, 21);
    (*m->paths)[2][3] = -10;
    (*m->paths)[2][4] = 0;
    (*m->paths)[2][5] = 7;
    auto n = Node(1, 20, 10);
    n->triggerArea = std::vector<V2Int>{{20, 10}};
    m->nodes->push_back(n);
    m->Check();
    // Every road value other than 1 ends up as 0, whether it was -10, 0 or 7.
    EXPECT_EQ((*m->paths)[2][3], 0);
    EXPECT_EQ((*m->paths)[2][4], 0);
    EXPECT_EQ((*m->paths)[2][5], 0);
    EXPECT_EQ((*m->paths)[2][6], 1);
    EXPECT_EQ(n->x, 20);
    EXPECT_EQ(m->rows, 11);
  }
  {  // 11 x 21 -> 21 x 41: (10, 20) -> (20, 40); trigger -1 kept, trigger 0 scaled.
    auto m = map(11, 21, 21, 41);
    (*m->paths)[10][20] = 0;
    (*m->areaShapes)[10][20] = 4;
    auto kept = Node(1, 20, 10);
    // A trigger id of -1 means the node itself moves with the grid while its trigger and object
    // cells stay as they were.
    kept->triggerId = -1;
    kept->triggerArea = std::vector<V2Int>{{20, 10}};
    kept->objArea = std::vector<V2Int>{{20, 10}};
    auto scaled = Node(2, 10, 5);
    scaled->triggerArea = std::vector<V2Int>{{20, 10}};
    m->nodes->push_back(kept);
    m->nodes->push_back(scaled);
    auto area = std::make_shared<MapAreaData>();
    area->born = {20, 10};
    m->areas->push_back(area);
    m->Check();
    EXPECT_EQ(m->rows, 21);
    EXPECT_EQ(m->cols, 41);
    ASSERT_EQ(m->paths->size(), 21u);
    // Positions are multiplied by new size over old and rounded up: row 10 * 21 / 11 = 19.09 gives
    // 20, and column 20 * 41 / 21 = 39.05 gives 40.
    EXPECT_EQ((*m->paths)[20][40], 0);
    EXPECT_EQ((*m->areaShapes)[20][40], 4);
    EXPECT_EQ(kept->x, 40);
    EXPECT_EQ(kept->y, 20);
    EXPECT_EQ(kept->triggerArea->at(0), V2Int(20, 10));
    EXPECT_EQ(kept->objArea->at(0), V2Int(20, 10));
    EXPECT_EQ(scaled->triggerArea->at(0), V2Int(40, 20));
    EXPECT_EQ(area->born, V2Int(40, 20));
    // A second Check on the now-current grid changes nothing.
    m->Check();
    // If Check scaled by anything but the stored rows and cols, which it has just updated, the
    // node would move again here.
    EXPECT_EQ(kept->x, 40);
    EXPECT_EQ(m->paths->size(), 21u);
  }
  {  // 21 -> 11 rows: rows 0, 1, 19, 20 -> 0, 1, 10, dropped with the message.
    auto m = map(21, 5, 11, 5);
    // With a scale of 11 / 21, row 1 goes to 0.52 and so to 1, row 19 to 9.95 and so to 10, and
    // row 20 to 10.48 and so to 11, one past the last row.
    for (int r : {0, 1, 19, 20}) (*m->paths)[static_cast<size_t>(r)][2] = 0;
    auto n = Node(7, 2, 20);
    n->name = "far";
    n->triggerArea = std::vector<V2Int>{{2, 19}, {2, 20}};
    m->nodes->push_back(n);
    // Cleared so that the count below covers this one Check.
    EditorLog::Clear();
    m->Check();
    ASSERT_EQ(m->paths->size(), 11u);
    // Rows 18 and 19 both land on row 10, and the 0 of row 19 is the value that stays. All other
    // rows keep their 1.
    for (int r = 0; r < 11; ++r) EXPECT_EQ((*m->paths)[static_cast<size_t>(r)][2], (r == 0 || r == 1 || r == 10) ? 0 : 1) << r;
    // This message gives the row first and then the column, whereas the node message below uses x
    // and y.
    EXPECT_EQ(EditorLog::Count("old pos => (20,2), new pos => (11, 2), scale => (0.5238096, 1), row,col => (11, 5)"), 2)
        << EditorLog::Dump();
    EXPECT_EQ(n->y, 10);  // ceil(20 * 11/21) = 11 is outside: clamped
    EXPECT_TRUE(EditorLog::Contains("node 7 (far) moved outside the grid to x:2, y:11, clamped to x:2, y:10"));
    // Trigger cells outside the new grid are dropped and not clamped like the node: (2, 19)
    // becomes (2, 10), while (2, 20) would be row 11 and goes.
    EXPECT_EQ(n->triggerArea->size(), 1u);
    EXPECT_EQ(n->triggerArea->at(0), V2Int(2, 10));
  }
  // Huge and negative sizes alike must be reported and leave the stored grid alone.
  for (auto [w, h] : {std::pair{2000000000, 10}, std::pair{10, -5}, std::pair{-2000000000, 10}}) {  // no usable grid
    auto m = map(3, 3, 3, 3);
    m->width = w;
    m->height = h;
    EditorLog::Clear();
    m->Check();
    EXPECT_TRUE(EditorLog::Contains("gives no usable grid")) << w << " x " << h;
    EXPECT_EQ(m->rows, 3);
  }
  {  // Missing collections: nothing happens.
    tpl_adventure_point m;
    m.rows = 3;
    m.Check();
    EXPECT_EQ(m.rows, 3);
  }
}

TEST_F(MapFileTest, WholeMapJsonRoundTripAndSave) {
  DataManager& dm = Start();
  auto m = SmallMap();
  (*m->nodes)[0]->name = "quote \" back \\ \r\n 名字";
  const std::string text = JsonUtils::ToJson(*m);
  std::string error;
  auto back = JsonUtils::ParseMap(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->SameContent(*m));
  // Writing the parsed map again has to give the same text byte for byte, so saving an unchanged
  // map does not alter its file.
  EXPECT_EQ(JsonUtils::ToJson(*back), text);
  tpl_adventure_point fresh;
  fresh.rows = 1;
  fresh.cols = 1;
  fresh.width = fresh.height = 1;  // a scene size that is not positive is refused
  auto freshBack = JsonUtils::ParseMap(JsonUtils::ToJson(fresh), error);
  ASSERT_TRUE(freshBack) << error;
  // Unset collections must come back unset and not as empty lists, since Check treats a map
  // without them differently.
  EXPECT_FALSE(freshBack->nodes.has_value());
  EXPECT_FALSE(freshBack->areaShapes.has_value());

  const std::string path = (temp_->path() / "maps" / "12-forest.json").string();
  fs::create_directories(fs::path(path).parent_path());
  dm.set_curSceneNodeFile(m);
  ASSERT_TRUE(dm.SaveMapFile(path));
  const std::string saved = Slurp(path);
  // The file holds exactly the serialised text, and the next check makes sure no byte-order mark
  // is put in front.
  EXPECT_EQ(saved, text);
  EXPECT_NE(saved.substr(0, 3), "\xEF\xBB\xBF");

  // Open: fitted to the scene's grid and made current (width 3, height 2 give 3 x 5).
  dm.Clear();
  int loads = 0;
  // The listener counts load events, so opening a map must announce the scene exactly once.
  EventManager::I().AddListener(Events::Editor_LoadScene, [&](IEvent*) { ++loads; });
  ASSERT_TRUE(dm.OpenMapFile(path));
  EXPECT_EQ(loads, 1);
  ASSERT_TRUE(dm.curSceneNodeFile());
  // The expected map is parsed and checked as well, because Check changes the road value -10 to 0
  // and the opened map would not equal the saved one.
  EXPECT_TRUE(dm.curSceneNodeFile()->SameContent([&] {
    auto c = JsonUtils::ParseMap(text, error);
    c->Check();
    return *c;
  }()));

  // Non-finite numbers are refused before anything is written; the old file stays.
  (*m->nodes)[1]->scale = std::numeric_limits<float>::quiet_NaN();
  dm.set_curSceneNodeFile(m);
  EXPECT_FALSE(dm.SaveMapFile(path));
  EXPECT_TRUE(EditorLog::Contains("nodes[1].scale is not a finite number"));
  EXPECT_EQ(Slurp(path), text);
  std::string exportError;
  // The exports refuse the same value, and the Lua file must not be left behind when they do.
  EXPECT_FALSE(WriteMapExports(*m, path + ".lua", path + ".server.json", exportError));
  EXPECT_FALSE(fs::exists(path + ".lua"));
  (*m->nodes)[1]->scale = 1;

  // A failing write (its temporary file cannot be made) keeps the old file and reports it.
  fs::create_directories(path + ".tmp");
  (*m->nodes)[1]->name = "changed";
  // A folder now occupies the name of the temporary file, so the write fails before the real file
  // is touched.
  EXPECT_FALSE(dm.SaveMapFile(path));
  EXPECT_TRUE(EditorLog::Contains("cannot write " + path));
  EXPECT_EQ(Slurp(path), text);
  EXPECT_FALSE(dm.SaveFile("x", ""));
  fs::remove_all(path + ".tmp");

  // With finite values again, both exports succeed and must hold exactly the texts of ToLua and
  // ToJson.
  ASSERT_TRUE(WriteMapExports(*m, path + ".lua", path + ".server.json", exportError)) << exportError;
  EXPECT_EQ(Slurp(path + ".lua"), m->ToLua());
  EXPECT_EQ(Slurp(path + ".server.json"), ServerSceneData(*m).ToJson());
}

TEST_F(MapFileTest, BadMapFilesKeepTheCurrentMap) {
  DataManager& dm = Start();
  auto current = SmallMap();
  dm.set_curSceneNodeFile(current);
  const std::string good = JsonUtils::ToJson(*SmallMap());
  int fileNo = 0;
  // Each call writes a new numbered file and returns its path, so the cases below do not overwrite
  // one another.
  auto write = [&](const std::string& text) {
    const std::string p = (temp_->path() / ("bad" + std::to_string(++fileNo) + ".json")).string();
    std::ofstream(p, std::ios::binary) << text;
    return p;
  };
  // For maps that are well-formed JSON but hold values the editor refuses: the change is made in
  // memory and then serialised.
  auto writeMap = [&](auto change) {
    auto m = SmallMap();
    change(*m);
    return write(JsonUtils::ToJson(*m));
  };
  // Works on a copy and replaces the first match only, which is why the "scale" cases report
  // nodes[0]. A pattern that no longer occurs fails the test instead of quietly writing the good
  // map.
  auto replace = [&](std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  // The message is a part of the expected log text, not the whole of it.
  struct Case {
    std::string path;
    std::string message;
  };
  // The bad files are written while this list is being built. Among the sizes, 700 x 700 lies just
  // past the limit with over 1.06 million cells against a bound of 1048576, while 1000000 x
  // 1000000 also checks that the product does not overflow.
  const std::vector<Case> cases = {
      {"", "no map file given"},
      {(temp_->path() / "missing.json").string(), "File not exist path is "},
      {write(good.substr(0, good.size() / 2)), "not valid JSON"},
      {write("[1, 2"), "not valid JSON"},
      {write("[]"), "map: expected an object"},
      {write(replace(good, "\"rows\": 3", "\"rows\": 0")), "rows and cols must be positive"},
      {write(replace(good, "\"cols\": 5", "\"cols\": -5")), "rows and cols must be positive"},
      {write(replace(good, "\"rows\": 3,", "")), "map.rows: missing"},
      {write(replace(good, "\"tmplId\": 12", "\"tmplId\": \"12\"")), "map.tmplId: expected an integer"},
      {write(replace(good, "\"tmplId\": 12", "\"tmplId\": 4294967296")), "integer outside 32 bits"},
      {write(replace(good, "\"scale\": 1.0", "\"scale\": true")), "map.nodes[0].scale: expected a number"},
      {write(replace(good, "\"scale\": 1.0", "\"scale\": 1e300")), "not a finite 32-bit number"},
      {write(replace(good, "\"rows\": 3", "\"rows\": 4")), "map.paths: expected 4 rows"},
      {write(std::string(100, '[') + std::string(100, ']')), "nested deeper"},
      {write(""), "empty"},
      // Maps the editor cannot build or would export wrongly.
      {writeMap([](auto& m) { m.width = 0; }), "map.width, map.height: the scene size must be positive (0 x 2)"},
      {writeMap([](auto& m) { m.height = -5; }), "the scene size must be positive (3 x -5)"},
      {writeMap([](auto& m) { m.width = m.height = 1000000; }),
       "the scene size 1000000 x 1000000 gives a grid of 1374645 x 1587303 cells, more than the editor's bound of 1048576 cells"},
      {writeMap([](auto& m) { m.width = 700; m.height = 700; }), "more than the editor's bound"},
      {writeMap([](auto& m) { (*m.areas)[1]->id = 1; }), "map.areas[1].id: area id 1 is used twice (also map.areas[0])"},
      {writeMap([](auto& m) { (*m.areas)[0]->id = -3; }), "map.areas[0].id: negative area id -3"},
      {writeMap([](auto& m) { (*m.nodes)[1]->tmplId = 1; }), "map.nodes[1].tmplId: node id 1 is used twice (also map.nodes[0])"},
      {writeMap([](auto& m) { (*m.nodes)[0]->tmplId = -1; }), "map.nodes[0].tmplId: negative node id -1"},
      {writeMap([](auto& m) { m.fileName = "12-for\r\nest"; }), "map.fileName: the file name holds a control character"},
      {writeMap([](auto& m) { m.fileName = "../12-forest"; }), "map.fileName: the file name names another folder"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a message left by an earlier case cannot satisfy this one.
    EditorLog::Clear();
    EXPECT_FALSE(dm.OpenMapFile(c.path)) << c.message;
    EXPECT_TRUE(EditorLog::Contains(c.message)) << c.message << "\n" << EditorLog::Dump();
    // Compares pointers: the very same map object must stay current, not merely an equal one.
    EXPECT_EQ(dm.curSceneNodeFile(), current);
  }

  // Trigger cells outside the scene's grid are reported when the map opens.
  auto outside = SmallMap();
  (*outside->nodes)[0]->triggerArea = std::vector<V2Int>{{1, 1}, {9, 0}, {0, -2}};
  EditorLog::Clear();
  // Stray trigger cells are reported but do not stop the map from opening, unlike the cases above.
  ASSERT_TRUE(dm.OpenMapFile(write(JsonUtils::ToJson(*outside)))) << EditorLog::Dump();
  EXPECT_TRUE(EditorLog::Contains("map.nodes[0].triggerArea[1]: node 1's trigger cell x:9, y:0 lies outside the 3 x 5 grid"))
      << EditorLog::Dump();
  EXPECT_TRUE(EditorLog::Contains("map.nodes[0].triggerArea[2]: node 1's trigger cell x:0, y:-2 lies outside"));
  // The cell (1, 1) lies inside the grid and must not be reported, which leaves two messages for
  // three cells.
  EXPECT_EQ(EditorLog::Count("lies outside"), 2);
}

}  // namespace
}  // namespace edtest
