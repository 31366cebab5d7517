/*
 * Keeps one process-wide table of 32 layer names and looks up names and numbers in it under a
 * mutex. An empty string marks an unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

struct Names {
  std::array<std::string, LayerMask::kLayerCount> byLayer;
  Names() { Reset(); }
  void Reset() {
    byLayer.fill({});
    byLayer[0] = "Default";
    byLayer[1] = "TransparentFX";
    byLayer[2] = "Ignore Raycast";
    byLayer[4] = "Water";
    byLayer[5] = "UI";
    byLayer[8] = "UIHide";
  }
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

Names& N() {
  static Names n;
  return n;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  std::lock_guard lock(Mutex());
  // Unnamed slots hold empty strings, so without this test an empty name would match one of them.
  if (name.empty()) return -1;
  // Names may repeat; the lowest layer wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (N().byLayer[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  std::lock_guard lock(Mutex());
  if (layer < 0 || layer >= kLayerCount) return {};
  return N().byLayer[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  return GetMask(std::vector<std::string>(names));
}

// "Water" and "UI" give 16 | 32 = 48. NameToLayer locks for each name, so holding the
// non-recursive mutex here would deadlock.
int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& n : names) {
    int layer = NameToLayer(n);
    // The unsigned 1 lets layer 31 reach the top bit without signed overflow.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 8 || layer >= kLayerCount) return false;
  std::lock_guard lock(Mutex());
  N().byLayer[static_cast<size_t>(layer)] = name;
  return true;
}

void LayerMask::ResetLayerNames() {
  std::lock_guard lock(Mutex());
  N().Reset();
}

}  // namespace engine
