// libFuzzer target for the rich-text markup (chat text is outside input): any text parses, lays
// out and builds a mesh without a crash, every tag decodes within the text, and every vertex of
// the mesh is finite. The first byte picks layout settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "ui/richtext/TezRichText.h"

namespace {

// Fixed metrics: no font file needed.
class Glyphs : public Vorkelgame::IRichTextGlyphs {
 public:
  void Request(std::u16string_view, int, engine::ui::FontStyle) override {}
  engine::ui::GlyphInfo Glyph(char32_t c, int, engine::ui::FontStyle) override {
    engine::ui::GlyphInfo g;
    g.advance = static_cast<float>(c % 37);
    g.maxX = static_cast<int>(g.advance);
    g.minY = -static_cast<int>(c % 7);
    g.maxY = static_cast<int>(c % 41);
    g.uvTopRight = {1, 1};
    g.uvTopLeft = {0, 1};
    g.uvBottomRight = {1, 0};
    return g;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleEcho(false);
    return true;
  }();
  (void)quiet;
  static Glyphs glyphs;
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  engine::GameObject* go = engine::ui::CreateUIObject("Fuzz");
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  rt->set_sizeDelta({static_cast<float>(40 + (mode & 0x0F) * 30), static_cast<float>(40 + (mode >> 4) * 20)});
  auto* t = go->AddComponent<Vorkelgame::TezRichText>();
  t->set_glyphSource(&glyphs);
  t->set_horizontalOverflow(mode & 1);
  t->set_verticalOverflow((mode >> 1) & 1);
  t->set_alignment(mode % 9);
  t->set_isNeedOutLine(mode & 4);
  t->set_maxChars(mode & 8 ? 1000 : 37);
  t->set_text(text);

  const auto& mask = t->strMask();  // an empty text keeps the previous products
  for (size_t i = 0; i < mask.size() && !t->parsedText().empty(); ++i) {
    const auto tag = Vorkelgame::TezRichTextParser::TagAt(mask, t->txtParser().longTags(), static_cast<int>(i));
    if (tag.length < 0 || i + static_cast<size_t>(tag.length) > t->parsedText().size()) __builtin_trap();
  }
  for (const auto& v : t->meshVertices())
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv0.x)) __builtin_trap();
  engine::Object::DestroyImmediate(go);
  return 0;
}
