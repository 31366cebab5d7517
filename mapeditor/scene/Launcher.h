#pragma once
// The editor's start-up component: survives scene loads, starts the editor singletons in order
// and loads a map's scene whenever a map file becomes current.
#include <functional>
#include <memory>
#include <string>

#include "engine/content/AsyncOperation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/MapFile.h"

namespace com::vorkelgame::tools {

class Launcher : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.Launcher")
 public:
  void Awake() override;
  void OnDestroy() override;

  // Starts loading the scene by name; the callback runs once when it has loaded, unless a later
  // load was started meanwhile or the launcher is gone. Null when the engine refuses the load.
  std::shared_ptr<engine::AsyncOperation> LoadLevelASync(const std::string& levelName, std::function<void()> callback,
                                                         bool isAdditive);
  void OnLoadScene(IEvent* e);
  void OnLoadedScene();

  // Fills a map from the layers when they show it (the export's source).
  bool FillFromLayers(tpl_adventure_point& map) const;

  // The load in progress, none when idle.
  std::shared_ptr<engine::AsyncOperation> async;

 private:
  int loadListener_ = -1;
  std::weak_ptr<tpl_adventure_point> shownMap_;  // the map the layers were last built for
};

// Kept in the tool without behaviour.
class InputManager : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.InputManager")
};

class MapObjectEvent : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapObjectEvent")
 public:
  void Start() override {}
  void Update() override {}
};

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
  virtual void Undo() = 0;
};

// Names the project layers the editor draws on ("Terrain" for grid cells, "build" for nodes) on
// the first free user layers when the project has not named them.
void EnsureEditorLayers();

}  // namespace com::vorkelgame::tools
