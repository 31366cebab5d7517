// The layout pass of TezRichText: display text, tag mask and parameters into lines of quads,
// wires, links and asset boxes.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf16.h"
#include "foundation/Logman.h"
#include "ui/richtext/RichTextColor.h"
#include "ui/richtext/TezRichText.h"

namespace Vorkelgame {
namespace {

using Parser = TezRichTextParser;
using engine::ui::GlyphInfo;

// A block glyph whose inner part fills the quads of underlines and strikes.
constexpr char32_t kBlockGlyph = 0x2587;

// Tests the positions and texture coordinates of all four corners, since a single infinite or NaN
// corner would spoil the quad.
bool FiniteQuad(const engine::ui::UIVertex* v) {
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(v[k].position.x) || !std::isfinite(v[k].position.y) || !std::isfinite(v[k].uv0.x) ||
        !std::isfinite(v[k].uv0.y))
      return false;
  return true;
}

engine::ui::UIVertex Vert(float x, float y, float z, engine::Color32 c, engine::Vector2 uv) {
  engine::ui::UIVertex v;
  v.position = engine::Vector3(x, y, z);
  v.normal = engine::Vector3(0, 0, 0);
  v.tangent = engine::Vector4(0, 0, 0, 0);
  v.color = c;
  v.uv0 = engine::Vector4(uv.x, uv.y, 0, 0);
  return v;
}

// A character that is no hex digit counts as 0, so a malformed colour still yields a value.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return 0;
}

