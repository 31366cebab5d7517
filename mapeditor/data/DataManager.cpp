/*
 * Runs the game's Lua table files in a private state, turns them into typed C++ tables, and holds
 * the one map being edited until it is exported. Init has to come first, because it builds the
 * state and loads the tables that the lookups read. RunFile executes the script files and keeps
 * the Lua stack level. Opening a map goes through SetCurSceneNodeFile, where a listener can refuse
 * the scene and have the earlier map put back. For export the layers fill the current map,
 * ExportMap checks it, and three files are written together.
 */
#include "mapeditor/data/DataManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/Application.h"
#include "foundation/DurableFile.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/data/MapFile.h"
#include "scripting/ScriptModules.h"

namespace com::vorkelgame::tools {

namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Static because GetObjectListByType returns a reference; a local list would be gone before the
// caller read it.
const std::vector<std::string>& EmptyList() {
  static const std::vector<std::string> empty;
  return empty;
}
}  // namespace

bool OpenConfigTable(const std::string& tableName, Table& out) { return DataManager::I().OpenTable(tableName, out); }

// Needs the table's file to have run already: it looks up __title and __container but runs
// nothing. If either is absent, the object keeps just its name.
Table::Table(const std::string& tblName) : name(tblName) {
  DataManager& dm = DataManager::I();
  lua::LuaTable title = dm.GetTitle(tblName), container = dm.GetContainer(tblName);
  if (!title || !container) return;
  lua_State* L = dm.lua->L();
  const int top = lua_gettop(L);
  // The constructor called below reads one table from the stack, so both parts go under a fresh
  // one. Each lua_setfield pops its value, which leaves that table at -1.
  lua_createtable(L, 0, 2);
  title.Push(L);
  lua_setfield(L, -2, "__title");
  container.Push(L);
  lua_setfield(L, -2, "__container");
  *this = Table(L, -1, tblName);
  lua_settop(L, top);
}

// The export listener checks the alive token, so a released manager is never called.
DataManager::~DataManager() = default;

// The data path /p/Assets gives /p/LuaProj/LuaScripts/. With a closing slash, /p/Assets/ has no
// file name part, so an extra parent_path() strips the slash first; otherwise /p/Assets itself
// would be taken for the project.
std::string DataManager::ScriptRoot() {
  fs::path assets(engine::Application::dataPath());
  if (!assets.has_filename()) assets = assets.parent_path();
  return (assets.parent_path() / "LuaProj" / "LuaScripts").string() + "/";
}

// Runs one file for the globals it sets and discards its results. The stack returns to its former
// height on failure too. Without a live state it returns false and logs nothing.
bool DataManager::RunFile(const std::string& relative, const std::string& what, bool traceMissing) {
  if (!lua || !lua->IsAlive()) return false;
  const fs::path file = fs::path(ScriptRoot()) / relative;
  std::error_code ec;
  auto text = fs::is_regular_file(file, ec) ? ReadText(file) : std::nullopt;
  if (!text) {
    if (traceMissing) EditorLog::Trace(relative + "文件不存在!!!");
    return false;
  }
  lua_State* L = lua->L();
  const int top = lua_gettop(L);
  // Lua treats a chunk name starting with @ as a file name, so error messages show the relative
  // path instead of a piece of source.
  const std::string chunk = "@" + relative;
  int status = luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str());
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  if (status != 0) {
    // A script can raise any value, such as a table, for which lua_tostring returns null. The text
    // belongs to Lua, so it is logged before the stack is cut back.
    const char* msg = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a text)";
    EditorLog::Error(what + ": " + relative + " failed: " + msg);
    lua_settop(L, top);
    return false;
  }
  lua_settop(L, top);
  return true;
}

