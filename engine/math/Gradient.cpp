/*
 * Evaluates a gradient by sampling colour keys and alpha keys separately with one shared template,
 * then joining the two results. The two lists may differ in length and times, but share the mode.
 * Sampling sorts a copy on each call, so the public key lists can be edited freely between calls.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <class K, class V, class Get>
V Sample(std::vector<K> keys, float t, GradientMode mode, V none, Get get) {
  if (keys.empty()) return none;
  // The sort is stable, so keys with equal times keep the order in which they were given.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      if (mode == GradientMode::Fixed) return get(keys[i]);
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way.
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Gradient::Gradient()
    : colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
  Color c = Sample(colorKeys, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
  // This overwrites the blended alpha of the colour keys, which therefore has no effect.
  c.a = Sample(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
