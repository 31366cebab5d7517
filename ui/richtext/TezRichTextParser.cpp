/*
 * Turns markup into display text, a mask, tag parameters and a list of assets to preload, using
 * hand-written matchers instead of a regex engine. Parse fixes the text first, collects the "<"
 * positions once and runs each pattern over them through ParseOpens, where HeadOf rejects cheaply
 * and MatchAt decides. Matches of one pattern never overlap, but a tag of another pattern may lie
 * inside a match and gets its own mask entry. The lengths of long tags stay in the parser after
 * Parse, so read them before the next call replaces them.
 */
#include "ui/richtext/TezRichTextParser.h"

#include <charconv>
#include <optional>

#include "engine/ui/Utf16.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

// The formats are read while a tag is parsed, so a change affects later parses and not preload
// lists already handed out.
std::string TezRichTextParser::emotePngPathFormat;
std::string TezRichTextParser::animEmotePrefabPathFormat;
std::string TezRichTextParser::cIconPngPathFormat = "Assets/TezRichText/Atlas/Icon/{0}.png";

namespace {

using P = TezRichTextParser::Pattern;

// The length is a count, while the group bounds are indexes into the whole text, end exclusive.
// For "<size=24>" at index 5 the length is 9 and the group is 11 to 13.
struct Match {
  size_t length = 0;      // whole match, "<" through ">"
  size_t groupBegin = 0;  // the last capture group (the whole match when the pattern has none)
  size_t groupEnd = 0;
};

// Only ASCII digits count, so full-width digits typed in chat do not form a tag.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The first test keeps the unsigned subtraction from wrapping and substr from throwing when the
// index lies past the end.
bool StartsWith(const std::u16string& s, size_t at, std::u16string_view lit) {
  return s.size() >= at && s.size() - at >= lit.size() && std::u16string_view(s).substr(at, lit.size()) == lit;
}

// End of the line holding index i (the line feed's index, or the text's size).
size_t LineEnd(const std::u16string& s, size_t i) {
  const size_t nl = s.find(u'\n', i);
  return nl == std::u16string::npos ? s.size() : nl;
}

std::optional<Match> Literal(const std::u16string& s, size_t p, std::u16string_view lit) {
  if (!StartsWith(s, p, lit)) return std::nullopt;
  // With no capture group the tag itself becomes the parameter: "<b>" is stored as "<b>".
  return Match{lit.size(), p, p + lit.size()};
}

// "<name=(.+)>" (greedy) or, with `suffix`, "<name=(.+suffix)>": the group runs to the last
// "suffix>" of the line that leaves at least one unit before the suffix (so "<icon=>" and
// "<res=.png>" are no tags).
std::optional<Match> GreedyTag(const std::u16string& s, size_t p, std::u16string_view head, std::u16string_view suffix) {
  if (!StartsWith(s, p, head)) return std::nullopt;
  const size_t c = p + head.size();
  // Scanning back from the line end finds the last ">" first, which is what makes the match
  // greedy. In "<icon=a><b>" the group starts at 6 and the scan stops at 10, so the parameter is
  // "a><b" and the length 11.
  const size_t end = LineEnd(s, c);
  // The ">" at k closes a group c..k that holds one unit or more before the suffix.
  for (size_t k = end; k-- > c + suffix.size() + 1;) {
    if (s[k] != u'>') continue;
    // The loop bound keeps k at least one unit beyond the suffix length, so this subtraction
    // cannot wrap.
    if (!suffix.empty() && std::u16string_view(s).substr(k - suffix.size(), suffix.size()) != suffix) continue;
    return Match{k + 1 - p, c, k};
  }
  return std::nullopt;
}

std::optional<Match> MatchAt(const std::u16string& s, size_t p, P rex) {
  switch (rex) {
    case P::emoteRgx: {  // <emote=(\d{3})>
      if (!StartsWith(s, p, u"<emote=")) return std::nullopt;
      const size_t c = p + 7;
      // The length test comes first so that the four reads after it stay inside the text.
      if (c + 4 > s.size() || !IsDigit(s[c]) || !IsDigit(s[c + 1]) || !IsDigit(s[c + 2]) || s[c + 3] != u'>')
        return std::nullopt;
      return Match{11, c, c + 3};
    }
    case P::cIconRgx: return GreedyTag(s, p, u"<icon=", u"");
    case P::resPathRgx: return GreedyTag(s, p, u"<res=", u".png");
    case P::colorRgx: {  // <color=#?([0-9a-fA-F]{6,8}|[0-9a-fA-F]{12,16})>
      if (!StartsWith(s, p, u"<color=")) return std::nullopt;
      size_t c = p + 7;
      // The optional "#" is skipped before the group starts, so the stored parameter holds hex
      // digits only.
      if (c < s.size() && s[c] == u'#') ++c;
      size_t k = c;
      while (k < s.size() && IsHex(s[k]) && k - c < 17) ++k;
      // Counting stops at 17 digits, enough to reject an overlong run. "<color=#FF0000>" at index
      // 0 gives c = 8, k = 14 and d = 6, a match of length 15; 9 to 11 digits are no tag.
      const size_t d = k - c;
      if (k >= s.size() || s[k] != u'>' || !((d >= 6 && d <= 8) || (d >= 12 && d <= 16))) return std::nullopt;
      return Match{k + 1 - p, c, k};
    }
    case P::linkRgx: {  // <url=([^>]+)>
      if (!StartsWith(s, p, u"<url=")) return std::nullopt;
      const size_t c = p + 5;
      // This takes the first ">" and, unlike the greedy tags, may run across a line feed. An empty
      // address is no tag.
      const size_t close = s.find(u'>', c);
      if (close == std::u16string::npos || close == c) return std::nullopt;
      return Match{close + 1 - p, c, close};
    }
    case P::sizeRgx: {  // <size=(\d+)>
      if (!StartsWith(s, p, u"<size=")) return std::nullopt;
      const size_t c = p + 6;
      size_t k = c;
      while (k < s.size() && IsDigit(s[k])) ++k;
      if (k == c || k >= s.size() || s[k] != u'>') return std::nullopt;
      return Match{k + 1 - p, c, k};
    }
    case P::underLineRgx: return Literal(s, p, u"<u>");
    case P::linkEndRgx: return Literal(s, p, u"</url>");
    case P::colorEndRgx: return Literal(s, p, u"</color>");
    case P::underLineEndRgx: return Literal(s, p, u"</u>");
    case P::boldRgx: return Literal(s, p, u"<b>");
    case P::boldEndRgx: return Literal(s, p, u"</b>");
    case P::italicRgx: return Literal(s, p, u"<i>");
    case P::italicEndRgx: return Literal(s, p, u"</i>");
    case P::sizeEndRgx: return Literal(s, p, u"</size>");
    case P::deleteLineRgx: return Literal(s, p, u"<d>");
    case P::deleteLineEndRgx: return Literal(s, p, u"</d>");
  }
  return std::nullopt;
}

// Succeeds only if the whole string is a number that fits an int: "007" gives 7, while "12a" and
// an empty string give nothing.
std::optional<int> ParseInt(const std::string& v) {
  int n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
  return n;
}

}  // namespace