// The order matters: RunFile fails without a state, so the state comes first, then the script
// modules, the boot scripts and the tables. A failing boot script is logged and loading goes on.
void DataManager::Init() {
  // ScriptRoot ends in a slash, so the first parent_path() drops just that and the next two climb
  // from /p/LuaProj/LuaScripts to /p, giving /p/Export. A folder set beforehand is kept.
  if (exportFolder.empty()) exportFolder = (fs::path(ScriptRoot()).parent_path().parent_path().parent_path() / "Export").string();
  alive_ = std::make_shared<bool>(true);
  // The listener holds a weak pointer, so the token dies with the manager and lock() then gives
  // null. A captured shared pointer would keep the token alive. A second Init replaces the token,
  // which silences the first listener.
  std::weak_ptr<bool> alive = alive_;
  exportListener_ = EventManager::I().AddListener(Events::Editor_Export_Data, [this, alive](IEvent* e) {
    if (alive.lock()) OnExportData(e);
  });

  lua = std::make_unique<lua::LuaState>();
  lua->AddSearchPath(ScriptRoot());
  Vorkelgame::RegisterScriptModules(*lua);
  lua_settop(lua->L(), 0);

  for (const char* boot : {"utils/ClassUtil.lua", "System/class.lua", "gamepackage.lua"})
    RunFile(boot, std::string("boot script ") + boot, true);

  languageSingle = GetLanguageTable("config/data/language/Chinese/tpl_languageSingle1.lua", "config.dataConfig.tpl_languageSingle");
  language = GetLanguageTable("config/languageConfig/tpl_language1.lua", "config.dataConfig.tpl_language");

  modelresource = XLuaTable<::ModelResource>(TableNames::ModelResource);
  creatureArt = XLuaTable<::tpl_creatures_art>(TableNames::tpl_creatures_art);
  worldView = XLuaTable<tpl_wroldMapView>(TableNames::tpl_wroldMapView);
  rudAppearance = XLuaTable<tpl_rud_appearance>(TableNames::tpl_rud_appearance);
  scenes = XLuaTable<tpl_scene_config>(TableNames::Tbl_Scene_Config);
  cells = XLuaTable<tpl_adventure_cell>(TableNames::Tbl_Adventure_Cell);
  triggers = XLuaTable<tpl_adventure_trigger>(TableNames::Tbl_Adventure_Trigger);
  // The extra first entry shifts this list by one against its keys: triggers.keys[0] is at
  // triggerList[1]. objTypeList is built the same way, while unlockList matches its keys position
  // by position.
  triggerList = {""};
  triggerList.insert(triggerList.end(), triggers.keys.begin(), triggers.keys.end());
  objTypes = XLuaTable<tpl_adventure_object_type>(TableNames::Tbl_Adventure_ObjType);
  objTypeList = {""};
  objTypeList.insert(objTypeList.end(), objTypes.keys.begin(), objTypes.keys.end());
  unlocks = XLuaTable<tpl_adventure_unlock>(TableNames::tpl_adventure_unlock);
  unlockList = unlocks.keys;
  barracks = XLuaTable<tpl_adventure_barracks>(TableNames::tpl_adventure_barracks);
  bigBoxes = XLuaTable<tpl_adventure_big_box>(TableNames::tpl_adventure_big_box);
  collections = XLuaTable<tpl_adventure_collection>(TableNames::tpl_adventure_collection);
  creatures = XLuaTable<tpl_adventure_creature>(TableNames::tpl_adventure_creature);
  npcs = XLuaTable<tpl_adventure_npc>(TableNames::tpl_adventure_npc);
  obstructions = XLuaTable<tpl_adventure_obstruction>(TableNames::tpl_adventure_obstruction);
  protals = XLuaTable<tpl_adventure_portal>(TableNames::tpl_adventure_portal);
  towers = XLuaTable<tpl_adventure_tower>(TableNames::tpl_adventure_tower);
  trainBases = XLuaTable<tpl_adventure_training_hall>(TableNames::tpl_adventure_training_hall);
  relics = XLuaTable<tpl_adventure_relic>(TableNames::tpl_adventure_relic);
  sound3ds = XLuaTable<tpl_adventure_sound3d>(TableNames::tpl_adventure_sound3d);
  obelisks = XLuaTable<tpl_adventure_obelisk>(TableNames::tpl_adventure_obelisk);
  buffs = XLuaTable<tpl_adventure_buff>(TableNames::tpl_adventure_buff);
  treasures = XLuaTable<::tpl_adventure_treasure>(TableNames::tpl_adventure_treasure);
  stateObjs = XLuaTable<tpl_adventure_state_object>(TableNames::tpl_adventure_state_object);
  portalHomes = XLuaTable<tpl_adventure_portal_home>(TableNames::tpl_adventure_portal_home);
  motionObjs = XLuaTable<tpl_adventure_motion_object>(TableNames::tpl_adventure_motion_object);
}

