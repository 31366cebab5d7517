/*
 * Adds the main panel, the side panels and lists, and the node and object windows and menus to the
 * engine's type registry. It has to run before a scene or prefab document that names one of these
 * types is read, since a document holds a component only by its type name.
 */
#include "mapeditor/ui/EditorPanels.h"

#include "engine/core/TypeRegistry.h"
#include "mapeditor/ui/AdventureMapEditorPanel.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapMenuPanel.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/MapNodeMenu.h"
#include "mapeditor/ui/MapNodeWindows.h"
#include "mapeditor/ui/MapObjectWindows.h"
#include "mapeditor/ui/MapTriggerEditorPanel.h"
#include "mapeditor/ui/MapTriggerList.h"

namespace com::vorkelgame::tools {

void RegisterEditorPanelTypes() {
  engine::TypeRegistry::Register<AdventureMapEditorPanel>();
  engine::TypeRegistry::Register<MapNodeEditorPanel>();
  engine::TypeRegistry::Register<MapTriggerList>();
  engine::TypeRegistry::Register<MapTriggerEditorPanel>();
  engine::TypeRegistry::Register<MapAreaEditorPanel>();
  engine::TypeRegistry::Register<MapAreaList>();
  engine::TypeRegistry::Register<NewMapNodeWindow>();
  engine::TypeRegistry::Register<AlterMapNodeWindow>();
  engine::TypeRegistry::Register<NewMapObjectWindow>();
  engine::TypeRegistry::Register<AlterMapObjectWindow>();
  engine::TypeRegistry::Register<MapNodeMenu>();
  engine::TypeRegistry::Register<MapMenuPanel>();
  // Registration is per type, so MapMenuItem needs a line of its own beside MapMenuPanel.
  engine::TypeRegistry::Register<MapMenuItem>();
}

}  // namespace com::vorkelgame::tools