// Accepts the text only if all of it is one number that fits an int: "12" and "-3" pass, while
// "12a", " 12", "+1" and an empty text fail.
bool ParseInt32(const std::u16string& v, int& out) {
  const std::string s = engine::ui::Utf16ToUtf8(v);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

// ---- LineData ----

void TezRichText::LineData::Reset(float lineHeight) {
  x = y = z = 0;
  width = 0;
  height = lineHeight;
  charMaxHeight = charMinY = charMaxY = 0;
  charDatas.clear();
  assetDatas.clear();
  linkDatas.clear();
}

// Stores the quad in line coordinates, with y measured from the baseline; OnFinish moves it into
// place once the line's height is known. The extents start at 0, so charMinY is never positive and
// charMaxY never negative.
void TezRichText::LineData::AddCharData(char32_t cstr, const GlyphInfo& ci, float charBeginX, float charEndX,
                                        engine::Color32 topColor, engine::Color32 bottomColor) {
  const float minY = static_cast<float>(ci.minY), maxY = static_cast<float>(ci.maxY);
  if (minY < charMinY) charMinY = minY;
  if (maxY > charMaxY) charMaxY = maxY;
  if (charMaxY - charMinY > charMaxHeight) charMaxHeight = charMaxY - charMinY;
  if (charMaxHeight > height) height = charMaxHeight;
  // A line break counts towards the line's extents but draws nothing.
  if (cstr == U'\n') return;
  // Built whole and copied in once (an emplaced quad would be zero-filled first).
  charDatas.push_back(CharData{CharType::Normal,
                               {Vert(charBeginX, maxY, z, topColor, ci.uvTopLeft),
                                Vert(charEndX, maxY, z, topColor, ci.uvTopRight),
                                Vert(charEndX, minY, z, bottomColor, ci.uvBottomRight),
                                Vert(charBeginX, minY, z, bottomColor, ci.uvBottomLeft)}});
}

// Appends an underline or strike as one stretched quad among the characters. Returns false, adding
// nothing, when the wire ends before it begins; SplitUnderWire relies on that answer. A wire of
// zero length is accepted.
bool TezRichText::LineData::AddWireData(const WireData* w) {
  if (!w || w->beginX > w->endX) return false;
  IRichTextGlyphs* g = owner_->glyphs();
  if (!g) return false;
  const int size = owner_->m_FontSize;
  const GlyphInfo us = g->Glyph(U'_', size, FontStyle::Normal);
  // The underscore's own height serves as the wire's thickness, so it follows the font size.
  const float h = static_cast<float>(us.maxY - us.minY);
  const GlyphInfo b = g->Glyph(kBlockGlyph, size, FontStyle::Normal);
  // A quarter is cut from each side of the block glyph, so the wire samples its middle half, away
  // from the edges. Coordinates from 0.2 to 0.6 give du = 0.1 and a sampled range of 0.3 to 0.5.
  const float du = (b.uvTopRight.x - b.uvTopLeft.x) / 4.0f;
  const float dv = (b.uvTopLeft.y - b.uvBottomLeft.y) / 4.0f;
  CharData cd;
  cd.cType = w->wireType == WireType::DeleteWire ? CharType::DeleteWire : CharType::UnderWire;
  cd.vertices[0] = Vert(w->beginX, h, z, w->uColor, {b.uvTopLeft.x + du, b.uvTopLeft.y - dv});
  cd.vertices[1] = Vert(w->endX, h, z, w->uColor, {b.uvTopRight.x - du, b.uvTopRight.y - dv});
  cd.vertices[2] = Vert(w->endX, 0, z, w->uColor, {b.uvBottomRight.x - du, b.uvBottomRight.y + dv});
  cd.vertices[3] = Vert(w->beginX, 0, z, w->uColor, {b.uvBottomLeft.x + du, b.uvBottomLeft.y + dv});
  charDatas.push_back(cd);
  return true;
}

// Copies the box and notes its left edge in the line; OnFinish later turns that into its centre. A
// box higher than the line raises the line.
void TezRichText::LineData::AddAssetData(const AssetData& a, float emoteX) {
  AssetData box = a;
  box.x = emoteX;
  if (box.height > height) height = box.height;
  assetDatas.push_back(std::move(box));
}

void TezRichText::LineData::AddLinkData(LinkData link, float endX) {
  link.rect.width = endX - link.rect.x;
  linkDatas.push_back(std::move(link));
}

// Moves everything from line coordinates into the text's space. It adds to the stored positions,
// so it may run only once per layout, after CalcAlign has set x and y.
void TezRichText::LineData::OnFinish() {
  const float bottom = y - height;
  for (CharData& cd : charDatas) {
    // Puts the baseline just high enough for the lowest character to touch the bottom. With y =
    // 50, height 20 and charMinY -4, the bottom is 30 and the baseline 34.
    float dy = bottom + std::fabs(charMinY);
    if (cd.cType == CharType::UnderWire) dy = bottom;
    else if (cd.cType == CharType::DeleteWire) dy = bottom + charMaxHeight / 2.0f;
    for (auto& v : cd.vertices) {
      v.position.x += x;
      v.position.y += dy;
    }
  }
  for (AssetData& a : assetDatas) {
    a.x = x + a.x + a.width / 2.0f;
    a.y = bottom + a.height / 2.0f;
  }
  for (LinkData& l : linkDatas) {
    l.rect.x += x;
    l.rect.y = bottom;
    l.rect.height = charMaxHeight;
  }
}

// ---- the pass ----

const std::u16string* TezRichText::ParamAt(int i) const {
  auto it = m_ParamDict.find(i);
  return it == m_ParamDict.end() ? nullptr : &it->second;
}

// Hands out a recycled line when there is one. Both ways the line starts empty with the current
// line height.
std::unique_ptr<TezRichText::LineData> TezRichText::NewLine() {
  if (m_FreeLines.empty()) return std::make_unique<LineData>(this, m_LineHeght);
  std::unique_ptr<LineData> line = std::move(m_FreeLines.back());
  m_FreeLines.pop_back();
  line->Reset(m_LineHeght);
  return line;
}

void TezRichText::RecycleLines() {
  for (auto& line : m_Lines) m_FreeLines.push_back(std::move(line));
  m_Lines.clear();
}

// Keeps the float and the 32-bit forms together: wires convert from the float colour, while glyphs
// and boxes use the 32-bit one. Setting one form alone would let them drift apart.
void TezRichText::SetColors(CalcCharData& d, engine::Color top, engine::Color bottom) {
  d.sclr = top;
  d.eclr = bottom;
  d.sclr32 = RichTextColor::To32(top);
  d.eclr32 = RichTextColor::To32(bottom);
}

// The order matters: emotes are placed at box positions that LayOut has just worked out.
void TezRichText::UpdateLines() {
  LayOut();
  PlaceAnimatedEmotes();
}

// Rebuilds all lines from the parsed text in one walk. At each position a tag handler may consume
// the tag; otherwise the character or asset there is measured, CalcNewLine decides whether it
// opens a new line, and only then is it added. CalcAlign places the finished lines at the end.
void TezRichText::LayOut() {
  ++m_LayoutCount;
  // Has to come before the walk, because CalcAsset copies width and height into each box.
  RefreshAssetSizes();
  RecycleLines();
  m_PreferredWidth = 0;
  m_PreferredHeight = 0;
  const engine::Rect rect = GetPixelAdjustedRect();
  // CalcNewLine and CalcAlign read this copy, so wrapping and alignment work with the same
  // rectangle throughout the pass.
  m_PassRect = rect;
  m_LaidOutSize = engine::Vector2(rect.width, rect.height);
  IRichTextGlyphs* g = glyphs();
  // Without a glyph source the text ends up with no lines and a preferred size of zero.
  if (!g) return;
  g->BeginPass();
  float totalWidth = 0, totalHeight = 0;
  const int strLen = static_cast<int>(m_ParsedText.size());
  // The two characters that AddWireData draws with; they may not occur in the text itself.
  g->Request(u"\u2587_", m_FontSize, FontStyle::Normal);

  CalcCharData d;
  SetColors(d, RichTextColor::ToColor(m_TColor), RichTextColor::ToColor(m_TColor));
  std::unique_ptr<LineData> current;
  if (strLen > 0) {
    current = NewLine();
    d.linedata = current.get();
  }
  // Lets CalcNewLine store the finished line and put a fresh one in its place. It points to a
  // local variable, so it is cleared right after the loop.
  m_PendingLine = &current;
  while (d.i < strLen) {
    const Parser::Tag tag = Parser::TagAt(m_StrMask, m_LongTags, d.i);
    d.blockType = tag.kind;
    d.blockLen = tag.length;
    bool consumed = false;
    switch (d.blockType) {
      case Parser::RICHTEXT_COLOR_BASE: consumed = CalcColorBegin(d); break;
      case Parser::RICHTEXT_COLOR_END: CalcColorEnd(d); consumed = true; break;
      case Parser::RICHTEXT_UNDER_LINE_BASE: CalcUnderLineBegin(d); consumed = true; break;
      case Parser::RICHTEXT_UNDER_LINE_END: consumed = CalcUnderLineEnd(d); break;
      case Parser::RICHTEXT_DELETE_LINE_BASE: CalcDelLineBegin(d); consumed = true; break;
      case Parser::RICHTEXT_DELETE_LINE_END: CalcDelLineEnd(d); consumed = true; break;
      case Parser::RICHTEXT_LINK_BASE: consumed = CalcLinkBegin(d); break;
      case Parser::RICHTEXT_LINK_END: consumed = CalcLinkEnd(d); break;
      case Parser::RICHTEXT_BOLD_BASE: CalcBoldBegin(d); consumed = true; break;
      case Parser::RICHTEXT_BOLD_END: CalcBoldEnd(d); consumed = true; break;
      case Parser::RICHTEXT_ITALIC_BASE: CalcItalicBegin(d); consumed = true; break;
      case Parser::RICHTEXT_ITALIC_END: CalcItalicEnd(d); consumed = true; break;
      case Parser::RICHTEXT_SIZE_BASE: consumed = CalcFontSizeBegin(d); break;
      case Parser::RICHTEXT_SIZE_END: CalcFontSizeEnd(d); consumed = true; break;
      default: break;
    }
    if (consumed) {
      // A handler that consumes its tag has already moved i by the tag's length minus one; this
      // step completes it. A handler that returns false leaves i alone, and the tag's first
      // character is laid out as text.
      d.i += 1;
      continue;
    }
    // The character at i; a surrogate pair is one glyph.
    char32_t c = m_ParsedText[static_cast<size_t>(d.i)];
    int units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && d.i + 1 < strLen) {
      const char16_t lo = m_ParsedText[static_cast<size_t>(d.i + 1)];
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate without
        // its partner keeps its own value and takes one unit.
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        units = 2;
      }
    }
    const GlyphInfo ci = g->Glyph(c, m_FontSize, static_cast<FontStyle>(d.fontStyle));
    d.isSpaceOrTabChar = false;
    switch (d.blockType) {
      case Parser::RICHTEXT_CICON_BASE: CalcCIcon(d, ci); break;
      case Parser::RICHTEXT_RES_PATH_BASE: CalcPic(d, ci); break;
      case Parser::RICHTEXT_EMOTE_BASE: CalcEmote(d, ci); break;
      default: CalcNormalChar(d, ci, c); break;
    }
    d.advanceX = d.charW + m_OffCharX;
    d.offcharX = m_OffCharX;
    totalWidth += d.advanceX;
    // Called before the item is added, so an item that no longer fits goes on the next line. True
    // means the height is used up and the rest of the text is dropped.
    if (CalcNewLine(d, strLen, totalWidth, totalHeight)) break;
    if (d.assetData) {
      d.linedata->AddAssetData(*d.assetData, d.charX);
      d.assetData.reset();
      // Together with units = 1 this steps over the whole tag, whose characters must not show
      // beside the box.
      d.i += d.blockLen - 1;
      units = 1;
    } else if (!d.isSpaceOrTabChar) {
      // Uses the glyph's ink extents from the pen position, while charX below moves on by the
      // advance. Spaces and tabs only move the pen.
      d.linedata->AddCharData(c, ci, d.charX + ci.minX, d.charX + ci.maxX, d.sclr32, d.eclr32);
    }
    d.charX += d.charW + d.offcharX;
    d.i += units;
  }
  m_PendingLine = nullptr;
  if (current) m_FreeLines.push_back(std::move(current));  // dropped by truncation
  // Each stored line added its height plus the spacing, so the last spacing comes off: three lines
  // of 20 with spacing 4 add up to 72 and give 68. The clamp covers a text without lines.
  m_PreferredHeight = std::max(totalHeight - m_LineSpacing, 0.0f);
  CalcAlign();
  // Extreme settings can overflow to infinity: such quads are dropped, never drawn.
  for (auto& line : m_Lines)
    std::erase_if(line->charDatas, [](const CharData& cd) { return !FiniteQuad(cd.vertices); });
  SetVerticesDirty();
}

