#pragma once
// Hex-grid library of the map toolkit: cube cells, fractional cube positions, offset and doubled
// coordinates, and a layout mapping cells to a plane and back. Every fractional value is a 32-bit
// float so positions match the editor's figures exactly.
#include <array>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"

namespace HexMapEditor::Hexlib {

struct Point {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Point() = default;
  constexpr Point(float x_, float y_) : x(x_), y(y_) {}
  constexpr Point(engine::Vector2 v) : x(v.x), y(v.y) {}
  constexpr operator engine::Vector2() const { return {x, y}; }
};

struct Hex {
  int q = 0;
  int r = 0;
  int s = 0;

  constexpr Hex() = default;
  // Throws std::invalid_argument("q + r + s must be 0") for a non-cube triple.
  Hex(int q, int r, int s);
  Hex(engine::Vector3Int v) : Hex(v.x, v.y, v.z) {}
  constexpr operator engine::Vector3Int() const { return {q, r, s}; }

  static const std::array<Hex, 6>& directions();
  static const std::array<Hex, 6>& diagonals();
  // directions()[d]; throws std::out_of_range outside 0..5.
  static Hex Direction(int d);

  Hex Add(Hex b) const;
  Hex Subtract(Hex b) const;
  Hex Scale(int k) const;
  Hex RotateLeft() const;
  Hex RotateRight() const;
  Hex Neighbor(int d) const;
  Hex DiagonalNeighbor(int d) const;
  int Length() const;
  int Distance(Hex b) const;

  friend constexpr bool operator==(Hex a, Hex b) = default;
};

struct HexHash {
  size_t operator()(Hex h) const noexcept { return engine::Vector3IntHash{}(h); }
};
using HexSet = std::unordered_set<Hex, HexHash>;

struct FractionalHex {
  float q = 0.0f;
  float r = 0.0f;
  float s = 0.0f;

  // Logs "q,r,s" and throws std::invalid_argument when the sum does not round to 0.
  FractionalHex(float q, float r, float s);
  FractionalHex(engine::Vector3 v) : FractionalHex(v.x, v.y, v.z) {}
  constexpr operator engine::Vector3() const { return {q, r, s}; }

  Hex HexRound() const;
  FractionalHex HexLerp(const FractionalHex& b, float t) const;
  static std::vector<Hex> HexLinedraw(Hex a, Hex b);
};

struct OffsetCoord {
  static constexpr int EVEN = 1;
  static constexpr int ODD = -1;

  int col = 0;
  int row = 0;

  constexpr OffsetCoord() = default;
  constexpr OffsetCoord(int col_, int row_) : col(col_), row(row_) {}
  constexpr OffsetCoord(engine::Vector2Int v) : col(v.x), row(v.y) {}
  constexpr operator engine::Vector2Int() const { return {col, row}; }

  static OffsetCoord QoffsetFromCube(int offset, Hex h);
  static Hex QoffsetToCube(int offset, OffsetCoord o);
  static OffsetCoord RoffsetFromCube(int offset, Hex h);
  static Hex RoffsetToCube(int offset, OffsetCoord o);

  friend constexpr bool operator==(OffsetCoord a, OffsetCoord b) = default;
};

// Doubled coordinates.
struct floatdCoord {
  int col = 0;
  int row = 0;

  constexpr floatdCoord() = default;
  constexpr floatdCoord(int col_, int row_) : col(col_), row(row_) {}
  constexpr floatdCoord(engine::Vector2Int v) : col(v.x), row(v.y) {}
  constexpr operator engine::Vector2Int() const { return {col, row}; }

  static floatdCoord QfloatdFromCube(Hex h);
  Hex QfloatdToCube() const;
  static floatdCoord RfloatdFromCube(Hex h);
  Hex RfloatdToCube() const;

  friend constexpr bool operator==(floatdCoord a, floatdCoord b) = default;
};

struct Orientation {
  float f0, f1, f2, f3;
  float b0, b1, b2, b3;
  float start_angle;  // first corner, in sixths of a turn
};

class Layout {
 public:
  static const Orientation pointy;
  static const Orientation flat;

  Orientation orientation;
  Point size;
  Point origin;

  Layout(Orientation orientation_, Point size_, Point origin_) : orientation(orientation_), size(size_), origin(origin_) {}

  Point HexToPixel(Hex h) const;
  FractionalHex PixelToHex(Point p) const;
  Point HexCornerOffset(int corner) const;
  std::vector<Point> PolygonCorners(Hex h) const;
  // Whether `end` is reached from `start` in neighbour steps through cells of `hexes` (ring by
  // ring). `start` need not be in the set; a cell never reaches itself.
  static bool CanMoveTo(Hex start, Hex end, const HexSet& hexes);
};

}  // namespace HexMapEditor::Hexlib
