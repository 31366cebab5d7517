// valcor-mapeditor: the adventure map editor, headless over an editor project folder.
//   valcor-mapeditor --project DIR [--open MAP.json] [--frames N] [--fps N] [--input FILE] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "composition/Composition.h"
#include "engine/core/Debug.h"
#include "mapeditor/scene/EditorHost.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: valcor-mapeditor --project DIR [--open MAP.json] [--frames N] [--fps N] [--input FILE]\n"
               "                        [--screenshot FILE]\n"
               "  --project DIR  the editor project (Assets/ with scenes and templates, LuaProj/LuaScripts/ with the tables)\n"
               "  --open FILE    a whole-map JSON file to open after start-up\n"
               "  --frames N     frames to run (default 60)\n"
               "  --fps N        frames per second of the fixed-step clock (default 30)\n"
               "  --input FILE   a timed input script (mouse, wheel, keys, text by frame number; see docs/map-editor.md)\n"
               "  --screenshot FILE  after the last frame, the rasterized screen as PNG\n");
}

}  // namespace

// Composes the program first, then reads the options into one struct, checks them as a whole and
// hands them to the editor. Command line errors end with 2, and the editor's own result is passed
// through as the exit code.
int main(int argc, char** argv) {
  valcor::Compose();
  engine::Debug::SetConsoleEcho(true);  // the engine's own lines (a document naming an unknown type, ...)
  com::vorkelgame::tools::EditorOptions opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Returns the argument after the current option and advances the shared index, so the loop
    // resumes behind the value: after "--open a.json" the next option read is the one following
    // a.json.
    auto next = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "valcor-mapeditor: %s needs a value\n", what);
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    // Only --frames and --fps convert text, so a value such as "abc" for either of them lands in
    // the catch.
    try {
      if (a == "--project") opt.project = next("--project");
      else if (a == "--open") opt.open = next("--open");
      else if (a == "--frames") opt.frames = std::stoi(next("--frames"));
      else if (a == "--fps") opt.fps = std::stoi(next("--fps"));
      else if (a == "--input") opt.input = next("--input");
      else if (a == "--screenshot") opt.screenshot = next("--screenshot");
      else if (a == "--help" || a == "-h") {
        Usage();
        return 0;
      } else {
        std::fprintf(stderr, "valcor-mapeditor: unknown option %s\n", a.c_str());
        Usage();
        return 2;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "valcor-mapeditor: bad value for %s\n", a.c_str());
      return 2;
    }
  }
  // Checked after the loop so that the project may stand anywhere on the command line; an empty
  // argument counts as missing.
  if (opt.project.empty()) {
    Usage();
    return 2;
  }
  // Zero frames is accepted, but a negative count is refused here, whereas the client takes it as
  // running until the launcher is idle. The rate must be positive because it sets the length of
  // the fixed step, for example 1/30 second at 30.
  if (opt.frames < 0 || opt.fps <= 0 || opt.fps > 1000) {
    std::fprintf(stderr, "valcor-mapeditor: --frames must not be negative and --fps must be between 1 and 1000\n");
    return 2;
  }
  return com::vorkelgame::tools::RunMapEditor(opt);
}