// Closes the current line at a line break or when the item at i reaches the width limit, and
// stores it in m_Lines. Open wires and links are cut here and go on in the next line. Returns true
// only when the line doesn't fit the height; that line is then not stored.
bool TezRichText::CalcNewLine(CalcCharData& d, int strLen, float& totalWidth, float& totalHeight) {
  const engine::Rect& rect = m_PassRect;
  const float limit = m_IsCustomWidthToNewLine ? m_CustomWidthToNewLine : rect.width;
  const bool isBreak = m_ParsedText[static_cast<size_t>(d.i)] == u'\n';
  // totalWidth already includes the current item and its spacing; the trailing spacing isn't
  // counted against the limit. Reaching the limit exactly is enough to wrap, and with horizontal
  // overflow allowed only a line break ends a line.
  if (!isBreak && !(m_HorizontalOverflow == 0 && totalWidth - m_OffCharX >= limit)) return false;
  LineData* line = d.linedata;
  // Takes off the current item and the spacing before it. With items 10 wide, spacing 2 and limit
  // 33, the third brings the total to 36; 34 passes the limit, and the line's width is 36 - 12 - 2
  // = 22. An empty line would come out negative, hence the clamp.
  line->width = std::max(totalWidth - d.advanceX - m_OffCharX, 0.0f);
  const float endX = d.charX - m_OffCharX;
  if (d.underWireData) {
    d.underWireData->endX = endX;
    line->AddWireData(d.underWireData.get());
    auto next = std::make_unique<WireData>();
    next->wireType = WireType::UnderWire;
    next->uColor = d.underWireData->uColor;
    d.underWireData = std::move(next);
  }
  if (d.deleteWireData) {
    d.deleteWireData->endX = endX;
    line->AddWireData(d.deleteWireData.get());
    auto next = std::make_unique<WireData>();
    next->wireType = WireType::DeleteWire;
    next->uColor = d.deleteWireData->uColor;
    d.deleteWireData = std::move(next);
  }
  if (d.linkData) {
    // A link that wraps leaves one rectangle on each of its lines, all with the same argument.
    line->AddLinkData(*d.linkData, endX);
    auto next = std::make_unique<LinkData>();
    next->arg = d.linkData->arg;
    d.linkData = std::move(next);
  }
  totalHeight += line->height;
  // Tested before the spacing is added, so a last line may fill the height exactly. With lines of
  // 20 and spacing 4, a third line needs 68 and is dropped from a height of 60.
  if (m_VerticalOverflow == 0 && totalHeight > rect.height) return true;
  totalHeight += m_LineSpacing;
  if (line->width > m_PreferredWidth) m_PreferredWidth = line->width;
  d.charX = 0;
  if (isBreak) {
    // A line break takes no width on the next line: with these zeros, charX is still 0 after
    // LayOut's step.
    totalWidth = 0;
    d.offcharX = 0;
    d.charW = 0;
  } else {
    // The item that didn't fit is the first on the new line, so its advance already counts there.
    totalWidth = d.advanceX;
  }
  std::unique_ptr<LineData>& pending = *m_PendingLine;
  m_Lines.push_back(std::move(pending));
  // After the last character no new line is opened; d.linedata then still points to the line just
  // stored, which m_Lines keeps alive.
  if (d.i < strLen - 1) {
    pending = NewLine();
    d.linedata = pending.get();
  }
  return false;
}