void DataManager::DisposeLua() {
  if (lua) lua->Close();
}

// Runs the file again on each call. The result is built in a local table and moved into out at the
// end, so a failure leaves out as it was.
bool DataManager::OpenTable(const std::string& tblName, Table& out) {
  const std::string file = "config/dataConfig/" + tblName + ".lua";
  if (!RunFile(file, "配置表 " + tblName, true)) return false;
  lua_State* L = lua->L();
  const int top = lua_gettop(L);
  // Each level stays on the stack and is entered only if it is a table. If config or dataConfig is
  // not one, that value remains on top, so the single check after the lookups catches a break at
  // any level.
  lua_getglobal(L, "config");
  if (lua_istable(L, -1)) {
    lua_pushstring(L, "dataConfig");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
      lua_pushstring(L, tblName.c_str());
      lua_rawget(L, -2);
    }
  }
  if (!lua_istable(L, -1)) {
    EditorLog::Error("配置表 " + tblName + ": " + file + " does not define the table config.dataConfig." + tblName);
    lua_settop(L, top);
    return false;
  }
  std::string error;
  Table t(L, -1, tblName, &error);
  lua_settop(L, top);
  if (!error.empty()) {
    EditorLog::Error("配置表 " + tblName + ": " + error);
    return false;
  }
  out = std::move(t);
  return true;
}

lua::LuaTable DataManager::GetTable(const std::string& tblName) {
  if (!RunFile("config/dataConfig/" + tblName + ".lua", "配置表 " + tblName, true)) return {};
  return lua->GetTable("config.dataConfig." + tblName, false);
}

lua::LuaTable DataManager::GetTitle(const std::string& tblName) const {
  if (!lua) return {};
  return lua->GetTable("config.dataConfig." + tblName + ".__title", false);
}

lua::LuaTable DataManager::GetContainer(const std::string& tblName) const {
  if (!lua) return {};
  return lua->GetTable("config.dataConfig." + tblName + ".__container", false);
}

// RunFile is told not to trace a missing file because that is done here. The second existence test
// keeps a file that exists but failed, already logged by RunFile, from being reported as missing.
std::unique_ptr<Table> DataManager::GetLanguageTable(const std::string& fileName, const std::string& tblName) {
  if (!RunFile(fileName, "language table " + tblName, false)) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(ScriptRoot()) / fileName, ec)) EditorLog::Trace(fileName + "文件不存在!!!");
    return nullptr;
  }
  lua::LuaTable t = lua->GetTable(tblName, false);
  if (!t) {
    EditorLog::Trace("获取Lua Table失败！" + tblName);
    return nullptr;
  }
  lua_State* L = lua->L();
  const int top = lua_gettop(L);
  t.Push(L);
  const size_t dot = tblName.rfind('.');
  auto table = std::make_unique<Table>(L, -1, 0, dot == std::string::npos ? tblName : tblName.substr(dot + 1));
  lua_settop(L, top);
  return table;
}

// Takes two steps: key 12 is looked up as k12 in language, and if that holds 305, the text is
// entry k305 of languageSingle. A break at either step is logged and gives an empty string.
std::string DataManager::GetString(const std::string& key) const {
  if (!language || !languageSingle) {
    EditorLog::Error("language表未初始化");
    return {};
  }
  const std::string k1 = "k" + key;
  auto it = language->keyValues.find(k1);
  if (it == language->keyValues.end()) {
    EditorLog::Error("language表中不存在key值，" + k1);
    return {};
  }
  const std::string k2 = "k" + it->second;
  auto s = languageSingle->keyValues.find(k2);
  if (s != languageSingle->keyValues.end()) return s->second;
  EditorLog::Error("languageSingle不存在key值" + k2);
  return {};
}

