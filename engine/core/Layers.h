#pragma once
// Render layers by name: the engine's built-in layers and the project's user layers.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  static constexpr int kLayerCount = 32;

  // The layer number of a name, -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // The name of a layer, "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Bit mask of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::vector<std::string>& names);

  // Names a user layer (8..31); built-in layers (0..7) keep their names. An empty name clears it.
  static bool SetLayerName(int layer, const std::string& name);
  // Back to the built-in layers and the default user layers ("UIHide" at 8).
  static void ResetLayerNames();
};

}  // namespace engine