// Places the lines from the top down in the space around the pivot, and finishes each one.
void TezRichText::CalcAlign() {
  const engine::Rect& rect = m_PassRect;
  engine::Vector2 pivot(0.5f, 0.5f);
  if (auto* rt = rectTransform()) pivot = rt->pivot();
  const float W = rect.width, H = rect.height;
  // Top and left edge as seen from the pivot: a 200 by 100 rectangle with pivot (0.5, 0.5) gives T
  // = 50 and L = -100.
  const float T = (1.0f - pivot.y) * H, L = -pivot.x * W;
  // Alignments count row by row: 0 is top left, 4 the centre and 8 bottom right.
  const int row = m_Alignment / 3, col = m_Alignment % 3;
  float top = T;
  // With H = 100 and 60 of text the first line starts 20 below the top. When the text is higher
  // than the rectangle the difference is negative, and min keeps the start at the top, so the text
  // spills over downwards only.
  if (row == 1) top = std::min(T, T - (H - m_PreferredHeight) / 2.0f);
  else if (row == 2) top = std::min(T, T - (H - m_PreferredHeight));
  for (auto& line : m_Lines) {
    line->x = col == 0 ? L : col == 1 ? L + (W - line->width) / 2.0f : L + W - line->width;
    line->y = top;
    line->OnFinish();
    top -= line->height + m_LineSpacing;
  }
}

