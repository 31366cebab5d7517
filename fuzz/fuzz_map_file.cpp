// libFuzzer target for the map editor's readers: the whole-map JSON file (through the data
// manager's open, which must keep the current map on any failure), the Lua table literal parser
// and the gradient text. A map that reads writes back to JSON that reads to the same map, and its
// client and server texts are made without a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "foundation/Logman.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/data/SharpluaTable.h"
#include "mapeditor/hexmap/a_GradientSerializer.h"

using namespace com::vorkelgame::tools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    Logman::LogEnable = false;
    auto dir = std::filesystem::temp_directory_path() / ("fuzz_map_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "map.json").string();
  }();
  static const std::shared_ptr<tpl_adventure_point> sentinel = [] {
    auto m = std::make_shared<tpl_adventure_point>();
    m->fileName = "sentinel";
    m->rows = 1;
    m->cols = 1;
    m->paths = Grid{{0}};
    m->nodes = std::vector<std::shared_ptr<MapNodeData>>{};
    return m;
  }();
  static const std::string sentinelJson = JsonUtils::ToJson(*sentinel);

  const std::string text(reinterpret_cast<const char*>(data), size);
  DataManager& dm = DataManager::I();
  dm.set_curSceneNodeFile(sentinel);
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
  if (!dm.OpenMapFile(path)) {
    if (dm.curSceneNodeFile() != sentinel || JsonUtils::ToJson(*sentinel) != sentinelJson) __builtin_trap();
  }
  EditorLog::Clear();

  std::string error;
  if (auto map = JsonUtils::ParseMap(text, error)) {
    const std::string written = JsonUtils::ToJson(*map);
    auto again = JsonUtils::ParseMap(written, error);
    if (!again || !again->SameContent(*map)) __builtin_trap();
    map->Check();
    (void)map->ToLua();
    (void)ServerSceneData(*map).ToJson();
  }

  LuaTableToCsSharp::SharpluaTable t;
  try {
    t.Parse(text);
  } catch (const std::invalid_argument&) {
  }
  std::unique_ptr<engine::Gradient> g;
  if (a_GradientSerializer::Deserialize(text, g)) (void)a_GradientSerializer::Serialize(*g);
  return 0;
}