// The table order is the order of application. The text column plays no part in matching, so
// changing a pattern means changing MatchAt as well, and HeadOf if its first units change.
const std::vector<TezRichTextParser::PatternInfo>& TezRichTextParser::Patterns() {
  static const std::vector<PatternInfo> list = {
      {P::emoteRgx, "<emote=(\\d{3})>", RICHTEXT_EMOTE_BASE},
      {P::cIconRgx, "<icon=(.+)>", RICHTEXT_CICON_BASE},
      {P::resPathRgx, "<res=(.+\\.png)>", RICHTEXT_RES_PATH_BASE},
      {P::colorRgx, "<color=#?([0-9a-fA-F]{6,8}|[0-9a-fA-F]{12,16})>", RICHTEXT_COLOR_BASE},
      {P::linkRgx, "<url=([^>]+)>", RICHTEXT_LINK_BASE},
      {P::underLineRgx, "<u>", RICHTEXT_UNDER_LINE_BASE},
      {P::linkEndRgx, "</url>", RICHTEXT_LINK_END},
      {P::colorEndRgx, "</color>", RICHTEXT_COLOR_END},
      {P::underLineEndRgx, "</u>", RICHTEXT_UNDER_LINE_END},
      {P::boldRgx, "<b>", RICHTEXT_BOLD_BASE},
      {P::boldEndRgx, "</b>", RICHTEXT_BOLD_END},
      {P::italicRgx, "<i>", RICHTEXT_ITALIC_BASE},
      {P::italicEndRgx, "</i>", RICHTEXT_ITALIC_END},
      {P::sizeRgx, "<size=(\\d+)>", RICHTEXT_SIZE_BASE},
      {P::sizeEndRgx, "</size>", RICHTEXT_SIZE_END},
      {P::deleteLineRgx, "<d>", RICHTEXT_DELETE_LINE_BASE},
      {P::deleteLineEndRgx, "</d>", RICHTEXT_DELETE_LINE_END},
  };
  return list;
}

