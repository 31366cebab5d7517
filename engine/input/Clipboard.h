#pragma once
// The system clipboard as an in-memory text (UTF-16, as the UI copies and pastes it).
#include <string>

namespace engine {

class Clipboard {
 public:
  static std::u16string text();
  static void set_text(std::u16string t);
};

}  // namespace engine
