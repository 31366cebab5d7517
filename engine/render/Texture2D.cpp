/*
 * Implements a 2D texture over the 8-bit pixel store of its base, with a parallel store of Color
 * values for float formats. Pixel setters pass colours through Store, which forces the channels
 * the format lacks, and also fill the float store when there is one; GetPixel and GetPixels prefer
 * that store. The readable flag gates the pixel accessors and encoders, which log and return a
 * fallback or do nothing when it is off, except ReadPixelBilinear, which throws.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {
namespace {

// A format that is not listed counts as having alpha, so a new opaque format has to be added here;
// otherwise Store keeps its alpha and EncodeToPNG reports an alpha channel.
bool HasAlpha(TextureFormat f) {
  switch (f) {
    case TextureFormat::RGB24: case TextureFormat::RGB565: case TextureFormat::DXT1: case TextureFormat::ETC_RGB4:
    case TextureFormat::ETC2_RGB: case TextureFormat::PVRTC_RGB2: case TextureFormat::PVRTC_RGB4:
    case TextureFormat::R16: case TextureFormat::R8: case TextureFormat::RG16: case TextureFormat::RHalf:
    case TextureFormat::RFloat: case TextureFormat::RGHalf: case TextureFormat::RGFloat: case TextureFormat::BC4:
    case TextureFormat::BC5: case TextureFormat::EAC_R: case TextureFormat::EAC_RG:
      return false;
    default:
      return true;
  }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format) {
  // Sizes below 1 become 1, so the store holds at least one pixel.
  width = std::max(1, width);
  height = std::max(1, height);
  mipCount_ = MipCount(width, height, mipChain);
  // Store reads format_, already set by the initializer list: for RGB24 the fill's alpha of 205
  // becomes 255.
  Allocate(width, height, Store(Color32(205, 205, 205, 205)));
  // Has to follow Allocate, since it takes its size and fill colour from pixels_.
  AllocateFloats();
}

bool Texture2D::isFloatFormat() const {
  switch (format_) {
    case TextureFormat::RHalf: case TextureFormat::RGHalf: case TextureFormat::RGBAHalf:
    case TextureFormat::RFloat: case TextureFormat::RGFloat: case TextureFormat::RGBAFloat: return true;
    default: return false;
  }
}

// An empty float store marks a format without floats: the accessors' test of index against size
// then fails for every pixel and they use the 8-bit store.
void Texture2D::AllocateFloats() {
  floatPixels_.clear();
  if (isFloatFormat()) floatPixels_.assign(pixels_.size(), Color(pixels_.empty() ? Color32() : pixels_[0]));
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
  return ObjectStore::New<Texture2D>(width, height, format, mipChain);
}

// Halves the larger side until it reaches 1: 256x64 gives 9 levels and 5x3 gives 3 (5, 2, 1).
int Texture2D::MipCount(int w, int h, bool mipChain) {
  if (!mipChain) return 1;
  int n = 1;
  for (int s = std::max(w, h); s > 1; s >>= 1) ++n;
  return n;
}

Color32 Texture2D::Store(Color32 c) const {
  if (!HasAlpha(format_)) c.a = 255;
  // Alpha8 keeps only its alpha, so the colour reads as white.
  if (format_ == TextureFormat::Alpha8) c.r = c.g = c.b = 255;
  return c;
}

bool Texture2D::CheckReadable(const char* what) const {
  if (readable_) return true;
  Debug::LogError(std::string("Texture '") + name() + "' is not readable (" + what + ")");
  return false;
}

// Discards the old pixels but leaves the readable flag and sampling settings alone. The format is
// assigned first because Store and AllocateFloats depend on it.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  format_ = format;
  width = std::max(1, width);
  height = std::max(1, height);
  mipCount_ = MipCount(width, height, mipChain);
  Allocate(width, height, Store(Color32(205, 205, 205, 205)));
  AllocateFloats();
  return true;
}

bool Texture2D::LoadImage(std::string_view bytes, bool markNonReadable) {
  image::Decoded d;
  std::string error;
  // Decoding fills a local, so a failure leaves the texture as it was.
  if (!image::Decode(bytes, d, &error)) return false;
  // A PNG becomes RGBA32 even when it has no alpha; other opaque images become RGB24.
  format_ = d.hasAlpha || image::IsPng(bytes) ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  width_ = d.width;
  height_ = d.height;
  pixels_ = std::move(d.pixels);
  // Neither format chosen above is a float format; colours left from an earlier one would hide the
  // loaded pixels from GetPixel.
  floatPixels_.clear();
  // The old count tells whether there was a mip chain, so it is read here before being replaced.
  mipCount_ = MipCount(width_, height_, mipCount_ > 1);
  // Loading does not require a readable texture, and it makes one readable again unless the caller
  // asks otherwise.
  readable_ = !markNonReadable;
  return true;
}

std::string Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  return image::EncodePng(pixels_, width_, height_, HasAlpha(format_));
}

std::string Texture2D::EncodeToJPG(int quality) const {
  if (!CheckReadable("EncodeToJPG")) return {};
  return image::EncodeJpeg(pixels_, width_, height_, quality);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel") || pixels_.empty()) return Color(1, 1, 1, 1);
  x = WrapCoord(x, width_);
  y = WrapCoord(y, height_);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (i < floatPixels_.size()) return floatPixels_[i];
  return pixels_[i];
}

Color Texture2D::ReadPixelBilinear(float u, float v) const {
  if (!readable_)
    throw UnreadableTextureException("Texture '" + name() +
                                     "' is not readable, the texture memory can not be accessed from scripts. You "
                                     "can make the texture readable in the Texture Import Settings.");
  return GetPixelBilinear(u, v);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable("GetPixelBilinear") || pixels_.empty()) return Color(1, 1, 1, 1);
  // Texel centres lie at halves: on a width of 4, u = 0.375 gives 1.0, exactly texel 1, and u =
  // 0.5 gives 1.5, midway between texels 1 and 2.
  const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor, not a bare cast, keeps the weights in range left of zero: -0.5 gives texel -1 with
  // weight 0.5, where a cast would give 0 and -0.5. GetPixel wraps the -1.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  const Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    // Under Clamp a write outside is dropped; wrapping it would overwrite an edge texel.
    if (wrapMode_ == TextureWrapMode::Clamp) return;
    x = WrapCoord(x, width_);
    y = WrapCoord(y, height_);
  }
  const size_t i = static_cast<size_t>(y) * width_ + x;
  pixels_[i] = Store(Color32(c));
  if (i < floatPixels_.size()) floatPixels_[i] = c;
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (!CheckReadable("GetPixels")) return out;
  // A bad rectangle returns an empty vector, and so does a valid one of zero width or height, but
  // without a log.
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    Debug::LogError("Texture rectangle is out of bounds (" + std::to_string(x) + "+" + std::to_string(w) + " > " +
                    std::to_string(width_) + ")");
    return out;
  }
  out.reserve(static_cast<size_t>(w) * h);
  // Rows go out bottom first, so the pixel at (i, j) within the rectangle is entry j * w + i, the
  // layout SetPixels expects.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const size_t k = static_cast<size_t>(y + j) * width_ + (x + i);
      if (k < floatPixels_.size()) out.push_back(floatPixels_[k]);
      else out.emplace_back(pixels_[k]);
    }
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
  if (!CheckReadable("SetPixels")) return;
  // Everything is checked before the first write, so a rejected call changes nothing. Surplus
  // colours are accepted and ignored.
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_ ||
      colors.size() < static_cast<size_t>(w) * h) {
    Debug::LogError("SetPixels: the rectangle or the colour count does not fit the texture");
    return;
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
    {
      const size_t k = static_cast<size_t>(y + j) * width_ + (x + i);
      const Color& c = colors[static_cast<size_t>(j) * w + i];
      pixels_[k] = Store(Color32(c));
      if (k < floatPixels_.size()) floatPixels_[k] = c;
    }
}

// Returns a copy of the 8-bit store, so a float format loses its extra precision here.
std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (!CheckReadable("SetPixels32")) return;
  // The count has to match exactly, unlike in SetPixels, because the loop runs over the colours
  // given.
  if (colors.size() != pixels_.size()) {
    Debug::LogError("SetPixels32: the colour count does not match the texture size");
    return;
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    pixels_[i] = Store(colors[i]);
    if (i < floatPixels_.size()) floatPixels_[i] = Color(colors[i]);
  }
}

// Setters write to the store at once, so no pixels move here. Once reading is switched off, the
// accessors refuse until LoadImage turns it on again.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  ++applyCount_;
  if (makeNoLongerReadable) readable_ = false;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
  if (!CheckReadable("ReadPixels")) return;
  const Texture* src = RenderTexture::active();
  // With no active render texture, the source is the screen's back buffer.
  if (!src) src = SoftwareRasterizer::ScreenTexture();
  if (src->pixels().empty()) {
    // A render texture that was not created has no pixels to index. The cast yields null for other
    // textures, which are left alone.
    if (auto* rt = const_cast<RenderTexture*>(dynamic_cast<const RenderTexture*>(src))) rt->EnsureCreated();
  }
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // An outlying rectangle is logged but not rejected; the loops copy the part inside both
  // textures. Reading 8 columns from x = 60 of a source 64 wide copies columns 60 to 63.
  if (sx < 0 || sy < 0 || sx + w > src->width() || sy + h > src->height() || destX < 0 || destY < 0 ||
      destX + w > width_ || destY + h > height_)
    Debug::LogError("Trying to read pixels out of bounds");
  const auto& sp = src->pixels();
  for (int j = 0; j < h; ++j) {
    const int ys = sy + j, yd = destY + j;
    if (ys < 0 || ys >= src->height() || yd < 0 || yd >= height_) continue;
    for (int i = 0; i < w; ++i) {
      const int xs = sx + i, xd = destX + i;
      if (xs < 0 || xs >= src->width() || xd < 0 || xd >= width_) continue;
      pixels_[static_cast<size_t>(yd) * width_ + xd] = Store(sp[static_cast<size_t>(ys) * src->width() + xs]);
    }
  }
}

}  // namespace engine