// ---- tag handlers ----

bool TezRichText::CalcColorBegin(CalcCharData& d) {
  const std::u16string* p = ParamAt(d.i);
  if (!p) return false;
  // The length without the optional "#": the colour never reads past its digits.
  const size_t hashAt = static_cast<size_t>(d.i) + 7;
  const bool hash = hashAt < m_ParsedText.size() && m_ParsedText[hashAt] == u'#';
  // The length tells the form: 14 units hold six digits and 16 hold eight with alpha; 20 and 24
  // hold two such colours, the first for the top of the glyphs and the second for the bottom.
  const int L = d.blockLen - (hash ? 1 : 0);
  auto pair = [&](int k) {
    const size_t at = static_cast<size_t>(k) * 2;
    if (at + 1 >= p->size()) return 1.0f;
    // Example: "80" gives 8 * 16 + 0 = 128, about 0.502. A pair beyond the end of the parameter
    // counts as 1.0.
    return static_cast<float>(HexDigit((*p)[at]) * 16 + HexDigit((*p)[at + 1])) / 255.0f;
  };
  if (L >= 14 && L <= Parser::FIXED_LEN_COLOR_BLOCK) {
    const engine::Color c(pair(0), pair(1), pair(2), L >= 16 ? pair(3) : 1.0f);
    SetColors(d, c, c);
  } else if (L >= 20 && L <= Parser::FIXED_LEN_COLOR_MORPH_BLOCK) {
    if (L < 24) {
      SetColors(d, engine::Color(pair(0), pair(1), pair(2), 1.0f), engine::Color(pair(3), pair(4), pair(5), 1.0f));
    } else {
      SetColors(d, engine::Color(pair(0), pair(1), pair(2), pair(3)),
                engine::Color(pair(4), pair(5), pair(6), pair(7)));
    }
  }
  // Comes after SetColors, because the new piece of the underline takes its colour from d.sclr.
  SplitUnderWire(d);
  d.i += d.blockLen - 1;
  return true;
}

