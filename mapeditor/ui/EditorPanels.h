#pragma once
// Registration of the main panel, side panels, node windows and menus by name (for scene and
// prefab documents).
namespace com::vorkelgame::tools {

void RegisterEditorPanelTypes();

}  // namespace com::vorkelgame::tools
