/*
 * Drives a marked-up text from string to mesh. A change to the text, its colour, the character
 * limit or the markup switch parses again, brings the asset requests into line and lays out; a
 * change that affects only geometry goes straight to the layout. Finished quads and link
 * rectangles sit in m_Lines, which the mesh builder and the click test both read. Font texture
 * rebuilds and rectangle resizes are picked up in Update. The font and its glyph cache are shared
 * by every instance.
 */
#include "ui/richtext/TezRichText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Utf16.h"
#include "ui/richtext/RichTextColor.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {

// Glyph records from the class-wide font. Within one pass the records of ASCII characters are kept
// (a pass asks for the same few characters again and again).
class FontGlyphs : public IRichTextGlyphs {
 public:
  void Request(std::u16string_view chars, int size, engine::ui::FontStyle style) override {
    if (engine::ui::Font* f = TezRichText::font()) f->RequestCharactersInTexture(chars, size, style);
  }
  engine::ui::GlyphInfo Glyph(char32_t c, int size, engine::ui::FontStyle style) override {
    engine::ui::Font* f = TezRichText::font();
    if (!f) return engine::ui::GlyphInfo{};
    const int s = static_cast<int>(style);
    // Only characters below 128 in styles 0 to 3 have a slot; the rest go to the font each time.
    // Slots are grouped by style, so 'A' (65) in style 1 uses slot 1 * 128 + 65 = 193.
    if (c >= kCached || s < 0 || s >= kStyles) return f->GetGlyph(c, size, style);
    Entry& e = cache_[static_cast<size_t>(s) * kCached + c];
    // A slot holds one size at a time, so asking for the same character at another size replaces
    // the record.
    if (e.pass != pass_ || e.size != size) {
      e.glyph = f->GetGlyph(c, size, style);
      e.pass = pass_;
      e.size = size;
    }
    return e.glyph;
  }
  // Raising the number makes every cached record stale at once, with no need to clear the table.
  void BeginPass() override { ++pass_; }

 private:
  static constexpr char32_t kCached = 128;
  static constexpr int kStyles = 4;
  struct Entry {
    engine::ui::GlyphInfo glyph;
    unsigned pass = 0;
    int size = 0;
  };
  std::vector<Entry> cache_ = std::vector<Entry>(kStyles * kCached);
  // Starts above the 0 that empty slots carry, so an unused slot is not taken for a valid record.
  unsigned pass_ = 1;
};

bool Finite(float v) { return std::isfinite(v); }

// An 8-bit colour field: {"r": 0..255, "g": .., "b": .., "a": ..}; a missing channel keeps its value.
void Color32Field(engine::FieldArchive& a, const char* name, engine::Color32& c) {
  if (!a.reading()) {
    nlohmann::json j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    a(name, j);
    return;
  }
  auto it = a.json().find(name);
  if (it == a.json().end() || !it->is_object()) return;
  auto channel = [&](const char* k, std::uint8_t& v) {
    auto f = it->find(k);
    if (f == it->end() || !f->is_number()) return;
    const double d = f->get<double>();
    // Clamping comes before the cast, since converting an out-of-range double to a byte is
    // undefined: 300 becomes 255 and -5 becomes 0.
    if (std::isfinite(d)) v = static_cast<std::uint8_t>(std::clamp(d, 0.0, 255.0));
  };
  channel("r", c.r);
  channel("g", c.g);
  channel("b", c.b);
  channel("a", c.a);
}

}  // namespace

TezRichText::TezRichText() = default;

engine::Ref<engine::ui::Font>& TezRichText::FontSlot() {
  static engine::Ref<Font> font;
  return font;
}

engine::ui::Font* TezRichText::font() { return FontSlot().get(); }

void TezRichText::set_font(Font* f) {
  FontSlot() = engine::Ref<Font>(f);
  ReLayout();
}

IRichTextGlyphs* TezRichText::glyphs() {
  // An explicit source wins even when no font is set. With neither, the result is null and callers
  // must check for it.
  if (m_GlyphSource) return m_GlyphSource;
  static FontGlyphs fontGlyphs;
  return font() ? &fontGlyphs : nullptr;
}

