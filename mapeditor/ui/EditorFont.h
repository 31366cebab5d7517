#pragma once
// The editor's font: WenQuanYi Micro Hei (Debian's fonts-wqy-microhei), which holds the CJK
// glyphs of the editor's labels. Template labels refer to it by name, so a template written by one
// run reads back with the font in another.
namespace engine::ui {
class Font;
}

namespace com::vorkelgame::tools {

class EditorFont {
 public:
  static constexpr const char* kPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kName = "WenQuanYi Micro Hei";
  // The font, read once; the engine's default font (logged once) when the file cannot be read.
  static engine::ui::Font* Get();
  // Resolves font references named kName to the font (object references written by another run)
  // and references to project assets through the editor's asset loader.
  static void Install();
};

}  // namespace com::vorkelgame::tools
