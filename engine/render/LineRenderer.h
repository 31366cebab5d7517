#pragma once
// A polyline drawn as a strip facing the camera: widths and colours run from the first point to the
// last. Points are in world space, or in the object's space without `useWorldSpace`.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_TYPE("engine.LineRenderer")
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, shrinks from the end; negative counts read as 0.
  void set_positionCount(int n);
  Vector3 GetPosition(int index) const;
  // Ignored outside 0..positionCount-1.
  void SetPosition(int index, const Vector3& p);
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;

  // The points in world space.
  std::vector<Vector3> WorldPositions() const;
  // The strip as seen from `viewer` (world space), into `out`; empty with fewer than 2 points.
  void BuildStrip(const Vector3& viewer, Mesh* out) const;
  // The strip for `viewer`, kept in this renderer's own mesh (what the render pass draws).
  Mesh* StripFor(const Vector3& viewer) const;
  Bounds bounds() const override;
  void Fields(FieldArchive& a) override;

 private:
  std::vector<Vector3> positions_;
  mutable std::unique_ptr<Mesh> strip_;
};

}  // namespace engine
