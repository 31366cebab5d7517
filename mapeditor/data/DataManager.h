#pragma once
// The map editor's configuration data: a private Lua state running the game's table files, the
// typed tables, localised names, model paths of map objects, and the map file being edited.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EditorSingleton.h"
#include "lua/LuaState.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/Rows.h"

namespace com::vorkelgame::tools {

class tpl_adventure_point;
class MapAreaData;

class DataManager : public Singleton<DataManager> {
 public:
  DataManager() = default;
  ~DataManager() override;

  void Init() override;
  void Dispose() override {}
  void DisposeLua();

  // `<project>/LuaProj/LuaScripts/`, the project being the folder that holds the data path's
  // `Assets` folder.
  static std::string ScriptRoot();

  // Lua table access (the table files run in the private state).
  lua::LuaTable GetTable(const std::string& tblName);
  lua::LuaTable GetTitle(const std::string& tblName) const;
  lua::LuaTable GetContainer(const std::string& tblName) const;
  std::unique_ptr<Table> GetLanguageTable(const std::string& fileName, const std::string& tblName);
  // Runs the table file of tblName and reads its raw table into out; false (logged) when missing
  // or broken.
  bool OpenTable(const std::string& tblName, Table& out);

  std::string GetString(const std::string& key) const;
  // The display ids of a kind's table (the table's own list); a new empty list outside 1..17.
  const std::vector<std::string>& GetObjectListByType(int type) const;
  std::shared_ptr<BTable> GetObjectData(int type, int index) const;
  std::shared_ptr<BTable> GetObjectDataByTmplId(int type, int tmplId) const;
  template <class T>
  std::shared_ptr<T> GetObjectListByType(int type, int index) const {
    return std::dynamic_pointer_cast<T>(GetObjectData(type, index));
  }
  std::string GetResourcePath(int objType, int objId) const;

  // The current map file.
  std::shared_ptr<tpl_adventure_point> NewNodeData(int tmplId, int sceneId, const std::string& fileName);
  // Makes the map current and asks for its scene; when the scene load is refused the map that
  // was current before is restored (RestorePreviousMap).
  void SetCurSceneNodeFile(std::shared_ptr<tpl_adventure_point> node);
  // While a map is being made current: back to the map (and scene row) that was current before.
  void RestorePreviousMap();
  void SaveData(const std::string& filename);
  void Clear();
  // Reads a whole map saved as JSON, fits it to its scene's grid and makes it current. On any
  // problem the error is logged, false returned and the current map kept.
  bool OpenMapFile(const std::string& path);
  // Writes the current map as JSON (temporary file renamed into place); false (logged) when
  // there is none, it holds a non-finite number, or the write fails (the old file stays).
  bool SaveMapFile(const std::string& path);

  // Creates or replaces the file with the text (UTF-8, no byte-order mark) through a temporary
  // file in the same folder; false (logged, old file kept) on failure.
  bool SaveFile(const std::string& text, const std::string& path);
  std::string ReadFile(const std::string& path);

  // The export event's listener: the current map, filled from the editor's layers, written
  // into the export folder.
  void OnExportData(IEvent* ievt);
  // Writes the map with that area list into the folder saveAs: "<fileName>.lua" (client),
  // "<fileName>.json" (server) and "<fileName>.map.json" (the whole map, read back by
  // OpenMapFile), all three to temporary files first and renamed into place only when all are
  // complete. False (logged, no file replaced, exportFailures counted) for a file name that is
  // empty, would leave the folder or holds a control character, a non-finite number, a map that
  // OpenMapFile would refuse, or a failed write.
  bool OnExportData(const std::shared_ptr<tpl_adventure_point>& nodeFile, const std::vector<std::shared_ptr<MapAreaData>>& listArea,
                    const std::string& saveAs);
  // Fills a map's rows, cols, paths, area shapes, areas, default unlocked area and nodes from the
  // loaded layers before export; installed by the editor's start-up. False (nothing exported)
  // when the layers do not show that map.
  std::function<bool(tpl_adventure_point&)> fillFromLayers;
  // "<project>/Export" unless set.
  std::string exportFolder;
  // Exports that wrote nothing since start-up (the headless run then exits non-zero).
  int exportFailures = 0;

  const std::shared_ptr<tpl_scene_config>& scene() const { return scene_; }
  void set_scene(std::shared_ptr<tpl_scene_config> s) { scene_ = std::move(s); }
  const std::shared_ptr<tpl_adventure_point>& curSceneNodeFile() const { return curSceneNodeFile_; }
  void set_curSceneNodeFile(std::shared_ptr<tpl_adventure_point> f) { curSceneNodeFile_ = std::move(f); }

  std::unique_ptr<lua::LuaState> lua;

  XLuaTable<::ModelResource> modelresource;
  XLuaTable<::tpl_creatures_art> creatureArt;
  XLuaTable<tpl_wroldMapView> worldView;
  XLuaTable<tpl_rud_appearance> rudAppearance;
  XLuaTable<tpl_scene_config> scenes;
  XLuaTable<tpl_adventure_cell> cells;
  XLuaTable<tpl_adventure_trigger> triggers;
  XLuaTable<tpl_adventure_object_type> objTypes;
  XLuaTable<tpl_adventure_unlock> unlocks;
  XLuaTable<tpl_adventure_creature> creatures;
  XLuaTable<tpl_adventure_collection> collections;
  XLuaTable<tpl_adventure_barracks> barracks;
  XLuaTable<tpl_adventure_big_box> bigBoxes;
  XLuaTable<tpl_adventure_training_hall> trainBases;
  XLuaTable<tpl_adventure_npc> npcs;
  XLuaTable<tpl_adventure_tower> towers;
  XLuaTable<tpl_adventure_obstruction> obstructions;
  XLuaTable<tpl_adventure_portal> protals;
  XLuaTable<tpl_adventure_relic> relics;
  XLuaTable<tpl_adventure_sound3d> sound3ds;
  XLuaTable<tpl_adventure_obelisk> obelisks;
  XLuaTable<tpl_adventure_buff> buffs;
  XLuaTable<::tpl_adventure_treasure> treasures;
  XLuaTable<tpl_adventure_state_object> stateObjs;
  XLuaTable<tpl_adventure_portal_home> portalHomes;
  XLuaTable<tpl_adventure_motion_object> motionObjs;

  std::vector<std::string> triggerList;
  std::vector<std::string> objTypeList;
  std::vector<std::string> unlockList;
  std::unique_ptr<Table> language;
  std::unique_ptr<Table> languageSingle;

 private:
  bool ExportMap(const std::shared_ptr<tpl_adventure_point>& nodeFile, const std::vector<std::shared_ptr<MapAreaData>>& listArea,
                 const std::string& saveAs);
  const IObjectTable* ObjectTable(int type) const;
  // Runs a file below the script root; false (logged, naming `what`) when it is missing or fails.
  bool RunFile(const std::string& relative, const std::string& what, bool traceMissing);

  std::shared_ptr<tpl_scene_config> scene_;
  std::shared_ptr<tpl_adventure_point> curSceneNodeFile_;
  std::shared_ptr<tpl_scene_config> previousScene_;
  std::shared_ptr<tpl_adventure_point> previousSceneNodeFile_;
  bool switching_ = false;
  int exportListener_ = -1;
  std::shared_ptr<bool> alive_;
};

}  // namespace com::vorkelgame::tools