// Returns the address of a member, valid as long as the manager lives. A type without a case gives
// null, which callers must test.
const IObjectTable* DataManager::ObjectTable(int type) const {
  switch (static_cast<ObjType>(type)) {
    case ObjType::eCreature: return &creatures;
    case ObjType::eColliction: return &collections;
    case ObjType::eBarracks: return &barracks;
    case ObjType::eBigBox: return &bigBoxes;
    case ObjType::eTrainBase: return &trainBases;
    case ObjType::eNpc: return &npcs;
    case ObjType::eWatchTower: return &towers;
    case ObjType::eObstacle: return &obstructions;
    case ObjType::ePortal: return &protals;
    case ObjType::eRelic: return &relics;
    case ObjType::eSound3D: return &sound3ds;
    case ObjType::eObelisk: return &obelisks;
    case ObjType::eBuff: return &buffs;
    case ObjType::eTreasure: return &treasures;
    case ObjType::eStateObj: return &stateObjs;
    case ObjType::ePortalHome: return &portalHomes;
    case ObjType::eMotionObj: return &motionObjs;
    default: return nullptr;
  }
}

const std::vector<std::string>& DataManager::GetObjectListByType(int type) const {
  const IObjectTable* t = ObjectTable(type);
  return t ? t->Keys() : EmptyList();
}

std::shared_ptr<BTable> DataManager::GetObjectData(int type, int index) const {
  const IObjectTable* t = ObjectTable(type);
  return t ? t->GetRow(index) : nullptr;
}

std::shared_ptr<BTable> DataManager::GetObjectDataByTmplId(int type, int tmplId) const {
  const IObjectTable* t = ObjectTable(type);
  return t ? t->GetRowByTmplId(tmplId) : nullptr;
}

// The object's row gives an appearance, which is the id of the modelresource row holding the path.
// Types 1 and 6 differ only in the wording of the log line.
std::string DataManager::GetResourcePath(int objType, int objId) const {
  auto row = GetObjectDataByTmplId(objType, objId);
  if (!row) {
    EditorLog::InfoFormat("找不到交互物数据 type = {0}, id = {1}", objType, objId);
    return {};
  }
  if (auto model = modelresource.GetByTmplId(row->appearance)) return model->path;
  if (objType == 1 || objType == 6)
    EditorLog::InfoFormat("生物 - 找不到资源id为 {0} 的数据, type = {1}, id = {2}", row->appearance, objType, row->tmplId);
  else
    EditorLog::InfoFormat("建筑 - 找不到资源id为 {0} 的数据, type = {1}, id = {2}", row->appearance, objType, row->tmplId);
  return {};
}

// sceneId is a position in scenes.values, not a tmplId; the map stores the tmplId of the row found
// there. The new map is returned but not made current, and scene_ is untouched until the checks
// have passed.
std::shared_ptr<tpl_adventure_point> DataManager::NewNodeData(int tmplId, int sceneId, const std::string& fileName) {
  if (sceneId < 0 || sceneId >= static_cast<int>(scenes.values.size())) {
    EditorLog::Error("no scene row at position " + std::to_string(sceneId) + ", no map file is created");
    return nullptr;
  }
  const auto& row = scenes.values[static_cast<size_t>(sceneId)];
  // tmplId 7 and the name forest give 7-forest. The joined name is checked because export builds
  // its file names from it.
  const std::string name = std::to_string(tmplId) + "-" + fileName;
  if (std::string why = FileNameProblem(name); !why.empty()) {
    EditorLog::Error("the file name '" + name + "' " + why + ", no map file is created");
    return nullptr;
  }
  {
    tpl_adventure_point probe;
    probe.width = row ? row->width : 0;
    probe.height = row ? row->height : 0;
    if (std::string why = ValidateMap(probe); !why.empty()) {
      EditorLog::Error("scene row " + std::to_string(row ? row->tmplId : 0) + ": " + why + ", no map file is created");
      return nullptr;
    }
  }
  scene_ = row;
  auto f = std::make_shared<tpl_adventure_point>();
  f->tmplId = tmplId;
  f->sceneConfigId = scene_->tmplId;
  f->sceneName = scene_->resourceId;
  f->width = scene_->width;
  f->height = scene_->height;
  f->fileName = std::to_string(tmplId) + "-" + fileName;
  return f;
}

