#pragma once
// The screen after the last frame as a PNG file: what the client's and the map editor's
// --screenshot option write.
#include <string>

namespace Vorkelgame {

// Rasterizes the screen (the UI canvases and meshes of the enabled cameras, in the software
// rasterizer) and writes it to `path` as PNG, replacing the file whole. Returns false with the
// reason in `error` when there is no image or the file cannot be written.
bool WriteScreenshotFile(const std::string& path, std::string& error);

}  // namespace Vorkelgame
