#pragma once
// 2D colliders in the object's x-y plane: box, circle and polygon shapes with a point test. A point is
// taken into the collider's local space (z ignored) and tested against the shape there.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Behaviour {
  ENGINE_ABSTRACT_TYPE("engine.Collider2D")
 public:
  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 o) { offset_ = o; }
  // True when the world point lies inside (or on the edge of) the shape; false while disabled.
  bool OverlapPoint(Vector2 worldPoint) const;
  void Fields(FieldArchive& a) override;

 protected:
  // Local point relative to the offset.
  virtual bool ContainsLocal(Vector2 p) const = 0;

 private:
  Vector2 offset_;
};

class BoxCollider2D : public Collider2D {
  ENGINE_TYPE("engine.BoxCollider2D")
 public:
  Vector2 size() const { return size_; }
  void set_size(Vector2 s) { size_ = s; }
  void Fields(FieldArchive& a) override;

 protected:
  bool ContainsLocal(Vector2 p) const override;

 private:
  Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
  ENGINE_TYPE("engine.CircleCollider2D")
 public:
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; }
  void Fields(FieldArchive& a) override;

 protected:
  bool ContainsLocal(Vector2 p) const override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D : public Collider2D {
  ENGINE_TYPE("engine.PolygonCollider2D")
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> p) { points_ = std::move(p); }

 protected:
  // Even-odd rule over the closed outline.
  bool ContainsLocal(Vector2 p) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
