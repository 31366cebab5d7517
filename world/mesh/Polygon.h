#pragma once
// Outline bands around the union of map-plane rectangles: one ring of vertices on the outline
// (texture v 1), a second ring offset away from the covered area (v 0), joined by a triangle
// strip. The union comes from Clipper (non-zero fills), corners truncated toward zero to
// integers. Points (X, Y) of the outline lie on the ground at (X, 0, Y).
//
// Input checks: a NaN or infinite coordinate, or one beyond Clipper's integer range, throws
// std::invalid_argument, as do fewer than 2 points per corner, a zero or non-finite cut-back or
// border, and a band whose index count would not fit 32 bits. An empty list gives an empty mesh
// (and for CurveMeshCreate a zero centre and bounds).
#include <tuple>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "world/spatial/URect.h"

namespace engine {
class Mesh;
}

namespace Vorkelgame {

class Polygon {
 public:
  using IntPath = std::vector<std::pair<long long, long long>>;

  // Sharp corners, offset ring 10 units outside along each corner's bisector.
  static engine::Mesh* MechCreate(const std::vector<URect>& rects);
  // Corners rounded by quadratic curves of numberOfPoints points, cut back by offsetLength along
  // each edge; offset ring `border` outside. Sets the centre and bounds of the outline points.
  static engine::Mesh* CurveMeshCreate(const std::vector<URect>& rects, int numberOfPoints, float offsetLength,
                                       float border);
  // numberOfPoints points of the quadratic curve start-mid-end (t = i / (numberOfPoints - 1)).
  static std::vector<engine::Vector3> CreateCurve(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end,
                                                  int numberOfPoints);
  static std::tuple<float, float, float> GetCenterPos();
  static std::tuple<float, float> GetMinPosition();
  static std::tuple<float, float> GetMaxPosition();
  // Moves x and z each 0.2 toward zero (0 moves to 0.2); y unchanged.
  static void Normalized(engine::Vector3& v);

  // The Clipper solution of the rectangle corners: union (MechCreate's corner order) or
  // exclusive-or (CurveMeshCreate's).
  static std::vector<IntPath> Outline(const std::vector<URect>& rects, bool exclusiveOr);

  static engine::Vector3 centerPos;
  static engine::Vector2 minPos, maxPos;
};

// A debugging triangle drawn as three blue editor lines on the plane z = 0.
class UPolygon {
 public:
  engine::Vector2 a, b, c;
  void Add(engine::Vector2 a_, engine::Vector2 b_, engine::Vector2 c_) {
    a = a_;
    b = b_;
    c = c_;
  }
  void Draw() const;
};

}  // namespace Vorkelgame
