#pragma once
// A text label. The text is UTF-16 inside (caret positions and limits count 16-bit units); the UTF-8
// accessors convert at the boundary. Preferred sizes come from the font's glyph metrics.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

class Text : public MaskableGraphic, public ILayoutElement {
  ENGINE_TYPE("engine.UI.Text")
 public:
  // New labels use the built-in font, as the engine's editor gives them.
  Text();

  const std::u16string& text() const { return text_; }
  void set_text(std::u16string t);
  std::string textUtf8() const;
  void set_text(std::string_view utf8);
  void set_text(const char* utf8) { set_text(std::string_view(utf8 ? utf8 : "")); }

  Font* font() const;
  void set_font(Font* f);
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s);
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle s);
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float v);
  bool supportRichText() const { return richText_; }
  void set_supportRichText(bool on);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a);
  bool alignByGeometry() const { return alignByGeometry_; }
  void set_alignByGeometry(bool on) { alignByGeometry_ = on; }
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void set_verticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return bestFit_; }
  void set_resizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return bestFitMin_; }
  void set_resizeTextMinSize(int v);
  int resizeTextMaxSize() const { return bestFitMax_; }
  void set_resizeTextMaxSize(int v);
  // Canvas scale factor (glyphs are rendered at fontSize x this).
  float pixelsPerUnit() const;

  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The layout of the current text in the current rectangle.
  TextGenerator& cachedTextGenerator();

  Texture* mainTexture() const override;

  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  void Fields(FieldArchive& a) override;

  // The font's texture was rebuilt: the mesh is built again with fresh texture coordinates.
  virtual void FontTextureChanged();
  int fontTextureChangedCount() const { return fontTextureChanged_; }
  // The font the label draws with (its own font; labels with a style font override it).
  virtual Font* renderFont() const { return font_.get(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshOutdated() const override;

 private:
  std::u16string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool alignByGeometry_ = false;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
  TextGenerator generator_;
  int builtAtlasVersion_ = -1;
  int fontTextureChanged_ = 0;
};

}  // namespace engine::ui