// Dispatch runs the listeners before it returns, so one that refuses the scene can call
// RestorePreviousMap inside this call. Afterwards the current map may be the old one again.
void DataManager::SetCurSceneNodeFile(std::shared_ptr<tpl_adventure_point> node) {
  if (!node) {
    EditorLog::Error("no map file to open");
    return;
  }
  previousSceneNodeFile_ = curSceneNodeFile_;
  previousScene_ = scene_;
  curSceneNodeFile_ = std::move(node);
  scene_ = scenes.GetByTmplId(curSceneNodeFile_->sceneConfigId);
  LoadEvent e(curSceneNodeFile_->sceneName);
  // RestorePreviousMap has an effect only while this flag is set. Dispatch catches what listeners
  // throw, so the flag is cleared even when one fails.
  switching_ = true;
  EventManager::I().Dispatch(Events::Editor_LoadScene, &e);
  switching_ = false;
  previousSceneNodeFile_.reset();
  previousScene_.reset();
}

void DataManager::RestorePreviousMap() {
  if (!switching_) return;
  curSceneNodeFile_ = previousSceneNodeFile_;
  scene_ = previousScene_;
}

// Changes just the name in memory; nothing is written to disk here.
void DataManager::SaveData(const std::string& filename) {
  if (!curSceneNodeFile_) {
    EditorLog::Trace("没有可供保存的数据, 请先创建它!!!");
    return;
  }
  if (std::string why = FileNameProblem(filename); !why.empty()) {
    EditorLog::Error("the file name '" + filename + "' " + why + ", the map keeps the name " + curSceneNodeFile_->fileName);
    return;
  }
  curSceneNodeFile_->fileName = filename;
}

void DataManager::Clear() { curSceneNodeFile_.reset(); }

// Works on a separate map object until SetCurSceneNodeFile, so an unreadable file leaves the
// current map alone. Notes from ValidateMap are logged as warnings and do not stop the opening.
bool DataManager::OpenMapFile(const std::string& path) {
  std::string error;
  auto map = JsonUtils::GetJson<tpl_adventure_point>(path, error);
  if (!map) {
    EditorLog::Error("cannot open the map: " + error + " (the current map is kept)");
    return false;
  }
  map->Check();
  std::vector<std::string> notes;
  ValidateMap(*map, &notes);
  for (const std::string& n : notes) EditorLog::Warning(n);
  SetCurSceneNodeFile(map);
  // The pointers differ if a listener put the earlier map back during the dispatch; the opening
  // then counts as failed.
  return curSceneNodeFile_ == map;
}

bool DataManager::SaveMapFile(const std::string& path) {
  if (!curSceneNodeFile_) {
    EditorLog::Error("没有可供保存的数据, 请先创建它!!!");
    return false;
  }
  // JSON has no notation for NaN or infinity, so such a value is refused before any text is made.
  const std::string bad = curSceneNodeFile_->FindNonFinite();
  if (!bad.empty()) {
    EditorLog::Error("cannot save " + path + ": " + bad + " is not a finite number, nothing is written");
    return false;
  }
  return SaveFile(JsonUtils::ToJson(*curSceneNodeFile_), path);
}

