#pragma once
// The UI library's per-font refresh: after a font's atlas was rebuilt, every active text drawn with
// that font builds its mesh again. Its routine is internal; callers find it by name, as the UI
// library's non-public members are reached.
#include <functional>
#include <string>

namespace engine::ui {

class Font;

class FontUpdateTracker {
 public:
  using Method = std::function<void(Font*)>;
  // The class-wide routine of that name ("RebuildForFont"), or an empty function.
  static Method FindMethod(const std::string& name);
  // The text form of a method found by FindMethod ("Void RebuildForFont(Font)"); empty when none.
  static std::string MethodText(const std::string& name);

 private:
  // Tells every active text whose own font is `font` that the font's texture changed.
  static void RebuildForFont(Font* font);
};

}  // namespace engine::ui
