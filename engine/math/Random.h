#pragma once
// The engine's seeded generator (xorshift128). Global state; use from the main thread only.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(int seed);
  // In [minInclusive, maxExclusive); min when both are equal; with min > max in (max, min].
  static int Range(int minInclusive, int maxExclusive);
  // In [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // In [0, 1], both ends included.
  static float value();

 private:
  static std::uint32_t Next();
};

}  // namespace engine
