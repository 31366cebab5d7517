/*
 * Builds a rectangle from two opposite corners, tests it against points and other rectangles, and
 * prints or draws its corners.
 */
#include "world/spatial/URect.h"

#include <cmath>

#include "engine/core/DebugDraw.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

using engine::Vector2;

// The corners are not sorted, so e must not lie below or left of s, or the sizes turn negative. s
// = (0, 0) and e = (4, 2) give topLeft (0, 2) and center (2, 1).
URect::URect(Vector2 s, Vector2 e)
    : topLeft(s.x, e.y), topRight(e), bottomRight(e.x, s.y), bottomLeft(s), width(e.x - s.x), height(e.y - s.y) {
  center = Vector2(s.x + width * 0.5f, s.y + height * 0.5f);
}

bool URect::Contains(Vector2 p) const {
  return bottomLeft.x < p.x && p.x < topRight.x && bottomLeft.y < p.y && p.y < topRight.y;
}

bool URect::Cross(const URect& r) const {
  // Overlap by centre distance: widths 4 and 2 with centres 3 apart just touch, as 3 <= 2 + 1.
  return std::fabs(center.x - r.center.x) <= width * 0.5f + r.width * 0.5f &&
         std::fabs(center.y - r.center.y) <= height * 0.5f + r.height * 0.5f;
}

std::string URect::ToString() const {
  return FormatOrText("TopLeft:{0}, TopRight:{1}, BottomLeft:{2}, BottomRight:{3}",
                      MakeLogArgs(topLeft, topRight, bottomLeft, bottomRight));
}

void URect::Draw() const {
  if (!engine::Application::isEditor()) return;
  auto p = [](Vector2 v) { return engine::Vector3(v.x, v.y, 0); };
  engine::DebugDraw::DrawLine(p(bottomLeft), p(bottomRight));
  engine::DebugDraw::DrawLine(p(bottomLeft), p(topLeft));
  engine::DebugDraw::DrawLine(p(bottomRight), p(topRight));
  engine::DebugDraw::DrawLine(p(topLeft), p(topRight));
}

}  // namespace Vorkelgame
