#pragma once
// A dynamic font over a TrueType/OpenType face (FreeType). Glyphs are rendered on demand, per pixel
// size and style, into the font's atlas texture (white, coverage in alpha), and measured from the face.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"

namespace engine {
class Material;
class Texture2D;
}

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphInfo {
  bool valid = false;  // false: the face has no glyph for the character
  float advance = 0.0f;  // pixels
  // Glyph box relative to the pen on the baseline, pixels (y up).
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // Pixel rectangle in the atlas (empty for blank glyphs such as spaces).
  int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
  // Texture coordinates of the glyph's corners in the atlas as it is now (zero for blank glyphs).
  Vector2 uvTopLeft, uvTopRight, uvBottomRight, uvBottomLeft;
};

struct FontLineMetrics {
  float ascender = 0.0f;  // pixels above the baseline
  float descender = 0.0f;  // pixels below the baseline (negative)
  float lineHeight = 0.0f;
};

class Font : public Object {
 public:
  const char* TypeName() const override { return "engine.Font"; }
  static const char* StaticTypeName() { return "engine.Font"; }

  Font();
  ~Font() override;

  // Null (logged) when the bytes are not a font FreeType can read.
  static Font* CreateFromMemory(std::string bytes, const std::string& name);
  static Font* CreateFromFile(const std::string& path);
  // The built-in font (DejaVu Sans unless another path is set); null when it cannot be read.
  static Font* GetDefault();
  static void SetDefaultFontPath(const std::string& path);
  // Fonts asked, in order, for characters this font lacks.
  void SetFallbacks(std::vector<Font*> fallbacks);

  const std::string& familyName() const { return family_; }
  bool dynamic() const { return true; }
  bool HasCharacter(char32_t c) const;
  // Metrics (and the atlas entry) of a character at a pixel size and style; a fallback font's glyph
  // when this face lacks the character and a fallback has it.
  GlyphInfo GetGlyph(char32_t c, int pixelSize, FontStyle style);
  // The font that provides the character (this one, a fallback, or this one for a missing glyph).
  Font* FontFor(char32_t c);
  FontLineMetrics GetLineMetrics(int pixelSize);
  Texture2D* atlas();
  // Changes whenever the atlas grows (texture coordinates computed before are stale).
  int atlasVersion() const { return atlasVersion_; }

  // Renders every character of the text (UTF-16) at the size and style into the atlas.
  void RequestCharactersInTexture(std::u16string_view text, int pixelSize, FontStyle style = FontStyle::Normal);
  // The record of a character rendered before at this size and style; false when it was not.
  bool GetCharacterInfo(char32_t c, GlyphInfo& info, int pixelSize, FontStyle style = FontStyle::Normal);
  // The material texts of this font draw with; its main texture is the atlas.
  Material* material();
  // The font's nominal size (the size a label of size 0 would use).
  int fontSize() const { return fontSize_; }
  void set_fontSize(int size) { fontSize_ = size > 0 ? size : 1; }

  // Raised once per request that grew a font's atlas, with that font (class-wide).
  static Event<Font*>& textureRebuilt();
  // An engine-provided resource by file name: "Arial.ttf" is the built-in font; null (logged) otherwise.
  static Font* GetBuiltinResource(const std::string& name);

 private:
  GlyphInfo WithTexCoords(GlyphInfo g);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string family_;
  int atlasVersion_ = 0;
  int fontSize_ = 16;
  Ref<Material> material_;
};

}  // namespace engine::ui
