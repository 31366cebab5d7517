/*
 * Copies textures immediately, either directly or through a material's pass, creating a source
 * render texture before it is read.
 */
#include "engine/render/Graphics.h"

#include "engine/render/PixelProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
int gBlits = 0;
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* mat, int pass) {
  if (!source) return;
  if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->EnsureCreated();
  Texture* target = dest ? static_cast<Texture*>(dest) : SoftwareRasterizer::ScreenTexture();
  // Checked after a null destination has become the screen texture, so blitting the screen onto
  // itself is skipped too.
  if (target == source) return;
  if (mat) {
    if (dest) dest->EnsureCreated();
    RunBlitProgram(source, target, mat, pass);
  } else {
    SoftwareRasterizer(target).Blit(source);
  }
  // Reached only by blits that ran; CopyTexture isn't counted.
  ++gBlits;
}

void Graphics::CopyTexture(Texture* source, Texture* dest) {
  if (!source || !dest || source == dest) return;
  if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->EnsureCreated();
  SoftwareRasterizer(dest).Blit(source);
}

int Graphics::blitCount() { return gBlits; }

}  // namespace engine
