#pragma once
// Script helpers for album photos: open the host's album for a named receiver, and make, scale,
// cut, show and encode textures. Main thread only.
#include <string>

#include "engine/render/Texture2D.h"
#include "lua/LuaRef.h"

namespace engine::ui {
class Image;
}

class TextureFileUtils {
 public:
  // Logs "OpenAlbum:" + name and asks the host to open the album for the scene object `name`.
  static void OpenAlbum(const std::string& name);
  // A width x height texture loaded from encoded image bytes (taking the image's size). Bytes that
  // are no image are logged and leave the texture at its first size and fill.
  static engine::Texture2D* MakeTexture2D(const std::string& bytes, int width, int height);
  // The image shows a sprite of the whole texture with its pivot at (0, 0).
  static void SetImageTexture(engine::ui::Image* image, engine::Texture2D* texture);
  // A new targetWidth x targetHeight texture in the source's format without mipmaps; pixel (x, y)
  // is the source's bilinear sample at (x / targetWidth, y / targetHeight).
  static engine::Texture2D* ScaleTexture(engine::Texture2D* source, int targetWidth, int targetHeight);
  // The pixels [startX, endX) x [startY, endY) as a new texture without mipmaps; none when the
  // rectangle is empty or leaves the source.
  static engine::Texture2D* CutoutTexture(engine::Texture2D* source, int startX, int endX, int startY, int endY);
  // table.bytes = the PNG of the texture, table.length = its byte count.
  static void Texture2DToPngBytes(engine::Texture2D* texture, const lua::LuaTable& table);
};
