// The map editor's data layer against hand-written code doing the same work; each iteration runs
// both and the counter "ratio" is the editor's time over the baseline's:
//  - loading a 5,000-row object table into typed rows (run the table file, raw table, typed rows,
//    sort) vs running the same file and walking it with lua_next, reading the same cells;
//  - the client Lua text plus the server JSON text of a 301 x 301 map with 1,000 nodes vs writing
//    the same numbers into one preallocated buffer with std::to_chars.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/MapFile.h"

namespace {

namespace fs = std::filesystem;
using namespace com::vorkelgame::tools;
using Clock = std::chrono::steady_clock;

// RawWalk's column loop and the iteration check both rest on these sizes: the generated file must
// hold exactly this many rows, each with one value per name below.
constexpr int kRows = 5000;
// A name's position plus one is its column number: "appearance" is 1 and "tmplId" is 15. The row
// literal in Project lists its 17 values in this same order, so a column added here needs a value
// there too.
const char* const kColumns[] = {"appearance", "attackText", "bubble",   "conversation", "conversationId", "defender",
                                "difficulty", "emptyTips",  "name",     "recruitTips",  "rewardId",       "ringZoom",
                                "score",      "showIcon",   "tmplId",   "type",         "unlockId"};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

struct Project {
  fs::path dir = fs::temp_directory_path() / ("bench_mapeditor_" + std::to_string(::getpid()));
  std::string tableFile;
  Project() {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    Logman::LogEnable = false;
    fs::create_directories(dir / "Assets");
    const fs::path scripts = dir / "LuaProj" / "LuaScripts" / "config" / "dataConfig";
    fs::create_directories(scripts);
    std::string s = "config = config or {}\nconfig.dataConfig = config.dataConfig or {}\nconfig.dataConfig.tpl_adventure_barracks = {\n  __title = {";
    for (int c = 0; c < kColumnCount; ++c) s += std::string(" ") + kColumns[c] + " = " + std::to_string(c + 1) + ",";
    s += " },\n  __container = {\n";
    for (int r = 0; r < kRows; ++r) {
      // 7919 shares no factor with 100000, so ids stay distinct for r below 100000; r = 13 gives
      // 102947 % 100000 = 2947. A repeated id would overwrite its key in __container and leave
      // fewer than kRows rows.
      const int id = (r * 7919) % 100000;  // unsorted ids
      s += "    k" + std::to_string(id) + " = { 306, \"atk\", \"bub\", \"conv\", 4, 5, \"hard\", \"empty\", \"Fort" +
           std::to_string(id) + "\", \"tips\", 9, 10, 11.5, true, " + std::to_string(id) + ", 3, 0 },\n";
    }
    s += "  },\n}\n";
    tableFile = (scripts / "tpl_adventure_barracks.lua").string();
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // anything runs it.
    std::ofstream(tableFile, std::ios::binary) << s;
    engine::Application::ConfigureEditorProject(dir.string());
    DataManager::I();
    EditorLog::Clear();
  }
  ~Project() {
    DataManager::Release();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Built on the first call, which BM_LoadObjectTable makes before its loop, so writing the table
// file is never timed.
Project& P() {
  static Project p;
  return p;
}

// The baseline: run the file, then read every cell of every row by its column number.
double RawWalk(lua_State* L, const std::string& file, long& cells) {
  const auto t0 = Clock::now();
  // Each run assigns a fresh tpl_adventure_barracks table, so the rows of the previous run become
  // garbage in this state.
  if (luaL_dofile(L, file.c_str()) != 0) std::abort();
  lua_getglobal(L, "config");
  lua_getfield(L, -1, "dataConfig");
  lua_getfield(L, -1, "tpl_adventure_barracks");
  lua_getfield(L, -1, "__container");
  // An absolute index, since lua_next and the cell reads push above the container and a relative
  // one would shift.
  const int c = lua_gettop(L);
  lua_pushnil(L);
  double sum = 0;
  while (lua_next(L, c) != 0) {
    for (int col = 1; col <= kColumnCount; ++col) {
      lua_rawgeti(L, -1, col);
      // The type is tested first because lua_tonumber would also try to convert strings; a string
      // adds its length and anything else its truth value.
      if (lua_type(L, -1) == LUA_TNUMBER) sum += lua_tonumber(L, -1);
      else if (lua_type(L, -1) == LUA_TSTRING) sum += static_cast<double>(lua_objlen(L, -1));
      else sum += lua_toboolean(L, -1);
      ++cells;
      lua_pop(L, 1);
    }
    // Drops the row but leaves its key, which the next lua_next needs.
    lua_pop(L, 1);
  }
  lua_settop(L, 0);
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_LoadObjectTable(benchmark::State& state) {
  Project& p = P();
  lua_State* raw = luaL_newstate();
  luaL_openlibs(raw);
  double typed = 0, baseline = 0;
  long cells = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The table lives to the end of the iteration, so its destruction falls outside the measured
    // span.
    XLuaTable<tpl_adventure_barracks> table(TableNames::tpl_adventure_barracks);
    typed += std::chrono::duration<double>(Clock::now() - t0).count();
    if (table.Count() != kRows) state.SkipWithError("rows missing");
    baseline += RawWalk(raw, p.tableFile, cells);
    // Both states are collected after the clocks stop, so garbage from one iteration isn't charged
    // to the next.
    lua_gc(raw, LUA_GCCOLLECT, 0);
    lua_gc(DataManager::I().lua->L(), LUA_GCCOLLECT, 0);
  }
  lua_close(raw);
  state.counters["typed_ms"] = benchmark::Counter(typed * 1000 / static_cast<double>(state.iterations()));
  state.counters["raw_ms"] = benchmark::Counter(baseline * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(baseline > 0 ? typed / baseline : 0);
}
BENCHMARK(BM_LoadObjectTable)->Unit(benchmark::kMillisecond)->Iterations(5);

tpl_adventure_point BigMap() {
  tpl_adventure_point m;
  m.tmplId = 12;
  m.fileName = "12-big";
  m.sceneName = "adv_big";
  m.rows = m.cols = 301;
  m.paths = Grid(301, std::vector<int>(301, 1));
  m.areaShapes = Grid(301, std::vector<int>(301, -1));
  for (int r = 0; r < 301; ++r)
    for (int c = 0; c < 301; ++c) {
      if ((r + c) % 3 == 0) (*m.paths)[r][c] = 0;
      // The first three rows of every seven get an area: row 35 gets 35 / 30 = 1, while row 31 (31
      // % 7 = 3) stays -1.
      if (r % 7 < 3) (*m.areaShapes)[r][c] = r / 30;
    }
  m.nodes.emplace();
  for (int i = 0; i < 1000; ++i) {
    auto n = std::make_shared<MapNodeData>();
    n->tmplId = i + 1;
    n->x = i % 301;
    n->y = i / 4;
    n->gridType = 1;
    n->objectType = i % 17 + 1;
    n->objectId = 1000 + i;
    n->triggerId = i % 5;
    n->triggerArea = std::vector<V2Int>{{n->x, n->y}, {n->x + 1, n->y}};
    n->objArea = std::vector<V2Int>{{n->x, n->y}};
    n->offsetY = 0.25f;
    n->scale = 1.5f;
    m.nodes->push_back(n);
  }
  m.areas.emplace();
  for (int a = 0; a < 11; ++a) {
    auto area = std::make_shared<MapAreaData>();
    area->id = a;
    area->name = "area" + std::to_string(a);
    area->conditions = {a, a + 1};
    m.areas->push_back(area);
  }
  return m;
}

// The same numbers the two texts carry, written with std::to_chars into one buffer.
size_t RawNumbers(const tpl_adventure_point& m, std::string& buf) {
  // Nothing checks the end of buf, so the caller must size it. BigMap gives 2 * 90,601 grid cells
  // plus 2 * 1,000 * 17 node numbers, 215,202 in all; at 25 bytes each at most, that is under 5.4
  // million bytes of the 8 MiB passed in.
  char* p = buf.data();
  auto put = [&](long v) {
    p = std::to_chars(p, p + 24, v).ptr;
    *p++ = ',';
  };
  auto putf = [&](float v) {
    p = std::to_chars(p, p + 24, v).ptr;
    *p++ = ',';
  };
  // The optionals are dereferenced unchecked, here and for the nodes and their areas, so the map
  // must have them all set. Pointers spare a copy of both grids.
  for (const Grid* g : {&*m.paths, &*m.areaShapes})
    for (const auto& row : *g)
      for (int v : row) put(v);
  for (int pass = 0; pass < 2; ++pass)  // client and server
    for (const auto& n : *m.nodes) {
      for (int v : {n->tmplId, n->x, n->y, n->forward, n->gridType, n->objectType, n->objectId, n->triggerId, n->area}) put(v);
      for (const auto& c : *n->triggerArea) put(c.x), put(c.y);
      for (const auto& c : *n->objArea) put(c.x), put(c.y);
      putf(n->offsetY);
      putf(n->scale);
    }
  return static_cast<size_t>(p - buf.data());
}

void BM_WriteMapTexts(benchmark::State& state) {
  const tpl_adventure_point m = BigMap();
  // Allocated and zero-filled before the loop, so the baseline pays for no allocation.
  std::string buf(8 * 1024 * 1024, '\0');
  double editor = 0, baseline = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::string lua = m.ToLua();
    // Building the ServerSceneData from the map counts as editor time along with the JSON text.
    std::string json = ServerSceneData(m).ToJson();
    editor += std::chrono::duration<double>(Clock::now() - t0).count();
    bytes += lua.size() + json.size();
    benchmark::DoNotOptimize(lua.data());
    t0 = Clock::now();
    benchmark::DoNotOptimize(RawNumbers(m, buf));
    baseline += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // Only the editor's texts are counted, but the library divides by its own loop time, which
  // includes the baseline too; the counters below keep the two apart.
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["editor_ms"] = benchmark::Counter(editor * 1000 / static_cast<double>(state.iterations()));
  state.counters["to_chars_ms"] = benchmark::Counter(baseline * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(baseline > 0 ? editor / baseline : 0);
}
BENCHMARK(BM_WriteMapTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

