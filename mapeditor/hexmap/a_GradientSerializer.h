#pragma once
// A colour gradient as a two-line text and back: colour keys "RGBA(r, g, b, a)&t|" on the first
// line, alpha keys "a&t|" on the second, joined by one line feed.
#include <memory>
#include <string>

#include "engine/math/Gradient.h"

class a_GradientSerializer {
 public:
  static std::string Serialize(const engine::Gradient& gradient);
  // True and a new gradient, or false and none when a line or a list is missing. Entries that do
  // not read are skipped.
  static bool Deserialize(const std::string& str, std::unique_ptr<engine::Gradient>& gradient);
  // One colour: r, g, b as they stand; an alpha above 1 is taken on the 0..255 scale.
  static bool TryParseColor(const std::string& str, engine::Color& value);
};