// Goes back to the text's own colour, not to that of an enclosing tag: colours aren't stacked.
void TezRichText::CalcColorEnd(CalcCharData& d) {
  SetColors(d, RichTextColor::ToColor(m_TColor), RichTextColor::ToColor(m_TColor));
  SplitUnderWire(d);
  d.i += d.blockLen - 1;
}

// Ends the open underline where the colour changes and starts another in the new colour. Without
// an open underline it does nothing.
void TezRichText::SplitUnderWire(CalcCharData& d) {
  if (!d.underWireData) return;
  d.underWireData->endX = d.charX - m_OffCharX;
  const bool added = d.linedata->AddWireData(d.underWireData.get());
  auto next = std::make_unique<WireData>();
  next->wireType = WireType::UnderWire;
  // With spacing 2 and charX 30, a wire begun at 0 ends at 28 and the next starts there, leaving
  // no gap. A wire begun at 30 would end at 28 and is refused; nothing was underlined yet, so the
  // next one starts at 30.
  next->beginX = added ? d.charX - m_OffCharX : d.charX;
  next->uColor = RichTextColor::To32(d.sclr);
  d.underWireData = std::move(next);
}

// The underline takes the colour in force here; later colour tags split it through SplitUnderWire.
void TezRichText::CalcUnderLineBegin(CalcCharData& d) {
  auto w = std::make_unique<WireData>();
  w->wireType = WireType::UnderWire;
  w->beginX = d.charX;
  w->uColor = RichTextColor::To32(d.sclr);
  d.underWireData = std::move(w);
  d.i += d.blockLen - 1;
}

// An end tag without an open underline isn't consumed and shows as text, whereas CalcDelLineEnd
// swallows its tag either way.
bool TezRichText::CalcUnderLineEnd(CalcCharData& d) {
  if (!d.underWireData) return false;
  d.underWireData->endX = d.charX - m_OffCharX;
  d.linedata->AddWireData(d.underWireData.get());
  d.underWireData.reset();
  d.i += d.blockLen - 1;
  return true;
}

void TezRichText::CalcDelLineBegin(CalcCharData& d) {
  auto w = std::make_unique<WireData>();
  w->wireType = WireType::DeleteWire;
  w->beginX = d.charX;
  // A strike keeps the text's own colour, so colour tags inside it need no split.
  w->uColor = m_TColor;
  d.deleteWireData = std::move(w);
  d.i += d.blockLen - 1;
}

void TezRichText::CalcDelLineEnd(CalcCharData& d) {
  if (d.deleteWireData) {
    d.deleteWireData->endX = d.charX - m_OffCharX;
    d.linedata->AddWireData(d.deleteWireData.get());
    d.deleteWireData.reset();
  }
  d.i += d.blockLen - 1;
}

// Notes where the link starts in the line; its width is known only at the end tag or when the line
// closes.
bool TezRichText::CalcLinkBegin(CalcCharData& d) {
  const std::u16string* p = ParamAt(d.i);
  if (!p) return false;
  auto link = std::make_unique<LinkData>();
  link->arg = engine::ui::Utf16ToUtf8(*p);
  link->rect.x = d.charX;
  d.linkData = std::move(link);
  d.i += d.blockLen - 1;
  return true;
}

bool TezRichText::CalcLinkEnd(CalcCharData& d) {
  if (!d.linkData) return false;
  d.linedata->AddLinkData(*d.linkData, d.charX - m_OffCharX);
  d.linkData.reset();
  // The end of a link also ends any colour set inside it.
  SetColors(d, RichTextColor::ToColor(m_TColor), RichTextColor::ToColor(m_TColor));
  d.i += d.blockLen - 1;
  return true;
}