TezRichTextParser& TezRichText::txtParser() {
  if (!m_TxtParser) m_TxtParser = std::make_unique<TezRichTextParser>();
  return *m_TxtParser;
}

std::string TezRichText::text() const { return engine::ui::Utf16ToUtf8(m_Text); }

void TezRichText::set_text(const std::string& utf8) {
  m_Text = engine::ui::Utf8ToUtf16(utf8);
  ReParse();
}

void TezRichText::set_TColor(engine::Color c) {
  m_TColor = RichTextColor::To32(c);
  ReParse();
}

void TezRichText::set_maxChars(int v) {
  m_MaxChars = std::max(v, 0);
  ReParse();
}

void TezRichText::set_enableRichText(bool on) {
  m_EnableRichText = on;
  ReParse();
}

void TezRichText::set_fontSize(int v) {
  m_FontSize = std::max(v, 1);
  ReLayout();
}

// Non-finite lengths from scripts are refused (they would reach the mesh).
#define RICHTEXT_FLOAT_SETTER(name, field) \
  void TezRichText::name(float v) {        \
    if (!Finite(v)) return;                \
    field = v;                             \
    ReLayout();                            \
  }
RICHTEXT_FLOAT_SETTER(set_lineHeght, m_LineHeght)
RICHTEXT_FLOAT_SETTER(set_lineSpacing, m_LineSpacing)
RICHTEXT_FLOAT_SETTER(set_offCharX, m_OffCharX)
RICHTEXT_FLOAT_SETTER(set_customWidthToNewLine, m_CustomWidthToNewLine)
#undef RICHTEXT_FLOAT_SETTER

void TezRichText::set_isCustomWidthToNewLine(bool on) {
  m_IsCustomWidthToNewLine = on;
  ReLayout();
}
void TezRichText::set_horizontalOverflow(int v) {
  m_HorizontalOverflow = v;
  ReLayout();
}
void TezRichText::set_verticalOverflow(int v) {
  m_VerticalOverflow = v;
  ReLayout();
}
void TezRichText::set_alignment(int v) {
  m_Alignment = std::clamp(v, 0, 8);
  ReLayout();
}
void TezRichText::set_isAutoAdaptiveWidthHeight(bool on) {
  m_IsAutoAdaptiveWidthHeight = on;
  ReLayout();
}
void TezRichText::set_isNeedOutLine(bool on) {
  m_IsNeedOutLine = on;
  ReLayout();
}
void TezRichText::set_outLineColor(engine::Color c) {
  m_OutLineColor = RichTextColor::To32(c);
  // The mesh builder reads the outline colour itself, and switching the outline on lays out again,
  // so a colour set while it is off is not lost.
  if (m_IsNeedOutLine) ReLayout();
}

float TezRichText::x() const { return transform() ? transform()->localPosition().x : 0.0f; }
float TezRichText::y() const { return transform() ? transform()->localPosition().y : 0.0f; }
void TezRichText::set_x(float v) {
  if (!transform()) return;
  engine::Vector3 p = transform()->localPosition();
  p.x = v;
  transform()->set_localPosition(p);
}
void TezRichText::set_y(float v) {
  if (!transform()) return;
  engine::Vector3 p = transform()->localPosition();
  p.y = v;
  transform()->set_localPosition(p);
}

// The order matters: parsing fills the preload list that the asset sync reads, and the layout
// needs the results of both.
void TezRichText::ReParse() {
  ParseText();
  SyncAssetLoads();
  UpdateLines();
}

void TezRichText::ReLayout() { UpdateLines(); }

