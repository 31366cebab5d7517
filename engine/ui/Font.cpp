/*
 * Turns characters into images with FreeType and packs them into one growing texture per font.
 * GetGlyph looks in a cache first; on a miss it renders the glyph, gets a spot from Impl::Place,
 * writes the pixels and stores the position in texels. Texture coordinates are worked out at each
 * lookup, because growth changes them. After growth textureRebuilt fires, so that users can
 * refresh coordinates they hold. A face has one current size, so SetSize must come before loading
 * a glyph or reading metrics.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Utf16.h"

namespace engine::ui {
namespace {

// Starts FreeType on the first call; a failed start is remembered as null and not tried again.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

std::string& DefaultPath() {
  static std::string p = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return p;
}

constexpr int kPad = 1;

}  // namespace

struct Font::Impl {
  // FreeType reads a memory face from this buffer without copying it, so it must stay unchanged
  // while the face is open.
  std::string bytes;
  FT_Face face = nullptr;
  int currentSize = -1;
  std::map<std::tuple<char32_t, int, int>, GlyphInfo> glyphs;
  Ref<Texture2D> atlas;
  int atlasW = 0, atlasH = 0;
  // The open shelf: its next free x, its bottom row and its tallest glyph so far.
  int shelfX = 0, shelfY = 0, shelfH = 0;
  std::vector<Ref<Font>> fallbacks;

  // This body runs before the members are destroyed, so the face closes while bytes still exists.
  ~Impl() {
    if (face) FT_Done_Face(face);
  }

  bool SetSize(int px) {
    if (px == currentSize) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
    currentSize = px;
    return true;
  }

  // Creates the atlas on first use and again if the texture is gone. Cached positions belong to
  // the old texture, so the glyphs and the shelf are reset too.
  Texture2D* Atlas() {
    if (!atlas) {
      atlasW = atlasH = 256;
      Texture2D* t = Texture2D::Create(atlasW, atlasH, TextureFormat::RGBA32, false);
      t->set_name("Font Texture");
      t->set_filterMode(FilterMode::Point);
      t->set_wrapMode(TextureWrapMode::Clamp);
      t->mutablePixels().assign(static_cast<size_t>(atlasW) * atlasH, Color32(255, 255, 255, 0));
      atlas = Ref<Texture2D>(t);
      shelfX = shelfY = shelfH = 0;
      glyphs.clear();
    }
    return atlas.get();
  }

  // Room for a w x h glyph; grows the atlas (keeping what it holds) when full.
  bool Place(int w, int h, int& x, int& y, int& version) {
    Texture2D* t = Atlas();
    // Each growth doubles the height, so five growths take 256 to the limit of 8192, within the
    // eight tries.
    for (int attempt = 0; attempt < 8; ++attempt) {
      // Closes a full shelf: at shelfX 250 a glyph 10 wide needs 250 + 10 + 1 = 261 of 256 texels,
      // so it starts a new shelf.
      if (shelfX + w + kPad > atlasW) {
        shelfX = 0;
        shelfY += shelfH + kPad;
        shelfH = 0;
      }
      if (shelfY + h + kPad <= atlasH && w + kPad <= atlasW) {
        x = shelfX;
        y = shelfY;
        shelfX += w + kPad;
        shelfH = std::max(shelfH, h);
        return true;
      }
      // Grow: double the height (and the width when a glyph is wider than the atlas).
      const int newW = w + kPad > atlasW ? atlasW * 2 : atlasW;
      const int newH = atlasH * 2;
      if (newW > 8192 || newH > 8192) return false;
      std::vector<Color32> old = t->pixels();
      const int oldW = atlasW, oldH = atlasH;
      t->Reinitialize(newW, newH, TextureFormat::RGBA32, false);
      auto& px = t->mutablePixels();
      px.assign(static_cast<size_t>(newW) * newH, Color32(255, 255, 255, 0));
      // Rows keep their x and y, so cached texel positions stay true in the larger texture.
      for (int yy = 0; yy < oldH; ++yy)
        std::copy_n(old.begin() + static_cast<long>(yy) * oldW, oldW, px.begin() + static_cast<long>(yy) * newW);
      // For a glyph 300 wide in a 256 atlas, shelfX becomes 256; 256 + 300 + 1 is past the new
      // width of 512, so the next try wraps.
      if (newW != oldW) {
        // A wider atlas starts a fresh shelf below what exists.
        shelfX = atlasW;
      }
      atlasW = newW;
      atlasH = newH;
      ++version;
    }
    return false;
  }
};

// A font without a face gives empty glyphs and metrics; CreateFromMemory swaps in a loaded Impl.
Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

Font* Font::CreateFromMemory(std::string bytes, const std::string& name) {
  FT_Library lib = Library();
  if (!lib) {
    Debug::LogError("Font: FreeType is not available");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // The buffer already sits in its final Impl, so its address holds when the unique_ptr moves into
  // the font.
  if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(impl->bytes.data()),
                         static_cast<FT_Long>(impl->bytes.size()), 0, &impl->face) != 0) {
    impl->face = nullptr;
    Debug::LogError("Font " + name + " is not a readable font");
    return nullptr;
  }
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  Font* f = ObjectStore::New<Font>();
  f->impl_ = std::move(impl);
  f->family_ = f->impl_->face->family_name ? f->impl_->face->family_name : name;
  f->set_name(name);
  return f;
}

Font* Font::CreateFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Font: cannot read " + path);
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string name = path;
  // The folder part goes first, so a dot in it cannot cut the name: /fonts/v1.2/Sans.ttf gives
  // Sans.
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
  return CreateFromMemory(ss.str(), name);
}

Font* Font::GetDefault() {
  static Ref<Font> font;
  static std::string loadedPath;
  // A changed path forces a reload. After a failed load the Ref is empty, so the next call tries
  // again.
  if (!font || loadedPath != DefaultPath()) {
    loadedPath = DefaultPath();
    font = Ref<Font>(CreateFromFile(loadedPath));
  }
  return font.get();
}

void Font::SetDefaultFontPath(const std::string& path) { DefaultPath() = path; }

void Font::SetFallbacks(std::vector<Font*> fallbacks) {
  impl_->fallbacks.clear();
  for (Font* f : fallbacks)
    if (f && f != this) impl_->fallbacks.emplace_back(f);
}

// FreeType returns index 0 for a character the face lacks.
bool Font::HasCharacter(char32_t c) const {
  return impl_->face && FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(c)) != 0;
}

// Asks only the direct fallbacks, in order, not their own fallbacks; this font is the answer when
// none has the character.
Font* Font::FontFor(char32_t c) {
  if (HasCharacter(c)) return this;
  for (auto& f : impl_->fallbacks)
    if (f && f->HasCharacter(c)) return f.get();
  return this;
}

GlyphInfo Font::GetGlyph(char32_t c, int pixelSize, FontStyle style) {
  GlyphInfo info;
  if (!impl_->face || pixelSize <= 0) return info;
  // GetCharacterInfo applies the same cap, or its keys would not match: size 2000 is stored as
  // 1024.
  pixelSize = std::min(pixelSize, 1024);
  const auto key = std::make_tuple(c, pixelSize, static_cast<int>(style));
  Impl& im = *impl_;
  // Comes before the lookup, because recreating the atlas empties the cache.
  im.Atlas();
  if (auto it = im.glyphs.find(key); it != im.glyphs.end()) return WithTexCoords(it->second);
  const int versionBefore = atlasVersion_;
  // The face that has the character: this one, else a fallback; its glyph goes into this atlas.
  Impl* src = &im;
  if (!HasCharacter(c))
    for (auto& f : im.fallbacks)
      if (f && f->HasCharacter(c)) {
        src = f->impl_.get();
        break;
      }
  if (!src->SetSize(pixelSize)) return info;
  const FT_UInt index = FT_Get_Char_Index(src->face, static_cast<FT_ULong>(c));
  // Skips embedded bitmaps so that an outline is loaded, which the bold and italic steps reshape
  // before rendering.
  if (FT_Load_Glyph(src->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return info;
  FT_GlyphSlot slot = src->face->glyph;
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(slot);
  if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return info;
  // Index 0 still draws the missing glyph, but the result is marked as not valid.
  info.valid = index != 0;
  // FreeType counts 64 units to a pixel: 672 is 10.5 pixels.
  info.advance = static_cast<float>(slot->advance.x) / 64.0f;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  info.minX = slot->bitmap_left;
  info.maxX = slot->bitmap_left + w;
  info.maxY = slot->bitmap_top;
  // Measured from the baseline: a top of 12 with 15 rows gives -3.
  info.minY = slot->bitmap_top - h;
  // A space has no pixels; it takes no atlas room but keeps its advance.
  if (w > 0 && h > 0) {
    int x = 0, y = 0;
    if (im.Place(w, h, x, y, atlasVersion_)) {
      Texture2D* t = im.atlas.get();
      auto& px = t->mutablePixels();
      // Atlas rows run bottom-up; bitmap rows top-down.
      for (int row = 0; row < h; ++row) {
        const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
        // With h 3, bitmap row 0 lands on y + 2 and row 2 on y.
        const int ty = y + (h - 1 - row);
        for (int col = 0; col < w; ++col)
          px[static_cast<size_t>(ty) * im.atlasW + (x + col)] = Color32(255, 255, 255, line[col]);
      }
      info.atlasX = x;
      info.atlasY = y;
      info.atlasW = w;
      info.atlasH = h;
    }
  }
  // Stored before the event fires, so a listener asking for this glyph finds it.
  im.glyphs[key] = info;
  info = WithTexCoords(info);
  if (atlasVersion_ != versionBefore) textureRebuilt().Invoke(this);
  return info;
}

// A top edge at row 128 gives 0.5 in an atlas 256 high and 0.25 once it has grown to 512.
GlyphInfo Font::WithTexCoords(GlyphInfo g) {
  if (g.atlasW <= 0 || g.atlasH <= 0) return g;
  const float aw = static_cast<float>(impl_->atlasW), ah = static_cast<float>(impl_->atlasH);
  const float u0 = g.atlasX / aw, u1 = (g.atlasX + g.atlasW) / aw;
  const float v0 = g.atlasY / ah, v1 = (g.atlasY + g.atlasH) / ah;
  g.uvTopLeft = Vector2(u0, v1);
  g.uvTopRight = Vector2(u1, v1);
  g.uvBottomRight = Vector2(u1, v0);
  g.uvBottomLeft = Vector2(u0, v0);
  return g;
}

void Font::RequestCharactersInTexture(std::u16string_view text, int pixelSize, FontStyle style) {
  const std::u16string s(text);
  // NextCodePoint has to advance i, as the loop has no step of its own.
  for (size_t i = 0; i < s.size();) GetGlyph(NextCodePoint(s, i), pixelSize, style);
}

// Reads the cache and never renders; on false, info is left untouched.
bool Font::GetCharacterInfo(char32_t c, GlyphInfo& info, int pixelSize, FontStyle style) {
  if (pixelSize <= 0) return false;
  const auto key = std::make_tuple(c, std::min(pixelSize, 1024), static_cast<int>(style));
  auto it = impl_->glyphs.find(key);
  if (it == impl_->glyphs.end()) return false;
  info = WithTexCoords(it->second);
  return true;
}

Material* Font::material() {
  if (!material_) {
    Material* m = Material::Create(Shader::Find("UI/Default"));
    m->set_name("Font Material");
    m->set_mainTexture(atlas());
    material_ = Ref<Material>(m);
  }
  return material_.get();
}

// One event shared by all fonts; the argument tells which font's atlas grew.
Event<Font*>& Font::textureRebuilt() {
  static Event<Font*> e;
  return e;
}

Font* Font::GetBuiltinResource(const std::string& name) {
  if (name == "Arial.ttf") return GetDefault();
  Debug::LogError("The resource " + name + " is not a built-in resource");
  return nullptr;
}

// Metrics belong to the face's current size, so SetSize runs first; on failure the default metrics
// are returned.
FontLineMetrics Font::GetLineMetrics(int pixelSize) {
  FontLineMetrics m;
  if (!impl_->face || pixelSize <= 0 || !impl_->SetSize(std::min(pixelSize, 1024))) return m;
  const FT_Size_Metrics& sm = impl_->face->size->metrics;
  m.ascender = static_cast<float>(sm.ascender) / 64.0f;
  m.descender = static_cast<float>(sm.descender) / 64.0f;
  m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  return m;
}

Texture2D* Font::atlas() { return impl_->Atlas(); }

}  // namespace engine::ui
