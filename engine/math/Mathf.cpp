/*
 * Implements the scalar helpers that need the C maths library or a loop. The angle functions build
 * on each other: LerpAngle uses DeltaAngle, which uses Repeat to wrap the difference into one
 * turn.
 */
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v < m ? v : m;
  return m;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v > m ? v : m;
  return m;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude: near 100 it is about 0.0001. Against 0 the
  // relative part is too small to matter, so just the tiny fixed floor counts.
  return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
  // Using floor rather than truncation wraps negatives upwards: Repeat(-30, 360) is -30 + 360 =
  // 330. The clamp catches rounding that lands just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For t = 5 and length = 3 the wrapped value is 5, and 3 - |5 - 3| gives 1, on the way back
  // down.
  return length - std::fabs(t - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  // A negative maxDelta never passes the test above, so the value moves away from the target.
  return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::Round(float f) { return std::nearbyint(f); }
float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
int Mathf::RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
int Mathf::FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
int Mathf::CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value < 1) return 0;
  // Subtracting 1 first keeps exact powers in place. The shifts then fill the bits below the top
  // one: 5 gives 4, then 7, so next is 8 and prev is 4, and 4 is nearer.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  long long next = static_cast<long long>(v) + 1;
  long long prev = next >> 1;
  long long result = (value - prev < next - value) ? prev : next;
  // 2^31 does not fit an int, so large inputs are held at 2^30.
  return result > (1ll << 30) ? (1 << 30) : static_cast<int>(result);
}

}  // namespace engine