void TezRichText::ParseText() {
  if (m_Text.empty()) {
    m_ParsedText.clear();
    return;
  }
  std::u16string str = m_Text;
  // The limit counts UTF-16 units of the raw markup, so tags use it up too. With a limit of 5 and
  // a surrogate pair at units 4 and 5, the text is cut to 4 units. Reading str[n] is in range
  // because the text is longer than n.
  if (str.size() > static_cast<size_t>(m_MaxChars)) {
    size_t n = static_cast<size_t>(m_MaxChars);
    // Never keep half of a surrogate pair.
    if (n > 0 && str[n - 1] >= 0xD800 && str[n - 1] <= 0xDBFF && str[n] >= 0xDC00 && str[n] <= 0xDFFF) --n;
    str.resize(n);
  }
  TezRichTextParser& p = txtParser();
  m_ParsedText = p.Parse(str, m_StrMask, m_ParamDict, m_PreLoadAssetDic, m_EnableRichText);
  m_LongTags = p.longTags();
}

engine::Texture* TezRichText::mainTexture() const {
  // Glyph coordinates refer to the font's texture, so it comes first. The graphic's own material
  // counts only if it is not the shared default, and plain white is the last resort.
  if (Font* f = font())
    if (engine::Material* m = f->material())
      if (engine::Texture* t = m->mainTexture()) return t;
  if (engine::Material* m = material(); m && m != defaultGraphicMaterial())
    if (engine::Texture* t = m->mainTexture()) return t;
  return whiteTexture();
}

void TezRichText::Awake() {
  MaskableGraphic::Awake();
}

void TezRichText::Start() {
  MaskableGraphic::Start();
  // The built-in font fills the class-wide slot only if nobody has set one, so an earlier set_font
  // is kept.
  if (!font()) FontSlot() = engine::Ref<Font>(Font::GetBuiltinResource("Arial.ttf"));
  // The listener holds a Ref instead of a bare pointer, so an event that outlives the component
  // finds null and does nothing.
  engine::Ref<TezRichText> self(this);
  m_RebuiltListener = Font::textureRebuilt().AddListener([self](Font* f) {
    if (TezRichText* t = self.get()) t->FontTextureRebuilt(f);
  });
  // Asset requests begin only once the component has started, so the flag is set before the sync
  // below.
  m_Started = true;
  ParseText();
  SyncAssetLoads();
  UpdateLines();
}

void TezRichText::FontTextureRebuilt(Font* changedFont) {
  // Only marks the text. Several rebuilds before the next Update then cost one layout, and none
  // runs inside the font's event.
  if (font() && font() == changedFont) m_IsFontTextureDirty = true;
}

void TezRichText::Update() {
  if (m_IsFontTextureDirty) {
    // Cleared before the layout, so that a rebuild raised by the layout itself sets the flag again
    // and is handled on the next Update.
    m_IsFontTextureDirty = false;
    UpdateLines();
    return;
  }
  // The rectangle changed size since the last layout.
  const engine::Rect r = GetPixelAdjustedRect();
  if (r.width != m_LaidOutSize.x || r.height != m_LaidOutSize.y) UpdateLines();
}

void TezRichText::OnDestroy() {
  if (m_RebuiltListener) Font::textureRebuilt().RemoveListener(m_RebuiltListener);
  m_RebuiltListener = 0;
  // Each load is released before the map that holds its record is cleared.
  for (auto& [path, load] : m_AssetLoads) ReleaseAssetLoad(path, load);
  m_AssetLoads.clear();  // answers still to come are given back as they arrive
  m_Lines.clear();
  m_AssetDataDict.clear();
  m_OnLinkClick = nullptr;
  MaskableGraphic::OnDestroy();
}

