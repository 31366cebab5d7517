/*
 * Parses tagged text into a plain shown string plus records of links and icon places, held as
 * UTF-16 offsets into that string. A click becomes a local point, which LinkAt tests against the
 * laid-out character boxes before the target is raised to listeners. Each set_hyperText replaces
 * the records, so a Link pointer must not be kept across it.
 */
#include "engine/ui/HyperText.h"

#include "engine/scene/FieldArchive.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Utf16.h"

namespace engine::ui {
namespace {

// The target of an opening tag's body (after "a href="), without its quotes.
std::u16string HrefOf(std::u16string_view v) {
  // The length test keeps a lone quote from counting as both ends; mismatched quotes stay in the
  // target.
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::u16string(v);
}

// The class of an icon tag's body (after "quad "): class="name" or class=name.
bool QuadClassOf(std::u16string_view tag, std::u16string& cls) {
  if (tag.rfind(u"quad class=", 0) != 0) return false;
  cls = HrefOf(tag.substr(11));
  return true;
}

}  // namespace

// Clearing the label's own font makes renderFont fall back to styleFont_.
HyperText::HyperText() : styleFont_(Font::GetDefault()) { set_font(nullptr); }

void HyperText::set_styleFont(Font* f) {
  styleFont_ = Ref<Font>(f);
  SetAllDirty();
}

Font* HyperText::renderFont() const {
  if (Font* own = font()) return own;
  return styleFont_.get();
}

void HyperText::set_hyperText(std::string_view utf8) {
  source_ = std::string(utf8);
  links_.clear();
  quads_.clear();
  const std::u16string s = Utf8ToUtf16(utf8);
  std::u16string shown;
  // Points into links_. No link is added while one is open, so growth of the vector cannot
  // invalidate it.
  Link* open = nullptr;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == u'<') {
      const size_t close = s.find(u'>', i + 1);
      if (close != std::u16string::npos) {
        const std::u16string_view tag(s.data() + i + 1, close - i - 1);
        if (!open && tag.rfind(u"a href=", 0) == 0) {
          // With "Go " before the tag and "now" inside it, start is 3 and end becomes 6.
          links_.push_back(Link{Utf16ToUtf8(HrefOf(tag.substr(7))), static_cast<int>(shown.size()), 0});
          open = &links_.back();
          i = close + 1;
          continue;
        }
        if (std::u16string cls; QuadClassOf(tag, cls)) {
          quads_.push_back(Quad{Utf16ToUtf8(cls), static_cast<int>(shown.size())});
          shown.push_back(u' ');
          i = close + 1;
          continue;
        }
        if (open && tag == u"/a") {
          open->end = static_cast<int>(shown.size());
          open = nullptr;
          i = close + 1;
          continue;
        }
      }
    }
    // Unrecognised tags, and a < with no > after it, are shown as ordinary text.
    shown.push_back(s[i++]);
  }
  if (open) open->end = static_cast<int>(shown.size());
  set_text(std::move(shown));
}

const HyperText::Link* HyperText::LinkAt(Vector2 local) {
  if (links_.empty()) return nullptr;
  TextGenerator& gen = cachedTextGenerator();
  const auto& chars = gen.characters();
  const auto& lines = gen.lines();
  if (lines.empty()) return nullptr;
  for (const Link& link : links_) {
    for (int k = link.start; k < link.end && k < static_cast<int>(chars.size()); ++k) {
      size_t l = 0;
      while (l + 1 < lines.size() && lines[l + 1].startCharIdx <= k) ++l;
      const UICharInfo& c = chars[static_cast<size_t>(k)];
      const float top = c.cursorPos.y, bottom = top - static_cast<float>(lines[l].height);
      if (local.x >= c.cursorPos.x && local.x <= c.cursorPos.x + c.charWidth && local.y <= top && local.y >= bottom)
        return &link;
    }
  }
  return nullptr;
}

void HyperText::OnPointerClick(PointerEventData& e) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  Vector2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera(), local))
    return;
  if (const Link* link = LinkAt(local)) {
    const std::string href = link->href;  // a listener may change the text
    onLinkClick_.Invoke(href);
  }
}

void HyperText::Fields(FieldArchive& a) {
  Text::Fields(a);
  a("hyperText", source_);
  // Parsing follows the base fields, so the text made from the source replaces the one they read.
  if (a.reading() && a.json().contains("hyperText")) set_hyperText(source_);
}

}  // namespace engine::ui
