#pragma once
// A rich text on a UI object with fixed glyph metrics: every character advances 20 with the box
// (0, -5)..(20, 20), "W" advances 150, a line feed has no box, "_" is 2 high and the block glyph
// spans the whole texture. Records the style each character was asked for.
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"
#include "ui/richtext/TezRichText.h"

namespace richtexttest {

class FixedGlyphs : public Vorkelgame::IRichTextGlyphs {
 public:
  void Request(std::u16string_view, int, engine::ui::FontStyle) override { ++requests; }
  engine::ui::GlyphInfo Glyph(char32_t c, int size, engine::ui::FontStyle style) override {
    lastStyle[c] = static_cast<int>(style);
    lastSize = size;
    engine::ui::GlyphInfo g;
    g.valid = true;
    if (c == U'\n') return g;
    if (c == U'_') {
      g.advance = 20;
      g.minY = -2;
      g.maxY = 0;
      g.maxX = 20;
      return g;
    }
    g.advance = c == U'W' ? 150.0f : 20.0f;
    g.minX = 0;
    g.maxX = static_cast<int>(g.advance);
    g.minY = -5;
    g.maxY = 20;
    if (c == 0x2587) {
      g.uvTopLeft = {0, 1};
      g.uvTopRight = {1, 1};
      g.uvBottomRight = {1, 0};
      g.uvBottomLeft = {0, 0};
    } else {
      g.uvTopLeft = {0.1f, 0.2f};
      g.uvTopRight = {0.3f, 0.2f};
      g.uvBottomRight = {0.3f, 0.1f};
      g.uvBottomLeft = {0.1f, 0.1f};
    }
    return g;
  }
  std::map<char32_t, int> lastStyle;
  int lastSize = 0;
  int requests = 0;
};

class RichTextTest : public testsupport::EngineTest {
 protected:
  // A rich text of w x h with its pivot at the top left (local x grows right, y up from the top).
  Vorkelgame::TezRichText* Make(float w = 400, float h = 200, engine::Vector2 pivot = {0, 1}) {
    engine::GameObject* go = engine::ui::CreateUIObject("Rich");
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->set_sizeDelta({w, h});
    rt->set_pivot(pivot);
    auto* t = go->AddComponent<Vorkelgame::TezRichText>();
    t->set_glyphSource(&glyphs_);
    return t;
  }
  static std::vector<const Vorkelgame::TezRichText::CharData*> Quads(const Vorkelgame::TezRichText* t,
                                                                     Vorkelgame::TezRichText::CharType type) {
    std::vector<const Vorkelgame::TezRichText::CharData*> out;
    for (const auto& l : t->lines())
      for (const auto& c : l->charDatas)
        if (c.cType == type) out.push_back(&c);
    return out;
  }
  FixedGlyphs glyphs_;
};

}  // namespace richtexttest
