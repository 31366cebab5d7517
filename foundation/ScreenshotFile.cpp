/*
 * Chains rendering, PNG encoding and the file write; an empty encoding stops it before `path` is
 * touched.
 */
#include "foundation/ScreenshotFile.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "foundation/DurableFile.h"

namespace Vorkelgame {

bool WriteScreenshotFile(const std::string& path, std::string& error) {
  // Rendering comes first so that the texture read next holds the current screen.
  engine::SoftwareRasterizer::RenderScreen();
  const std::string png = engine::SoftwareRasterizer::ScreenTexture()->EncodeToPNG();
  if (png.empty()) {
    error = "no image";
    return false;
  }
  return WriteFileReplacing(path, png, error);
}

}  // namespace Vorkelgame
