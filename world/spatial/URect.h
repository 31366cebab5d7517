#pragma once
// Rectangle value on the map plane. Its corners, centre and size are independent fields: the
// constructor keeps them consistent, each setter writes its own field only. Contains reads the
// bottom-left and top-right corners, Cross the centre and size.
#include <string>

#include "engine/math/Vector2.h"

namespace Vorkelgame {

struct URect {
  engine::Vector2 topLeft, topRight, bottomRight, bottomLeft, center;
  float width = 0, height = 0;

  URect() = default;
  // s: bottom-left corner, e: top-right corner.
  URect(engine::Vector2 s, engine::Vector2 e);

  engine::Vector2 TopLeft() const { return topLeft; }
  void set_TopLeft(engine::Vector2 v) { topLeft = v; }
  engine::Vector2 TopRight() const { return topRight; }
  void set_TopRight(engine::Vector2 v) { topRight = v; }
  engine::Vector2 BottomRight() const { return bottomRight; }
  void set_BottomRight(engine::Vector2 v) { bottomRight = v; }
  engine::Vector2 BottomLeft() const { return bottomLeft; }
  void set_BottomLeft(engine::Vector2 v) { bottomLeft = v; }
  engine::Vector2 Center() const { return center; }
  void set_Center(engine::Vector2 v) { center = v; }
  float Width() const { return width; }
  void set_Width(float v) { width = v; }
  float Height() const { return height; }
  void set_Height(float v) { height = v; }

  // Strict: a point on an edge is outside.
  bool Contains(engine::Vector2 p) const;
  // Inclusive: touching rectangles cross.
  bool Cross(const URect& rect) const;
  std::string ToString() const;
  // The four edges as debug lines on the plane z = 0, in the editor only.
  void Draw() const;
};

// The text form, for the log front end's lists.
inline std::string ToText(const URect& r) { return r.ToString(); }

}  // namespace Vorkelgame
