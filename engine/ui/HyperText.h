#pragma once
// A label whose text may hold links: <a href=target>shown text</a> (the target may be quoted with
// " or '). The link tags are taken out of the shown text; a click that lands on a glyph of a link
// calls onLinkClick with its target. Links do not nest; a link without </a> runs to the end.
// An icon tag <quad class="name"> stands in the shown text as one space (the icon's place).
// A label has no font of its own unless one is set; it then draws with its style's font.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class HyperText : public Text, public IPointerClickHandler {
  ENGINE_TYPE("engine.UI.HyperText")
 public:
  struct Link {
    std::string href;
    int start = 0;  // first 16-bit unit of the shown text
    int end = 0;    // one past the last
  };
  struct Quad {
    std::string cls;
    int index = 0;  // the placeholder's unit in the shown text
  };
  using LinkEvent = Event<std::string>;

  HyperText();

  // The text with its link tags; the label shows it without them.
  const std::string& hyperText() const { return source_; }
  void set_hyperText(std::string_view utf8);
  const std::vector<Link>& links() const { return links_; }
  const std::vector<Quad>& quads() const { return quads_; }

  // The font of the label's style (the built-in font unless set), used while it has no own font.
  Font* styleFont() const { return styleFont_.get(); }
  void set_styleFont(Font* f);
  bool hasOwnFont() const { return font() != nullptr; }
  Font* renderFont() const override;
  LinkEvent& onLinkClick() { return onLinkClick_; }

  // The link under a point of the label's rectangle (local coordinates), or null.
  const Link* LinkAt(Vector2 local);

  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldArchive& a) override;

 private:
  std::string source_;
  std::vector<Link> links_;
  std::vector<Quad> quads_;
  Ref<Font> styleFont_;
  LinkEvent onLinkClick_;
};

}  // namespace engine::ui
