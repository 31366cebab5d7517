#pragma once
// Colour gradient: colour keys (colour and time) and alpha keys (alpha and time), kept in the order
// given. Evaluation blends between the neighbouring keys of the time (keys taken by time).
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
  GradientColorKey() = default;
  GradientColorKey(Color c, float t) : color(c), time(t) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  GradientAlphaKey() = default;
  GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  // A new gradient: white and opaque, from one colour key and one alpha key at 0 and 1.
  Gradient();

  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // Colour at time t: before the first key its value, after the last key its value; with no
  // colour keys white, with no alpha keys opaque. Fixed mode takes the next key at or after t.
  Color Evaluate(float time) const;
};

}  // namespace engine