void TezRichText::CalcBoldBegin(CalcCharData& d) {
  // Styles are 0 plain, 1 bold, 2 italic and 3 both; LayOut casts the number to FontStyle. Bold
  // inside italic turns 2 into 3.
  d.fontStyle = d.fontStyle == 2 ? 3 : 1;
  d.i += d.blockLen - 1;
}
void TezRichText::CalcBoldEnd(CalcCharData& d) {
  // Takes away bold only: 3 falls back to 2, so italic text stays italic.
  d.fontStyle = (d.fontStyle == 2 || d.fontStyle == 3) ? 2 : 0;
  d.i += d.blockLen - 1;
}
void TezRichText::CalcItalicBegin(CalcCharData& d) {
  d.fontStyle = d.fontStyle == 1 ? 3 : 2;
  d.i += d.blockLen - 1;
}
void TezRichText::CalcItalicEnd(CalcCharData& d) {
  // The counterpart for italic: 3 falls back to 1, and bold remains.
  d.fontStyle = (d.fontStyle == 1 || d.fontStyle == 3) ? 1 : 0;
  d.i += d.blockLen - 1;
}

bool TezRichText::CalcFontSizeBegin(CalcCharData& d) {
  const std::u16string* p = ParamAt(d.i);
  int n = 0;
  // A missing or non-numeric parameter leaves the tag as text.
  if (!p || !ParseInt32(*p, n)) return false;
  d.i += d.blockLen - 1;
  return true;
}
void TezRichText::CalcFontSizeEnd(CalcCharData& d) { d.i += d.blockLen - 1; }

// ---- character measures ----

void TezRichText::CalcNormalChar(CalcCharData& d, const GlyphInfo& ci, char32_t c) {
  d.isSpaceOrTabChar = c == U' ' || c == U'\t';
  // The layout width is the advance, not the ink width, so blanks take room too.
  d.charW = ci.advance;
}

// Prepares a box for LayOut to add once the line is settled. If the tag is malformed or its asset
// isn't loaded, it measures the tag's first character instead, and the tag shows as text.
void TezRichText::CalcAsset(CalcCharData& d, const GlyphInfo& ci, const std::string& path, int kind, bool ok) {
  if (ok) {
    // Entries are keyed by the path the parser named for preloading, so the path built by the
    // caller must match it exactly.
    auto it = m_AssetDataDict.find(path);
    if (it != m_AssetDataDict.end()) {
      auto box = std::make_unique<AssetData>();
      box->assetPath = path;
      box->aType = kind;
      box->obj = it->second.obj;
      box->width = it->second.width;
      box->height = it->second.height;
      // The box takes over the alpha of the current colours, so images fade with the text around
      // them.
      box->topAlpha = d.sclr32.a;
      box->bottomAlpha = d.eclr32.a;
      d.charW = box->width;
      d.assetData = std::move(box);
      return;
    }
  }
  d.charW = ci.advance;
  d.isSpaceOrTabChar = false;
}

void TezRichText::CalcEmote(CalcCharData& d, const GlyphInfo& ci) {
  const std::u16string* p = ParamAt(d.i);
  int n = 0;
  if (!p || !ParseInt32(*p, n)) return CalcAsset(d, ci, {}, 0, false);
  // The path is built from the text as written, not from n, so leading zeros survive; the number
  // only chooses between a still and an animated emote.
  const std::string v = engine::ui::Utf16ToUtf8(*p);
  const bool anim = n >= Parser::ANIM_EMOTE_IDX_BEGIN && n <= Parser::ANIM_EMOTE_IDX_END;
  CalcAsset(d, ci, FormatOrText(anim ? animEmotePrefabPathFormat() : emotePngPathFormat(), {v}),
            anim ? Parser::RICHTEXT_ANIM_EMOTE_BASE : Parser::RICHTEXT_EMOTE_BASE, true);
}

// Here the parameter is the asset path itself, with no format applied.
void TezRichText::CalcPic(CalcCharData& d, const GlyphInfo& ci) {
  const std::u16string* p = ParamAt(d.i);
  if (!p) return CalcAsset(d, ci, {}, 0, false);
  CalcAsset(d, ci, engine::ui::Utf16ToUtf8(*p), Parser::RICHTEXT_RES_PATH_BASE, true);
}

void TezRichText::CalcCIcon(CalcCharData& d, const GlyphInfo& ci) {
  const std::u16string* p = ParamAt(d.i);
  if (!p) return CalcAsset(d, ci, {}, 0, false);
  // The parameter is put into the icon format as it stands; unlike an emote's, it needn't be a
  // number.
  CalcAsset(d, ci, FormatOrText(cIconPngPathFormat(), {engine::ui::Utf16ToUtf8(*p)}), Parser::RICHTEXT_CICON_BASE,
            true);
}

}  // namespace Vorkelgame
