/*
 * Lays out rich text and produces vertices, caret positions and line records. Parse gives each
 * UTF-16 unit an item with its size, style and color; Layout fetches glyphs, measures them and
 * divides the items into lines; Populate picks the font size, places the lines in the rectangle
 * and emits quads. Items, glyphs and characters share the index of the UTF-16 unit, so tags and
 * second surrogate units keep an entry with no width. Glyphs are requested at pixel size, and
 * their measures are divided by the scale factor to return to layout units.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Texture2D.h"
#include "engine/ui/Utf16.h"

namespace engine::ui {
namespace {

struct Item {
  char32_t cp = 0;       // 0: no glyph (a tag, or the second unit of a surrogate pair)
  bool hidden = false;   // part of a rich-text tag
  int size = 0;          // font size in units
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;
  Color color;
};

// Reads 3, 4, 6 or 8 digits, without the leading '#'. A single digit is repeated by the factor 17,
// so f gives 255 and 8 gives 136. Without alpha digits the color is opaque; other lengths and
// non-hex characters fail and leave out untouched.
bool ParseHex(std::u16string_view s, Color& out) {
  auto hex = [](char16_t c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<int> v;
  for (char16_t c : s) {
    int h = hex(c);
    if (h < 0) return false;
    v.push_back(h);
  }
  auto byte = [&](size_t i) { return (v[i] * 16 + v[i + 1]) / 255.0f; };
  auto nib = [&](size_t i) { return v[i] * 17 / 255.0f; };
  switch (v.size()) {
    case 3: out = Color(nib(0), nib(1), nib(2), 1); return true;
    case 4: out = Color(nib(0), nib(1), nib(2), nib(3)); return true;
    case 6: out = Color(byte(0), byte(2), byte(4), 1); return true;
    case 8: out = Color(byte(0), byte(2), byte(4), byte(6)); return true;
    default: return false;
  }
}

// Accepts the value bare or in matching single or double quotes. Names must match exactly, in
// lower case.
bool ParseColor(std::u16string value, Color& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') return ParseHex(std::u16string_view(value).substr(1), out);
  static const std::vector<std::pair<std::u16string, Color>> names = {
      {u"red", {1, 0, 0, 1}},          {u"green", {0, 0.5f, 0, 1}},        {u"blue", {0, 0, 1, 1}},
      {u"white", {1, 1, 1, 1}},        {u"black", {0, 0, 0, 1}},           {u"yellow", {1, 1, 0, 1}},
      {u"cyan", {0, 1, 1, 1}},         {u"aqua", {0, 1, 1, 1}},            {u"magenta", {1, 0, 1, 1}},
      {u"fuchsia", {1, 0, 1, 1}},      {u"grey", {0.5f, 0.5f, 0.5f, 1}},   {u"gray", {0.5f, 0.5f, 0.5f, 1}},
      {u"orange", {1, 0.647f, 0, 1}},  {u"purple", {0.5f, 0, 0.5f, 1}},    {u"brown", {0.647f, 0.165f, 0.165f, 1}},
      {u"lime", {0, 1, 0, 1}},         {u"navy", {0, 0, 0.5f, 1}},         {u"olive", {0.5f, 0.5f, 0, 1}},
      {u"teal", {0, 0.5f, 0.5f, 1}},   {u"silver", {0.753f, 0.753f, 0.753f, 1}}, {u"maroon", {0.5f, 0, 0, 1}},
      {u"darkblue", {0, 0, 0.627f, 1}}, {u"lightblue", {0.678f, 0.847f, 0.902f, 1}},
  };
  for (auto& [n, c] : names)
    if (n == value) {
      out = c;
      return true;
    }
  return false;
}

// Splits the text into items, one per UTF-16 unit, applying rich-text tags.
std::vector<Item> Parse(const std::u16string& s, const TextGenerationSettings& st, int baseSize) {
  std::vector<Item> items(s.size());
  // The bottom entry is the base size and is never popped, so sizes.back() is always valid. Tagged
  // sizes are absolute, so best fit changes only text outside size tags.
  std::vector<int> sizes{baseSize};
  std::vector<Color> colors;
  int bold = 0, italic = 0;
  auto styleNow = [&] {
    const bool b = bold > 0 || st.fontStyle == FontStyle::Bold || st.fontStyle == FontStyle::BoldAndItalic;
    const bool i = italic > 0 || st.fontStyle == FontStyle::Italic || st.fontStyle == FontStyle::BoldAndItalic;
    return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
  };
  size_t i = 0;
  while (i < s.size()) {
    if (st.richText && s[i] == u'<') {
      const size_t close = s.find(u'>', i + 1);
      // A '<' with no '>' within 127 units is ordinary text, which also bounds the length of the
      // tag copied below.
      if (close != std::u16string::npos && close - i < 128) {
        const std::u16string tag = s.substr(i + 1, close - i - 1);
        bool ok = true;
        if (tag == u"b") ++bold;
        else if (tag == u"/b" && bold > 0) --bold;
        else if (tag == u"i") ++italic;
        else if (tag == u"/i" && italic > 0) --italic;
        else if (tag.rfind(u"size=", 0) == 0) {
          const std::string num = Utf16ToUtf8(tag.substr(5));
          char* end = nullptr;
          const long v = std::strtol(num.c_str(), &end, 10);
          // The whole remainder must be a number from 1 to 1999. An empty value parses as 0 and is
          // refused, and 12px fails because characters are left over.
          if (end && *end == 0 && v > 0 && v < 2000) sizes.push_back(static_cast<int>(v));
          else ok = false;
        } else if (tag == u"/size" && sizes.size() > 1) sizes.pop_back();
        else if (tag.rfind(u"color=", 0) == 0) {
          Color c;
          if (ParseColor(tag.substr(6), c)) colors.push_back(c);
          else ok = false;
        } else if (tag == u"/color" && !colors.empty()) colors.pop_back();
        else if (tag.rfind(u"material=", 0) == 0 || tag == u"/material" || tag.rfind(u"quad", 0) == 0) {
        } else ok = false;
        // Recognized tags disappear from the output. An unknown tag, a bad value or a closing tag
        // with nothing open falls through and is shown as typed.
        if (ok) {
          for (size_t k = i; k <= close; ++k) {
            items[k].hidden = true;
            // Uses the size after the tag took effect, because the first item of a line counts
            // towards the line height even when hidden.
            items[k].size = sizes.back();
          }
          i = close + 1;
          continue;
        }
      }
    }
    // NextCodePoint advances i past one code point, which may take two units; start keeps the
    // index of the first.
    const size_t start = i;
    const char32_t cp = NextCodePoint(s, i);
    Item& it = items[start];
    it.cp = cp;
    it.size = sizes.back();
    it.style = styleNow();
    if (!colors.empty()) {
      it.hasColor = true;
      it.color = colors.back();
    }
    // The second unit copies size, style and color but has code point 0, so the glyph is not drawn
    // or measured twice.
    for (size_t k = start + 1; k < i; ++k) {
      items[k] = it;
      items[k].cp = 0;
    }
  }
  return items;
}

// Characters in these ranges allow a line break on either side without a space.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Relies on anchors being numbered row by row, three to a row. Value 5 gives x (5 % 3) * 0.5 = 1
// and y (5 / 3) * 0.5 = 0.5.
float AlignX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

// Lines are half-open item ranges that join without gaps: the first starts at 0, each next one
// starts where the last ended, and the final one ends at the item count.
struct TextGenerator::Result {
  struct Glyph {
    GlyphInfo g;
    float x = 0;  // pen position on the line, units
    float advance = 0;
  };
  struct Line {
    int start = 0;  // first item
    int end = 0;    // one past the last item
    float width = 0;
    float ascender = 0;
    float height = 0;  // line height before spacing
  };
  std::vector<Item> items;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  float maxWidth = 0;
  float totalHeight = 0;
};

// Requires a font; the callers check for null. Empty text still gives one line, and text that ends
// in a line break gets an empty last line, so a caret has a place there.
void TextGenerator::Layout(const std::u16string& text, const TextGenerationSettings& s, int fontSize, bool wrap,
                           Result& out) {
  out = Result{};
  Font* font = s.font;
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  out.items = Parse(text, s, fontSize);
  const size_t n = out.items.size();
  out.glyphs.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const Item& it = out.items[k];
    if (it.hidden || it.cp == 0 || it.cp == u'\n' || it.cp == u'\r') continue;
    // With size 14 and scale 1.5 the glyph is requested at 21 pixels, and an advance of 12 pixels
    // then counts as 8 units. The minimum of 1 keeps tiny sizes valid.
    const int px = std::max(1, static_cast<int>(std::lround(it.size * scale)));
    char32_t cp = it.cp == u'\t' ? U' ' : it.cp;
    GlyphInfo g = font->GetGlyph(cp, px, it.style);
    out.glyphs[k].g = g;
    // A tab is drawn as a space that is four times as wide.
    out.glyphs[k].advance = g.advance / scale * (it.cp == u'\t' ? 4.0f : 1.0f);
  }
  const float limit = s.generationExtents.x;
  auto lineMetrics = [&](int size) {
    const FontLineMetrics m = font->GetLineMetrics(std::max(1, static_cast<int>(std::lround(size * scale))));
    return std::make_pair(m.ascender / scale, m.lineHeight / scale);
  };
  Result::Line line;
  line.start = 0;
  float pen = 0;
  int lastBreak = -1;  // items before this index may end the line
  auto finish = [&](int end) {
    line.end = end;
    float width = 0, asc = 0, height = 0;
    float x = 0;
    for (int k = line.start; k < end; ++k) {
      out.glyphs[static_cast<size_t>(k)].x = x;
      x += out.glyphs[static_cast<size_t>(k)].advance;
      width = std::max(width, x);
      // Hidden tags add no height, except at the start of a line, so a size tag closed again in
      // mid-line does not enlarge the line by itself.
      if (!out.items[static_cast<size_t>(k)].hidden || k == line.start) {
        auto [a, h] = lineMetrics(out.items[static_cast<size_t>(k)].size);
        asc = std::max(asc, a);
        height = std::max(height, h);
      }
    }
    // A line with no items has no size of its own and takes the metrics of the base font size.
    if (height == 0) {
      auto [a, h] = lineMetrics(fontSize);
      asc = a;
      height = h;
    }
    line.width = width;
    line.ascender = asc;
    line.height = height;
    out.lines.push_back(line);
    line = Result::Line{};
    line.start = end;
  };
  for (int k = 0; k < static_cast<int>(n); ++k) {
    const Item& it = out.items[static_cast<size_t>(k)];
    if (it.cp == u'\n') {
      finish(k + 1);
      pen = 0;
      lastBreak = -1;
      continue;
    }
    const float adv = out.glyphs[static_cast<size_t>(k)].advance;
    // The tolerance absorbs rounding when text exactly fills the width. Requiring k > line.start
    // puts at least one item on a line, so a glyph wider than the limit can't cause endless
    // breaks.
    if (wrap && adv > 0 && pen + adv > limit + 0.0001f && k > line.start) {
      const bool isSpace = it.cp == u' ' || it.cp == u'\t';
      // Spaces may run past the limit, so they stay at the end of a line and the next visible
      // character wraps.
      if (!isSpace) {
        // With limit 50 and every advance 10, "ab cdefg" overflows at e. The last break is index
        // 3, so "ab " ends the line, and pen restarts at 20 for the c and d carried over. A word
        // with no break before it is split at k.
        int breakAt = lastBreak > line.start ? lastBreak : k;
        if (BreaksAnywhere(it.cp)) breakAt = k;
        finish(breakAt);
        pen = 0;
        for (int j = breakAt; j < k; ++j) pen += out.glyphs[static_cast<size_t>(j)].advance;
        lastBreak = -1;
      }
    }
    pen += adv;
    if (it.cp == u' ' || it.cp == u'\t' || BreaksAnywhere(it.cp)) lastBreak = k + 1;
    // Also allows a break before such a character, so it can wrap away from a word that precedes
    // it directly.
    if (k + 1 < static_cast<int>(n) && BreaksAnywhere(out.items[static_cast<size_t>(k + 1)].cp)) lastBreak = k + 1;
  }
  finish(static_cast<int>(n));
  float total = 0;
  for (size_t l = 0; l < out.lines.size(); ++l) {
    // Spacing applies from the second line on. Three lines of height 16 with spacing 1.5 give 16 +
    // 24 + 24 = 64.
    total += l == 0 ? out.lines[l].height : out.lines[l].height * s.lineSpacing;
    out.maxWidth = std::max(out.maxWidth, out.lines[l].width);
  }
  out.totalHeight = total;
}

// Replaces all earlier output. Without a font it returns false with empty vertices, characters and
// lines, though the extents are already set.
bool TextGenerator::Populate(const std::u16string& text, const TextGenerationSettings& s) {
  verts_.clear();
  characters_.clear();
  lines_.clear();
  visibleCount_ = 0;
  font_ = s.font;
  fontSizeUsed_ = s.fontSize;
  const float W = s.generationExtents.x, H = s.generationExtents.y;
  extents_ = Rect(-s.pivot.x * W, -s.pivot.y * H, W, H);
  if (!s.font) return false;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  Result r;
  int size = s.fontSize;
  if (s.resizeTextForBestFit) {
    int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
    // Binary search for the largest size that fits; the minimum stays if none does. In 10..40 it
    // tries 25 first, and if that fits it goes on with 33.
    size = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      Layout(text, s, mid, wrap, r);
      // Width is tested only without wrapping, since wrapped lines are already broken to the
      // width.
      const bool fits = r.totalHeight <= H + 0.001f && (wrap || r.maxWidth <= W + 0.001f);
      if (fits) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    fontSizeUsed_ = size;
  }
  // Needed after the search too, because r holds the last size tried, which need not be the one
  // chosen.
  Layout(text, s, size, wrap, r);

  // Lines shown: with truncation, those that fit the height completely.
  size_t shown = r.lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && !s.generateOutOfBounds) {
    float used = 0;
    shown = 0;
    for (size_t l = 0; l < r.lines.size(); ++l) {
      used += l == 0 ? r.lines[l].height : r.lines[l].height * s.lineSpacing;
      if (used > H + 0.001f) break;
      ++shown;
    }
  }
  float shownHeight = 0;
  for (size_t l = 0; l < shown; ++l) shownHeight += l == 0 ? r.lines[l].height : r.lines[l].height * s.lineSpacing;
  const float ax = AlignX(s.textAnchor), ay = AlignY(s.textAnchor);
  const float left = -s.pivot.x * W;
  // Shares out the free height by anchor. With pivot 0.5, H 100, 40 shown and middle alignment,
  // top is 50 - 30 = 20 and the text ends at -20.
  const float top = (1.0f - s.pivot.y) * H - (H - shownHeight) * ay;
  // Read after Layout, because fetching glyphs may enlarge the atlas and the divisors must be its
  // present size.
  Texture2D* atlas = s.font->atlas();
  const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;

  // One entry per UTF-16 unit, filled for truncated lines and tags as well, so caret code can
  // index it by text position.
  characters_.resize(r.items.size());
  float offset = 0;  // from the top of the text to the top of the line
  for (size_t l = 0; l < r.lines.size(); ++l) {
    const auto& ln = r.lines[l];
    const float span = l == 0 ? ln.height : ln.height * s.lineSpacing;
    const float leading = span - ln.height;  // extra spacing sits above the line
    const float lineTop = top - offset;
    // With height 16 and spacing 1.5, span is 24 and leading 8, so the baseline lies 8 plus the
    // ascender below lineTop.
    const float baseline = lineTop - leading - ln.ascender;
    offset += span;
    const float x0 = left + (W - ln.width) * ax;
    UILineInfo info;
    info.startCharIdx = ln.start;
    info.height = static_cast<int>(std::lround(span));
    info.topY = lineTop;
    info.leading = leading;
    lines_.push_back(info);
    for (int k = ln.start; k < ln.end; ++k) {
      const auto& gl = r.glyphs[static_cast<size_t>(k)];
      const Item& it = r.items[static_cast<size_t>(k)];
      characters_[static_cast<size_t>(k)].cursorPos = Vector2(x0 + gl.x, info.topY);
      characters_[static_cast<size_t>(k)].charWidth = gl.advance;
      if (l >= shown || it.hidden || it.cp == 0) continue;
      if (it.cp != u'\n' && it.cp != u'\r') ++visibleCount_;
      const GlyphInfo& g = gl.g;
      // Glyphs with no area in the atlas, such as a space, were counted as visible above but need
      // no quad.
      if (g.atlasW <= 0 || g.atlasH <= 0) continue;
      Color c = s.color;
      // A color tag replaces red, green and blue, but its alpha is multiplied by the label's, so
      // fading the label fades tagged text too.
      if (it.hasColor) c = Color(it.color.r, it.color.g, it.color.b, it.color.a * s.color.a);
      const Color32 c32(c);
      const float px0 = x0 + gl.x + g.minX / scale, px1 = x0 + gl.x + g.maxX / scale;
      const float py0 = baseline + g.minY / scale, py1 = baseline + g.maxY / scale;
      const float u0 = g.atlasX / aw, u1 = (g.atlasX + g.atlasW) / aw;
      const float v0 = g.atlasY / ah, v1 = (g.atlasY + g.atlasH) / ah;
      UIVertex q;
      q.color = c32;
      // Corners go top left, top right, bottom right, bottom left. Text::OnPopulateMesh takes them
      // in fours, so a glyph must add all four or none.
      q.position = Vector3(px0, py1, 0);
      q.uv0 = Vector4(u0, v1, 0, 0);
      verts_.push_back(q);
      q.position = Vector3(px1, py1, 0);
      q.uv0 = Vector4(u1, v1, 0, 0);
      verts_.push_back(q);
      q.position = Vector3(px1, py0, 0);
      q.uv0 = Vector4(u1, v0, 0, 0);
      verts_.push_back(q);
      q.position = Vector3(px0, py0, 0);
      q.uv0 = Vector4(u0, v0, 0, 0);
      verts_.push_back(q);
    }
  }
  return true;
}

// The width of the widest line when only line breaks in the text split it. Uses the plain font
// size, even with best fit on.
float TextGenerator::GetPreferredWidth(const std::u16string& text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  Result r;
  Layout(text, settings, settings.fontSize, false, r);
  return r.maxWidth;
}

// The caller must put the available width in generationExtents.x if wrapping is on; the height
// there is not used.
float TextGenerator::GetPreferredHeight(const std::u16string& text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  Result r;
  Layout(text, settings, settings.fontSize, settings.horizontalOverflow == HorizontalWrapMode::Wrap, r);
  return r.totalHeight;
}

}  // namespace engine::ui
