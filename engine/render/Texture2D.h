#pragma once
// A texture with CPU-side pixels: created empty, loaded from PNG or JPEG, edited and encoded.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// Thrown by the reads that report an unreadable texture to their caller.
class UnreadableTextureException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Texture2D : public Texture {
 public:
  const char* TypeName() const override { return "engine.Texture2D"; }
  static const char* StaticTypeName() { return "engine.Texture2D"; }

  // New textures start filled with (205, 205, 205, 205) (opaque for formats without alpha), as the
  // engine's do. Sizes below 1 become 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  TextureFormat format() const { return format_; }
  // Half and float formats keep full float values (unclamped) beside the 8-bit preview pixels.
  bool isFloatFormat() const;
  int mipmapCount() const override { return mipCount_; }
  bool isReadable() const { return readable_; }
  // How many times Apply ran (the upload is recorded, not performed).
  int applyCount() const { return applyCount_; }

  // Decodes PNG or JPEG bytes, replacing size and pixels (format RGBA32 for PNG, RGB24 for JPEG).
  // False (texture unchanged) when the bytes are neither or are corrupt.
  bool LoadImage(std::string_view bytes, bool markNonReadable = false);
  // PNG of the pixels: 24-bit RGB for formats without alpha, else 32-bit RGBA. Empty when unreadable.
  std::string EncodeToPNG() const;
  // JPEG (quality 1..100) of the pixels. Empty when unreadable.
  std::string EncodeToJPG(int quality = 75) const;

  // Coordinates outside the texture follow the wrap mode.
  Color GetPixel(int x, int y) const;
  Color GetPixelBilinear(float u, float v) const;
  // As GetPixelBilinear, but an unreadable texture throws UnreadableTextureException (not logged).
  Color ReadPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& c);
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& colors);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Copies the rectangle `source` of the active render texture (or of the last rendered screen when none
  // is active) to (destX, destY). Parts outside either texture are left out (logged).
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);
  // New size and format; the pixels restart with the initial fill.
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
  bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipCount_ > 1); }

 private:
  bool CheckReadable(const char* what) const;
  Color32 Store(Color32 c) const;
  static int MipCount(int w, int h, bool mipChain);

  void AllocateFloats();
  TextureFormat format_;
  std::vector<Color> floatPixels_;  // float formats only
  int mipCount_ = 1;
  bool readable_ = true;
  int applyCount_ = 0;
};

}  // namespace engine
