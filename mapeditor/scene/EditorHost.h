#pragma once
// The map editor run headless over a project folder: the start scene wakes the launcher, an
// optional map file is opened, then frames run on the fixed-step clock.
#include <string>

namespace com::vorkelgame::tools {

struct EditorOptions {
  std::string project;  // holds Assets/ and LuaProj/LuaScripts/
  std::string open;     // a whole-map JSON file to open after start-up (optional)
  std::string input;    // a timed input script (InputScript.h) fed in from the first frame (optional)
  std::string screenshot;  // a PNG of the rasterized screen written after the last frame (optional)
  int frames = 60;      // at least as many as the input script needs
  int fps = 30;
};

// The scene every editor project starts with: "<name>.scene" below Assets/, holding the launcher.
inline constexpr const char* kEditorStartScene = "AdventureMapEditor";

// Rasterizes the screen (every camera drawing to it, then the overlay canvases) and writes it as
// PNG through a temporary file; false (logged) when the file cannot be written.
bool WriteScreenshot(const std::string& path);

// Runs the editor; 0 on success, 1 when the start scene or the map cannot be loaded, an export
// failed or the screenshot cannot be written, 2 for a project folder without Assets/ or an input script that
// cannot be read. The engine is shut down before it returns.
int RunMapEditor(const EditorOptions& options);

}  // namespace com::vorkelgame::tools