void TezRichText::OnPopulateMesh(engine::ui::VertexHelper& vh) {
  vh.Clear();
  static const float kOffsets[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  // Counts the quads added so far and gives the index base: quad 2 owns vertices 8 to 11 and the
  // triangles 8, 9, 10 and 8, 10, 11.
  int j = 0;
  auto addQuad = [&](const UIVertex* v) {
    for (int k = 0; k < 4; ++k) vh.AddVert(v[k]);
    vh.AddTriangle(4 * j, 4 * j + 1, 4 * j + 2);
    vh.AddTriangle(4 * j, 4 * j + 2, 4 * j + 3);
    ++j;
  };
  // An outlined character takes five quads, four shifted copies and itself, while underline and
  // strike-through quads take one. Ten outlined characters need 50 quads, so 200 vertices and 300
  // indices.
  size_t quads = 0;
  for (const auto& line : m_Lines)
    for (const CharData& cd : line->charDatas) quads += cd.cType == CharType::Normal && m_IsNeedOutLine ? 5 : 1;
  vh.Reserve(quads * 4, quads * 6);
  // The layout pass has dropped every quad that is not finite.
  for (const auto& line : m_Lines)
    for (const CharData& cd : line->charDatas) {
      // The copies, each shifted one unit diagonally, are added before the character so that it is
      // drawn over them.
      if (cd.cType == CharType::Normal && m_IsNeedOutLine)
        for (const auto& o : kOffsets) {
          UIVertex q[4];
          for (int k = 0; k < 4; ++k) {
            q[k] = cd.vertices[k];
            q[k].position.x += o[0];
            q[k].position.y += o[1];
            q[k].color = m_OutLineColor;
          }
          addQuad(q);
        }
      addQuad(cd.vertices);
    }
}

void TezRichText::OnPointerClick(engine::ui::PointerEventData& e) {
  // A click that arrives during a drag is ignored, so dragging across a link does not open it.
  if (!m_OnLinkClick || m_IsDrag) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  engine::Camera* cam = CameraManager::Instance().UI();
  engine::Vector2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, cam, local)) return;
  ClickAt(local);
}

bool TezRichText::ClickAt(engine::Vector2 p) {
  if (!m_OnLinkClick) return false;
  for (const auto& line : m_Lines)
    for (const LinkData& link : line->linkDatas) {
      const engine::Rect& r = link.rect;
      // The left and lower edges belong to the link, the opposite ones do not: with x 10 and width
      // 20, 10 hits and 30 misses. Neighbouring links that share an edge therefore never both
      // match.
      if (r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height) {
        // Copies: the callback may change the text (and so the lines) or replace itself.
        const std::string arg = link.arg;
        const StringDelegate fn = m_OnLinkClick;
        fn(arg);
        // Leaves at once, because the callback may have rebuilt m_Lines and left line and link
        // dangling.
        return true;
      }
    }
  return false;
}

void TezRichText::Fields(engine::FieldArchive& a) {
  MaskableGraphic::Fields(a);
  std::string utf8 = a.reading() ? std::string() : text();
  a("m_Text", utf8);
  // Without the key check, data that lacks m_Text would replace the current text with the empty
  // string.
  if (a.reading() && a.json().contains("m_Text")) m_Text = engine::ui::Utf8ToUtf16(utf8);
  a("m_FontSize", m_FontSize);
  a("m_LineHeght", m_LineHeght);
  a("m_LineSpacing", m_LineSpacing);
  a("m_OffCharX", m_OffCharX);
  a("m_MaxChars", m_MaxChars);
  a("m_IsCustomWidthToNewLine", m_IsCustomWidthToNewLine);
  a("m_CustomWidthToNewLine", m_CustomWidthToNewLine);
  a("m_IsNeedOutLine", m_IsNeedOutLine);
  Color32Field(a, "m_OutLineColor", m_OutLineColor);
  Color32Field(a, "m_TColor", m_TColor);
  a("m_IsAutoAdaptiveWidthHeight", m_IsAutoAdaptiveWidthHeight);
  a("m_HorizontalOverflow", m_HorizontalOverflow);
  a("m_VerticalOverflow", m_VerticalOverflow);
  a("m_Alignment", m_Alignment);
  a("m_EnableRichText", m_EnableRichText);
  // Reading writes the members directly and bypasses the setters, so their limits are applied
  // again here, before the one parse and layout that covers all the fields.
  if (a.reading()) {
    m_FontSize = std::max(m_FontSize, 1);
    m_MaxChars = std::max(m_MaxChars, 0);
    m_Alignment = std::clamp(m_Alignment, 0, 8);
    ReParse();
  }
}

}  // namespace Vorkelgame
