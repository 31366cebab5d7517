#pragma once
// Set-if-changed helpers of the UI components: assign and report whether anything changed.
#include "engine/math/Color.h"

namespace Vorkelgame {

class SetPropertyUtility {
 public:
  static bool SetColor(engine::Color& current, const engine::Color& value) {
    if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a) return false;
    current = value;
    return true;
  }
  template <class T>
  static bool SetStruct(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    return true;
  }
  template <class T>
  static bool SetEquatableStruct(T& current, const T& value) {
    return SetStruct(current, value);
  }
  // For references: false when both are none or equal.
  template <class T>
  static bool SetClass(T& current, const T& value) {
    if ((!current && !value) || current == value) return false;
    current = value;
    return true;
  }
};

// The same helpers under the name other UI components use.
using SetPropertyUtility2 = SetPropertyUtility;

}  // namespace Vorkelgame
