/*
 * Produces pseudo-random numbers from one file-wide xorshift state of four 32-bit words. Seeding
 * fills the words, each draw advances them, and the int and float ranges are scaled from a single
 * draw. Since all callers share the state, an extra draw anywhere shifts every later result.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {

struct State {
  std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
  State s;
  s.x = seed;
  // The added 1 keeps seed 0 from giving an all-zero state, in which xorshift would return 0
  // forever.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

// A fixed start keeps runs reproducible until a seed is given.
State g_state = Seeded(0);

}  // namespace

void Random::InitState(int seed) { g_state = Seeded(static_cast<std::uint32_t>(seed)); }

std::uint32_t Random::Next() {
  State& s = g_state;
  std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = (s.w ^ (s.w >> 19)) ^ (t ^ (t >> 8));
  return s.w;
}

float Random::value() { return static_cast<float>(Next() & 0x007FFFFFu) * (1.0f / 8388607.0f); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive < maxExclusive) {
    // Subtracting in 64 bits avoids int overflow when the bounds lie more than INT_MAX apart.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Next() % span);
  }
  // Reversed bounds count down from the first one: Range(5, 2) has span 3 and gives 5, 4 or 3.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) - Next() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // The weight falls on the minimum, so t = 1 gives minInclusive and t = 0 gives maxInclusive.
  float t = value();
  return t * minInclusive + (1.0f - t) * maxInclusive;
}

}  // namespace engine
