#pragma once
// Immediate copies between textures on the software device.
namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Copies source into dest (scaled, nearest sampling); a null dest means the screen buffer. With a
  // material its pass's pixel program runs (PixelProgram.h); pass -1 is pass 0.
  static void Blit(Texture* source, RenderTexture* dest, Material* mat = nullptr, int pass = -1);
  static void CopyTexture(Texture* source, Texture* dest);
  static int blitCount();
};

}  // namespace engine
