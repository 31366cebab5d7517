#pragma once
// Debug lines as recorded state: each drawn line is kept for its duration in game time (a duration
// of 0 keeps it for the frame it was drawn in), so tests and tools can read what was drawn.
// Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  float duration = 0.0f;
  bool depthTest = true;
  int frame = 0;      // frame drawn in
  double until = 0;   // game time it lasts to
};

class DebugDraw {
 public:
  static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.0f,
                       bool depthTest = true);
  static void DrawRay(Vector3 start, Vector3 dir, Color color = Color::white(), float duration = 0.0f,
                      bool depthTest = true);
  // The lines still shown now, oldest first.
  static std::vector<DebugLine> Lines();
  static void Clear();
};

}  // namespace engine
