#pragma once
// Editor gizmo spheres as recorded state, beside the recorded debug lines: a sphere drawn during a
// frame is kept until the next frame begins, so tests and tools can read what the scene view
// would show. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct GizmoSphere {
  Vector3 center;
  float radius = 0.0f;
  Color color;
  bool wire = false;
  int frame = 0;  // frame drawn in
};

class Gizmos {
 public:
  // Colour of the spheres drawn from now on (white at start and after an engine reset).
  static Color color();
  static void set_color(Color c);
  static void DrawSphere(Vector3 center, float radius);
  static void DrawWireSphere(Vector3 center, float radius);
  // The spheres drawn in the current frame, in drawing order.
  static std::vector<GizmoSphere> Spheres();
  static void Clear();
};

}  // namespace engine
