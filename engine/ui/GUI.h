#pragma once
// Immediate-mode GUI stand-in: buttons are recorded per frame as they are drawn; presses come from
// injected clicks (GUI coordinates: origin at the screen's top left, y down). Main thread only.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GUI {
 public:
  struct ButtonRecord {
    Rect position;
    std::string text;
  };
  // Draws a button for this frame; true when an injected click lies inside it (the click is used up).
  static bool Button(const Rect& position, const std::string& text);
  // Buttons drawn during the current frame, in order.
  static std::vector<ButtonRecord> buttons();
  // A click the next button drawn under it reports as a press.
  static void InjectClick(Vector2 guiPoint);
  // Forgets recorded buttons and pending clicks.
  static void Reset();
};

}  // namespace engine
