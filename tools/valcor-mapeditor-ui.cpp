// valcor-mapeditor-ui: writes the map editor's UI documents (the start scene with the editor
// canvas and panels, and the window templates) into an editor project's Assets folder.
//   valcor-mapeditor-ui ASSETS_DIR
#include <cstdio>

#include "composition/Composition.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "mapeditor/scene/EditorHost.h"
#include "mapeditor/ui/EditorTemplates.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: valcor-mapeditor-ui ASSETS_DIR\n");
    return 2;
  }
  valcor::Compose();
  engine::Dispatcher::Main().BindToCurrentThread();  // the screen the canvas is laid out on
  const bool ok = com::vorkelgame::tools::templates::WriteEditorDocuments(argv[1], com::vorkelgame::tools::kEditorStartScene);
  engine::Player::Shutdown();
  if (!ok) {
    std::fprintf(stderr, "valcor-mapeditor-ui: cannot write the documents into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
