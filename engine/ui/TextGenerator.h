#pragma once
// Lays text out for a rectangle: rich-text tags, word wrap, line spacing, alignment, truncation and best
// fit, with glyph metrics from the font. Positions are in the text's local space (canvas units), the
// rectangle placed by `pivot` around the origin.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  Font* font = nullptr;
  Color color = Color::white();
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;  // pixels per unit the glyphs are rendered at
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Lay out and count every character, also those truncation would hide.
  bool generateOutOfBounds = false;
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
};

// One UTF-16 unit of the text: where the caret before it stands and how wide it is.
struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0.0f;
};

struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0.0f;
  float leading = 0.0f;
};

class TextGenerator {
 public:
  // Lays the text out; false when there is no usable font.
  bool Populate(const std::u16string& text, const TextGenerationSettings& settings);
  // Width of the longest line without wrapping, and height with wrapping at the extents' width.
  float GetPreferredWidth(const std::u16string& text, const TextGenerationSettings& settings);
  float GetPreferredHeight(const std::u16string& text, const TextGenerationSettings& settings);

  // Four vertices per visible character (upper left, upper right, lower right, lower left).
  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  // Characters shown (the rest were truncated).
  int characterCountVisible() const { return visibleCount_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  Rect rectExtents() const { return extents_; }
  // The font size used (the best-fit size when best fit is on).
  int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
  Font* font() const { return font_; }

 private:
  struct Result;
  void Layout(const std::u16string& text, const TextGenerationSettings& s, int fontSize, bool wrap, Result& out);

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int visibleCount_ = 0;
  Rect extents_;
  int fontSizeUsed_ = 0;
  Font* font_ = nullptr;
};

}  // namespace engine::ui
