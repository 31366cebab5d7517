/*
 * Starts the editor and keeps the loaded scene in step with the current map. Awake starts the
 * managers and leaves two hooks: a listener for scene loads and the data manager's fill callback.
 * A load event goes through LoadLevelASync to OnLoadedScene, which sets up the cameras and
 * announces the scene; FillFromLayers later gathers the edited content back from the managers. The
 * hooks hold a Ref and test it on each call, because they can outlive the launcher.
 */
#include "mapeditor/scene/Launcher.h"

#include "engine/content/EditorAssets.h"
#include "engine/core/Layers.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraControllers.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/UIManager.h"

namespace com::vorkelgame::tools {

// A layer already named is left alone, so calling this again is harmless. If "Terrain" sits on 9
// and 8 is empty, "build" takes 8.
void EnsureEditorLayers() {
  for (const char* name : {"Terrain", "build"}) {
    if (engine::LayerMask::NameToLayer(name) >= 0) continue;
    for (int l = 8; l < engine::LayerMask::kLayerCount; ++l)
      if (engine::LayerMask::LayerToName(l).empty()) {
        engine::LayerMask::SetLayerName(l, name);
        break;
      }
  }
}

void Launcher::Awake() {
  // Map scenes load in Single mode, which would otherwise destroy this object along with the scene
  // it came from.
  engine::GameObject::DontDestroyOnLoad(gameObject());
  EnsureEditorLayers();
  DataManager::I().StartUp();
  UIManager::I().StartUp();
  MapGridManager::I().StartUp();
  MapAreaManager::I().StartUp();
  MapNodeManager::I().StartUp();
  engine::Ref<Launcher> self(this);
  DataManager::I().fillFromLayers = [self](tpl_adventure_point& map) {
    const Launcher* l = self.get();
    return l && l->FillFromLayers(map);
  };
  loadListener_ = EventManager::I().AddListener(Events::Editor_LoadScene, [self](IEvent* e) {
    if (Launcher* l = self.get()) l->OnLoadScene(e);
  });
}

void Launcher::OnDestroy() {
  EventManager::I().DelListener(Events::Editor_LoadScene, loadListener_);
  // A load still running finds no matching operation when it completes, so its callback is
  // dropped.
  async.reset();
}

std::shared_ptr<engine::AsyncOperation> Launcher::LoadLevelASync(const std::string& levelName, std::function<void()> callback,
                                                                 bool isAdditive) {
  auto op = engine::EditorSceneManager::LoadSceneAsyncInPlayMode(
      levelName, isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  if (!op) return nullptr;
  // Stored before the callback is added, because the callback compares the finished operation with
  // it to recognise a superseded load.
  async = op;
  engine::Ref<Launcher> self(this);
  op->AddCompletedCallback([self, cb = std::move(callback)](engine::AsyncOperation& done) {
    Launcher* l = self.get();
    if (!l || l->async.get() != &done) return;  // superseded by a later load, or the launcher is gone
    // Cleared before cb runs: cb may start another load, whose operation must not be wiped
    // afterwards, and FillFromLayers refuses to work while this is set.
    l->async.reset();
    if (cb) cb();
  });
  return op;
}

void Launcher::OnLoadScene(IEvent* e) {
  auto* load = dynamic_cast<LoadEvent*>(e);
  if (!load) return;
  engine::Ref<Launcher> self(this);
  auto op = LoadLevelASync(load->resName, [self] {
    if (Launcher* l = self.get()) l->OnLoadedScene();
  }, false);
  if (!op) {
    EditorLog::Error("cannot load the map's scene '" + load->resName + "', the previous map stays current");
    DataManager::I().RestorePreviousMap();
  }
}

// The shown map and the cameras are set before the event goes out, so its listeners already find
// both matching the new scene.
void Launcher::OnLoadedScene() {
  shownMap_ = DataManager::I().curSceneNodeFile();
  CameraManager::I().Init();
  EventManager::I().Dispatch(Events::EDITOR_SCENE_LOADED);
}

bool Launcher::FillFromLayers(tpl_adventure_point& map) const {
  // The map must be the very object the layers were built for, not an equal one. An expired
  // shownMap_ gives null and matches none, and during a load the layers may belong to another map;
  // in both cases the map is left untouched.
  if (&map != shownMap_.lock().get() || async) return false;
  const MapGridManager& grid = MapGridManager::I();
  map.rows = grid.rows;
  map.cols = grid.cols;
  map.paths = grid.GetMapPaths();
  MapAreaManager& areas = MapAreaManager::I();
  map.areaShapes = areas.GetAreaShape();
  map.defaultUnlockArea = areas.defaultUnlockArea;
  std::vector<std::shared_ptr<MapAreaData>> list = areas.listArea();
  map.areas = std::move(list);
  map.nodes = MapNodeManager::I().GetNodeData();
  return true;
}

}  // namespace com::vorkelgame::tools
