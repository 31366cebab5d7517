/*
 * Installs the editor font and adds the shared widgets, list rows, file windows and node lists to
 * the engine's type registry. Call it before reading documents that use these types, and before
 * building the templates: the labels take the editor font, and the node list's rows get their
 * component by name.
 */
#include "mapeditor/ui/EditorUI.h"

#include "engine/core/TypeRegistry.h"
#include "mapeditor/ui/EditorFont.h"
#include "mapeditor/ui/MapFileWindows.h"
#include "mapeditor/ui/MapListItems.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/UIBase.h"
#include "mapeditor/ui/UIWidgets.h"

namespace com::vorkelgame::tools {

void RegisterEditorUITypes() {
  // Labels of documents read from now on find the editor font.
  EditorFont::Install();
  engine::TypeRegistry::Register<UIBase>();
  engine::TypeRegistry::Register<UIDrag>();
  engine::TypeRegistry::Register<UIButton>();
  engine::TypeRegistry::Register<UISelector>();
  engine::TypeRegistry::Register<UIRecover>();
  engine::TypeRegistry::Register<DragWindow>();
  engine::TypeRegistry::Register<MapAreaItem>();
  engine::TypeRegistry::Register<MapCloudItem>();
  engine::TypeRegistry::Register<MapConditionItem>();
  // MakeList adds this type to the node list's row template through its type name, so that list
  // cannot be built without this line.
  engine::TypeRegistry::Register<MapNodeItem>();
  engine::TypeRegistry::Register<MapScopeItem>();
  engine::TypeRegistry::Register<MapTriggerItem>();
  engine::TypeRegistry::Register<NewMapDataWindow>();
  engine::TypeRegistry::Register<LoadMapDataWindow>();
  engine::TypeRegistry::Register<SaveMapDataWindow>();
  engine::TypeRegistry::Register<MapNodeList>();
  engine::TypeRegistry::Register<NodeInfoTool>();
  engine::TypeRegistry::Register<NodeInfoCell>();
}

}  // namespace com::vorkelgame::tools