// The two units after "<" that every match of the pattern starts with.
static std::pair<char16_t, char16_t> HeadOf(TezRichTextParser::Pattern rex) {
  // These pairs must agree with MatchAt, or the pattern never gets as far as matching. Two
  // patterns may share a pair, as "</url>" and "</u>" do, because MatchAt still tells them apart.
  switch (rex) {
    case P::emoteRgx: return {u'e', u'm'};
    case P::cIconRgx: return {u'i', u'c'};
    case P::resPathRgx: return {u'r', u'e'};
    case P::colorRgx: return {u'c', u'o'};
    case P::linkRgx: return {u'u', u'r'};
    case P::underLineRgx: return {u'u', u'>'};
    case P::linkEndRgx: return {u'/', u'u'};
    case P::colorEndRgx: return {u'/', u'c'};
    case P::underLineEndRgx: return {u'/', u'u'};
    case P::boldRgx: return {u'b', u'>'};
    case P::boldEndRgx: return {u'/', u'b'};
    case P::italicRgx: return {u'i', u'>'};
    case P::italicEndRgx: return {u'/', u'i'};
    case P::sizeRgx: return {u's', u'i'};
    case P::sizeEndRgx: return {u'/', u's'};
    case P::deleteLineRgx: return {u'd', u'>'};
    case P::deleteLineEndRgx: return {u'/', u'd'};
  }
  return {0, 0};
}

std::u16string TezRichTextParser::Parse(const std::u16string& str, Mask& mask, ParamMap& param,
                                        PreloadMap& preLoadAsset, bool enableRichText) {
  std::u16string text = str + u"\n";
  if (enableRichText)
    for (size_t at = text.find(u"<r>"); at != std::u16string::npos; at = text.find(u"<r>", at)) text.replace(at, 3, u"\n");
  // Sized only after the "<r>" replacement, since mask and parameter indexes refer to the final
  // text, including the added line feed. With rich text off it stays all zero and the maps stay
  // empty.
  _mask.assign(text.size(), 0);
  _parms.clear();
  _preLoadAsset.clear();
  _longTags.clear();
  if (enableRichText) {
    // Every pattern starts at a "<": find them once for all 17 patterns.
    FindOpens(text);
    // Preload entries follow the pattern order, not the text: an emote is listed before an icon
    // that precedes it in the markup.
    for (const PatternInfo& p : Patterns()) ParseOpens(text, p.pattern, p.code);
  }
  mask = _mask;
  // The maps are handed over; the parser's next Parse starts them afresh.
  param.swap(_parms);
  preLoadAsset.swap(_preLoadAsset);
  return text;
}

void TezRichTextParser::FindOpens(const std::u16string& str) {
  _opens.clear();
  const char16_t* d = str.data();
  for (size_t i = 0, n = str.size(); i < n; ++i)
    if (d[i] == u'<') _opens.push_back(i);
}

// Clears nothing, so its results add to those already held by the parser.
void TezRichTextParser::ParseSingle(const std::u16string& str, Pattern rex, int ibase) {
  FindOpens(str);
  ParseOpens(str, rex, ibase);
}