bool DataManager::SaveFile(const std::string& text, const std::string& path) {
  std::string error;
  if (path.empty()) error = "no path given";
  else if (Vorkelgame::WriteFileReplacing(path, text, error)) return true;
  EditorLog::Error("cannot write " + path + ": " + error + " (the old file is kept)");
  return false;
}

std::string DataManager::ReadFile(const std::string& path) {
  std::error_code ec;
  auto text = fs::is_regular_file(path, ec) ? ReadText(path) : std::nullopt;
  if (!text) {
    EditorLog::Warning("File not exist path is " + path);
    return {};
  }
  return *text;
}

// Counts its own two refusals, while later failures are counted by the other overload, so one
// export adds at most one to exportFailures.
void DataManager::OnExportData(IEvent*) {
  if (!curSceneNodeFile_) {
    EditorLog::Error("没有可供保存的数据, 请先创建它!!!");
    ++exportFailures;
    return;
  }
  if (fillFromLayers && !fillFromLayers(*curSceneNodeFile_)) {
    EditorLog::Error("cannot export " + curSceneNodeFile_->fileName + ": its scene has not loaded yet, nothing is written");
    ++exportFailures;
    return;
  }
  std::vector<std::shared_ptr<MapAreaData>> areas = curSceneNodeFile_->areas.value_or(std::vector<std::shared_ptr<MapAreaData>>{});
  OnExportData(curSceneNodeFile_, areas, exportFolder);
}

bool DataManager::OnExportData(const std::shared_ptr<tpl_adventure_point>& nodeFile,
                               const std::vector<std::shared_ptr<MapAreaData>>& listArea, const std::string& saveAs) {
  if (!nodeFile) return false;
  const bool ok = ExportMap(nodeFile, listArea, saveAs);
  if (!ok) ++exportFailures;
  return ok;
}

bool DataManager::ExportMap(const std::shared_ptr<tpl_adventure_point>& nodeFile,
                            const std::vector<std::shared_ptr<MapAreaData>>& listArea, const std::string& saveAs) {
  const std::string& name = nodeFile->fileName;
  if (std::string why = FileNameProblem(name); !why.empty()) {
    // Compares with the exact text FileNameProblem returns. If that wording changes, this test
    // must follow, or the name reaches the log unescaped.
    if (why == "holds a control character")
      EditorLog::Error("cannot export the map: its file name '" + EscapeLuaText(name) + "' " + why + ", nothing is written");
    else
      EditorLog::Error("cannot export the map: its file name '" + name + "' is empty or names another folder, nothing is written");
    return false;
  }
  // Set ahead of the checks so that the finite-number test and all three outputs see the passed
  // list.
  nodeFile->areas = listArea;
  const std::string bad = nodeFile->FindNonFinite();
  if (!bad.empty()) {
    EditorLog::Error("cannot export " + name + ": " + bad + " is not a finite number, nothing is written");
    return false;
  }
  // The whole map must read back: never write a map the editor itself refuses to open.
  const std::string whole = JsonUtils::ToJson(*nodeFile);
  std::string refused;
  if (!JsonUtils::ParseMap(whole, refused)) {
    EditorLog::Error("cannot export " + name + ": " + refused + ", nothing is written");
    return false;
  }
  std::error_code ec;
  fs::create_directories(saveAs, ec);
  const fs::path folder(saveAs);
  // Endings are appended as text, so a dot in the name survives: 7-v1.2 gives 7-v1.2.lua,
  // 7-v1.2.json and 7-v1.2.map.json. The last one gets the very text that was read back above.
  const std::vector<ExportFile> files = {{(folder / (name + ".lua")).string(), nodeFile->ToLua()},
                                         {(folder / (name + ".json")).string(), ServerSceneData(*nodeFile).ToJson()},
                                         {(folder / (name + ".map.json")).string(), whole}};
  std::string error;
  if (!WriteFilesTogether(files, error)) {
    EditorLog::Error("cannot export " + name + ": " + error + "; none of its three files is replaced");
    return false;
  }
  EditorLog::Info("exported " + name + " to " + folder.string());
  return true;
}

}  // namespace com::vorkelgame::tools
