#pragma once
// Registration of the editor's window and widget components by name (for scene and prefab
// documents), and of the editor font for the labels those documents hold.
namespace com::vorkelgame::tools {

void RegisterEditorUITypes();

}  // namespace com::vorkelgame::tools
