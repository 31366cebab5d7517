/*
 * Carries a photo from encoded bytes to a texture, through scaling or cutting, to a sprite on
 * screen or PNG bytes in a Lua table. The steps are independent static functions that share no
 * state and pass textures by raw pointer. Scaling and cutting leave their source unchanged and
 * return a new texture.
 */
#include "platform/TextureFileUtils.h"

#include <cmath>
#include <vector>

#include "engine/host/HostActivity.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/Logman.h"
#include "platform/PixelMath.h"

namespace {

// Bilinear scaling on the 8-bit pixels: each column's and row's taps and weights are found once.
void ScalePixels(const engine::Texture2D& source, engine::Texture2D* out) {
  using Vorkelgame::PixelMath::Tap;
  // Sizes are read back from the created texture, so the taps always match the buffer that Sample
  // fills.
  const int w = out->width(), h = out->height();
  auto taps = [](int n, int size, auto wrap) {
    std::vector<Tap> v(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      // Pixel k maps to the source in units of texels, and the half shifts it to texel centres.
      // Scaling 2 columns to 4 gives -0.5, 0, 0.5 and 1 for k = 0 to 3.
      const float f = static_cast<float>(k) / n * size - 0.5f;
      // Floor, not a cast alone: -0.5 must give -1 with weight 0.5, where truncation would give 0
      // with weight -0.5. The resulting index -1 is brought into range by the source's wrap
      // function.
      const int i0 = static_cast<int>(std::floor(f));
      v[static_cast<size_t>(k)] = {wrap(i0), wrap(i0 + 1), f - i0};
    }
    return v;
  };
  const std::vector<Tap> cols = taps(w, source.width(), [&](int x) { return source.WrapColumn(x); });
  const std::vector<Tap> rows = taps(h, source.height(), [&](int y) { return source.WrapRow(y); });
  Vorkelgame::PixelMath::Sample(Vorkelgame::PixelMath::Pixels{source.pixels().data(), source.width()}, cols, rows,
                                out->mutablePixels().data());
  // Formats that drop channels store what they keep (the source's pixels were stored the same way).
  const engine::TextureFormat f = out->format();
  // SetPixels32 receives a copy, so the texture does not read from the buffer it is rewriting.
  if (f != engine::TextureFormat::RGBA32 && f != engine::TextureFormat::ARGB32 && f != engine::TextureFormat::BGRA32)
    out->SetPixels32(std::vector<engine::Color32>(out->pixels()));
}

}  // namespace

void TextureFileUtils::OpenAlbum(const std::string& name) {
  Logman::Log("OpenAlbum:" + name);
  engine::HostActivity::Current().Call("openAlbum", {name});
}

engine::Texture2D* TextureFileUtils::MakeTexture2D(const std::string& bytes, int width, int height) {
  auto* tex = engine::Texture2D::Create(width, height);
  if (!tex->LoadImage(bytes)) Logman::LogError("MakeTexture2D: the bytes are no PNG or JPEG image (" + std::to_string(bytes.size()) + " bytes)");
  return tex;
}

void TextureFileUtils::SetImageTexture(engine::ui::Image* image, engine::Texture2D* texture) {
  if (!image || !texture) return;
  image->set_sprite(engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                                 static_cast<float>(texture->height())),
                                           engine::Vector2(0, 0)));
}

engine::Texture2D* TextureFileUtils::ScaleTexture(engine::Texture2D* source, int targetWidth, int targetHeight) {
  if (!source) return nullptr;
  auto* out = engine::Texture2D::Create(targetWidth, targetHeight, source->format(), false);
  // The direct path needs 8-bit pixels in memory; other sources take the slower sampling loop
  // below, at the same coordinates.
  if (source->isReadable() && !source->isFloatFormat() && !source->pixels().empty()) {
    ScalePixels(*source, out);
    out->Apply();
    return out;
  }
  const int w = out->width(), h = out->height();
  std::vector<engine::Color> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          source->GetPixelBilinear(static_cast<float>(x) / w, static_cast<float>(y) / h);
  out->SetPixels(pixels);
  out->Apply();
  return out;
}

engine::Texture2D* TextureFileUtils::CutoutTexture(engine::Texture2D* source, int startX, int endX, int startY, int endY) {
  if (!source) return nullptr;
  const int w = endX - startX, h = endY - startY;
  if (source->width() < w || source->height() < h) return nullptr;
  // The end bounds are exclusive: startX 2 and endX 5 copy columns 2, 3 and 4, and endX may equal
  // the source's width.
  if (w < 1 || h < 1 || startX < 0 || startY < 0 || endX > source->width() || endY > source->height()) return nullptr;
  auto* out = engine::Texture2D::Create(w, h, source->format(), false);
  out->SetPixels(source->GetPixels(startX, startY, w, h));
  out->Apply();
  return out;
}

// A null texture leaves the table as it was, so bytes from an earlier call stay in it.
void TextureFileUtils::Texture2DToPngBytes(engine::Texture2D* texture, const lua::LuaTable& table) {
  if (!texture) return;
  std::string png = texture->EncodeToPNG();
  table.Set("bytes", png);
  table.Set("length", static_cast<long long>(png.size()));
}
