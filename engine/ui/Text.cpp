/*
 * Connects a label's properties to the text generator and turns the generated vertices into mesh
 * quads. Setters store a value and mark the vertices dirty; the layout itself runs later in
 * OnPopulateMesh, with settings gathered by GetGenerationSettings. The mesh holds texture
 * coordinates into the font's atlas, so the atlas version it was built with is remembered and
 * MeshOutdated compares it. Preferred sizes use a separate, temporary generator and leave the
 * cached layout untouched.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/AssetRef.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf16.h"

namespace engine::ui {

Text::Text() : font_(Font::GetDefault()) {}

// Setting equal text returns early, so assigning a label every frame costs no new layout.
void Text::set_text(std::u16string t) {
  if (t == text_) return;
  text_ = std::move(t);
  SetVerticesDirty();
}
std::string Text::textUtf8() const { return Utf16ToUtf8(text_); }
void Text::set_text(std::string_view utf8) { set_text(Utf8ToUtf16(utf8)); }

Font* Text::font() const { return font_.get(); }
// A different font also means a different atlas texture, so more than the vertices must be
// refreshed.
void Text::set_font(Font* f) {
  font_ = Ref<Font>(f);
  SetAllDirty();
}
void Text::set_fontSize(int s) {
  fontSize_ = std::max(0, s);
  SetVerticesDirty();
}
void Text::set_fontStyle(FontStyle s) {
  fontStyle_ = s;
  SetVerticesDirty();
}
void Text::set_lineSpacing(float v) {
  lineSpacing_ = v;
  SetVerticesDirty();
}
void Text::set_supportRichText(bool on) {
  richText_ = on;
  SetVerticesDirty();
}
void Text::set_alignment(TextAnchor a) {
  alignment_ = a;
  SetVerticesDirty();
}
void Text::set_horizontalOverflow(HorizontalWrapMode m) {
  hOverflow_ = m;
  SetVerticesDirty();
}
void Text::set_verticalOverflow(VerticalWrapMode m) {
  vOverflow_ = m;
  SetVerticesDirty();
}
void Text::set_resizeTextForBestFit(bool on) {
  bestFit_ = on;
  SetVerticesDirty();
}
// A minimum of 0 is accepted here, but the generator raises it to 1, and it raises a maximum that
// lies below the minimum.
void Text::set_resizeTextMinSize(int v) {
  bestFitMin_ = std::clamp(v, 0, 300);
  SetVerticesDirty();
}
void Text::set_resizeTextMaxSize(int v) {
  bestFitMax_ = std::clamp(v, 1, 300);
  SetVerticesDirty();
}

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

// The one place where the label's fields become generator settings. A new property that affects
// layout must be copied here and its setter must mark the vertices dirty.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = renderFont();
  s.color = color_;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.scaleFactor = pixelsPerUnit();
  s.fontStyle = fontStyle_;
  s.textAnchor = alignment_;
  s.alignByGeometry = alignByGeometry_;
  s.resizeTextForBestFit = bestFit_;
  s.resizeTextMinSize = bestFitMin_;
  s.resizeTextMaxSize = bestFitMax_;
  s.horizontalOverflow = hOverflow_;
  s.verticalOverflow = vOverflow_;
  s.generationExtents = extents;
  RectTransform* rt = rectTransform();
  s.pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
  return s;
}

// Brings the mesh up to date first, so pending changes are included in the layout that the caller
// reads.
TextGenerator& Text::cachedTextGenerator() {
  UpdateMesh();
  return generator_;
}

Texture* Text::mainTexture() const {
  if (Font* f = renderFont()) return f->atlas();
  return MaskableGraphic::mainTexture();
}

// Zero extents do no harm, since nothing wraps and only line breaks in the text split it.
float Text::preferredWidth() const {
  TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  TextGenerator g;
  return g.GetPreferredWidth(text_, s);
}

// Uses the current width because wrapping decides the number of lines, so the width must be
// settled before this is asked.
float Text::preferredHeight() const {
  const Rect r = GetPixelAdjustedRect();
  TextGenerationSettings s = GetGenerationSettings(Vector2(r.width, 0.0f));
  s.verticalOverflow = VerticalWrapMode::Overflow;
  TextGenerator g;
  return g.GetPreferredHeight(text_, s);
}

void Text::FontTextureChanged() {
  ++fontTextureChanged_;
  SetVerticesDirty();
}

// Catches an atlas change caused by something else using the same font, after which this mesh's
// texture coordinates no longer match.
bool Text::MeshOutdated() const {
  Font* f = renderFont();
  return f && f->atlasVersion() != builtAtlasVersion_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Font* f = renderFont();
  if (!f) return;
  const Rect r = GetPixelAdjustedRect();
  generator_.Populate(text_, GetGenerationSettings(Vector2(r.width, r.height)));
  // Glyphs rendered during the layout may have grown the atlas: lay out again with the final size.
  if (f->atlasVersion() != builtAtlasVersion_) {
    // The version is recorded before the second layout, so if that one changes the atlas again,
    // MeshOutdated still reports it.
    builtAtlasVersion_ = f->atlasVersion();
    generator_.Populate(text_, GetGenerationSettings(Vector2(r.width, r.height)));
  }
  const auto& verts = generator_.verts();
  // The generator emits four vertices per glyph; the i + 3 bound keeps a partial group from being
  // read.
  for (size_t i = 0; i + 3 < verts.size(); i += 4) {
    UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
    vh.AddUIVertexQuad(quad);
  }
}

void Text::Fields(FieldArchive& a) {
  MaskableGraphic::Fields(a);
  std::string utf8 = a.reading() ? std::string() : textUtf8();
  a("text", utf8);
  // A missing key leaves the current text, while a key with an empty string clears it.
  if (a.reading() && a.json().contains("text")) text_ = Utf8ToUtf16(utf8);
  AssetField(a, "font", font_);
  a("fontSize", fontSize_);
  a("fontStyle", fontStyle_);
  a("lineSpacing", lineSpacing_);
  a("richText", richText_);
  a("alignment", alignment_);
  a("alignByGeometry", alignByGeometry_);
  a("horizontalOverflow", hOverflow_);
  a("verticalOverflow", vOverflow_);
  a("bestFit", bestFit_);
  a("minSize", bestFitMin_);
  a("maxSize", bestFitMax_);
  // Loading writes the fields directly and bypasses the setters, so everything is marked dirty
  // once here.
  if (a.reading()) SetAllDirty();
}

}  // namespace engine::ui