void TezRichTextParser::ParseOpens(const std::u16string& str, Pattern rex, int ibase) {
  if (_mask.size() < str.size()) _mask.resize(str.size(), 0);
  const auto [h1, h2] = HeadOf(rex);
  const size_t n = str.size();
  size_t next = 0;  // matches of one pattern do not overlap
  for (const size_t p : _opens) {
    // Positions come in ascending order, so comparing with the end of the last match is enough to
    // skip a "<" inside it. The bounds test must precede the two reads.
    if (p < next || p + 2 >= n || str[p + 1] != h1 || str[p + 2] != h2) continue;
    const std::optional<Match> m = MatchAt(str, p, rex);
    if (!m) continue;
    const int at = static_cast<int>(p);
    // "<b>" is stored as 20700 + 3 = 20703. A link tag of 100 units would add up to 20200, the
    // underline code, so from that length on only the bare code is stored.
    if (m->length < static_cast<size_t>(RICHTEXT_MULL_BASE)) {
      _mask[p] = ibase + static_cast<int>(m->length);
      if (!_longTags.empty()) _longTags.erase(at);
    } else {
      _mask[p] = ibase;
      _longTags[at] = static_cast<int>(m->length);
    }
    std::u16string value = str.substr(m->groupBegin, m->groupEnd - m->groupBegin);
    if (ibase == RICHTEXT_EMOTE_BASE || ibase == RICHTEXT_RES_PATH_BASE || ibase == RICHTEXT_CICON_BASE)
      AddPreload(ibase, value);
    _parms.insert_or_assign(at, std::move(value));
    next = p + m->length;
  }
}

// Builds the asset path for an emote, icon or resource tag and lists it once; a repeated path
// keeps its first entry and kind. A kind of 0 means there is nothing to load.
void TezRichTextParser::AddPreload(int ibase, const std::u16string& value) {
  std::string key;
  int kind = 0;
  const std::string utf8 = engine::ui::Utf16ToUtf8(value);
  if (ibase == RICHTEXT_EMOTE_BASE) {
    if (const auto n = ParseInt(utf8)) {
      // The number only selects the format; the path is filled with the text as written, so "012"
      // keeps its zero. "512" takes the animated format and kind 10100.
      const bool anim = *n >= ANIM_EMOTE_IDX_BEGIN && *n <= ANIM_EMOTE_IDX_END;
      key = FormatOrText(anim ? animEmotePrefabPathFormat : emotePngPathFormat, {utf8});
      kind = anim ? RICHTEXT_ANIM_EMOTE_BASE : RICHTEXT_EMOTE_BASE;
    }
  } else if (ibase == RICHTEXT_RES_PATH_BASE) {
    key = utf8;
    kind = RICHTEXT_RES_PATH_BASE;
  } else if (ibase == RICHTEXT_CICON_BASE) {
    key = FormatOrText(cIconPngPathFormat, {utf8});
    kind = RICHTEXT_CICON_BASE;
  }
  if (kind == 0) return;
  for (const auto& [k, v] : _preLoadAsset)
    if (k == key) return;
  _preLoadAsset.emplace_back(std::move(key), kind);
}

int TezRichTextParser::GetEmoteType(int idx) {
  if (idx >= ANIM_EMOTE_IDX_BEGIN && idx <= ANIM_EMOTE_IDX_END) return RICHTEXT_ANIM_EMOTE_BASE;
  if (idx >= EMOTE_IDX_BEGIN && idx <= EMOTE_IDX_END) return RICHTEXT_EMOTE_BASE;
  return RICHTEXT_UNKNOWN;
}

bool TezRichTextParser::IsPunctuation(char16_t ch) {
  // Each listed character is a single UTF-16 unit, so comparing one unit is enough.
  static const std::u16string set = u"[\u3010\u3011]~!\uFF01@#,\uFF0C.\u3002";
  return set.find(ch) != std::u16string::npos;
}

// Both maps must come from the same parse, because a bare code means nothing without the length
// kept for that index.
TezRichTextParser::Tag TezRichTextParser::TagAt(const Mask& mask, const LongTagMap& longTags, int i) {
  if (i < 0 || static_cast<size_t>(i) >= mask.size() || mask[static_cast<size_t>(i)] == 0) return {};
  const int v = mask[static_cast<size_t>(i)];
  // Integer division drops the length: 20703 / 100 * 100 = 20700, leaving 3.
  const int kind = (v / RICHTEXT_MULL_BASE) * RICHTEXT_MULL_BASE;
  if (v == kind) {
    auto it = longTags.find(i);
    return it == longTags.end() ? Tag{} : Tag{kind, it->second};
  }
  return Tag{kind, v - kind};
}

}  // namespace Vorkelgame
