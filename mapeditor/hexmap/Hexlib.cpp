/*
 * Does the arithmetic of a hex grid: cells are integer triples (q, r, s) that sum to 0, and the
 * other coordinate forms convert to and from them. A plane point goes through PixelToHex to a
 * fractional position and then through HexRound to a cell; HexToPixel leads back to the cell's
 * centre. The constructors of Hex and FractionalHex enforce the zero sum by throwing, so code here
 * derives one part from the other two wherever rounding could break it. Apart from constant tables
 * there is no shared state, and cells are passed and returned by value.
 */
#include "mapeditor/hexmap/Hexlib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Text.h"

namespace HexMapEditor::Hexlib {
namespace {

constexpr const char* kNotCube = "q + r + s must be 0";

// Truncating division as the offset formulas use it.
constexpr int Div2(int v) { return v / 2; }

}  // namespace

// ---- Hex --------------------------------------------------------------------------------------

Hex::Hex(int q_, int r_, int s_) : q(q_), r(r_), s(s_) {
  // Summed in 64 bits so that large parts cannot overflow and wrap to a false 0.
  if (static_cast<long long>(q_) + r_ + s_ != 0) throw std::invalid_argument(kNotCube);
}

const std::array<Hex, 6>& Hex::directions() {
  static const std::array<Hex, 6> d = {Hex(1, 0, -1), Hex(1, -1, 0), Hex(0, -1, 1),
                                       Hex(-1, 0, 1), Hex(-1, 1, 0), Hex(0, 1, -1)};
  return d;
}

const std::array<Hex, 6>& Hex::diagonals() {
  // Cells reached across a corner rather than an edge, each at distance 2 from the centre.
  static const std::array<Hex, 6> d = {Hex(2, -1, -1), Hex(1, -2, 1), Hex(-1, -1, 2),
                                       Hex(-2, 1, 1), Hex(-1, 2, -1), Hex(1, 1, -2)};
  return d;
}

Hex Hex::Direction(int d) {
  if (d < 0 || d > 5) throw std::out_of_range("hex direction outside 0..5");
  return directions()[d];
}

Hex Hex::Add(Hex b) const { return Hex(q + b.q, r + b.r, s + b.s); }
Hex Hex::Subtract(Hex b) const { return Hex(q - b.q, r - b.r, s - b.s); }
Hex Hex::Scale(int k) const { return Hex(q * k, r * k, s * k); }
// Turns the cell by 60 degrees about (0, 0, 0), one entry forward in directions(): (1, 0, -1)
// becomes (1, -1, 0). RotateRight goes one entry back, to (0, 1, -1).
Hex Hex::RotateLeft() const { return Hex(-s, -q, -r); }
Hex Hex::RotateRight() const { return Hex(-r, -s, -q); }
Hex Hex::Neighbor(int d) const { return Add(Direction(d)); }

Hex Hex::DiagonalNeighbor(int d) const {
  if (d < 0 || d > 5) throw std::out_of_range("hex diagonal outside 0..5");
  return Add(diagonals()[d]);
}

// The three magnitudes of a zero-sum triple add up to an even number, so the halving is exact: (1,
// -3, 2) gives 6 / 2 = 3.
int Hex::Length() const { return (std::abs(q) + std::abs(r) + std::abs(s)) / 2; }
int Hex::Distance(Hex b) const { return Subtract(b).Length(); }

// ---- FractionalHex ----------------------------------------------------------------------------

FractionalHex::FractionalHex(float q_, float r_, float s_) : q(q_), r(r_), s(s_) {
  const double sum = static_cast<double>(q_) + r_ + s_;
  // Leaves room for float error: a sum of up to half a unit either way passes. A NaN sum compares
  // unequal to 0 and is refused too.
  if (std::nearbyint(sum) != 0.0) {
    engine::Debug::Log(engine::ToText(q_) + "," + engine::ToText(r_) + "," + engine::ToText(s_));
    throw std::invalid_argument(kNotCube);
  }
}

Hex FractionalHex::HexRound() const {
  // Ties to even, in double precision (the default rounding mode).
  int qi = static_cast<int>(std::nearbyint(static_cast<double>(q)));
  int ri = static_cast<int>(std::nearbyint(static_cast<double>(r)));
  int si = static_cast<int>(std::nearbyint(static_cast<double>(s)));
  const double qd = std::fabs(qi - static_cast<double>(q));
  const double rd = std::fabs(ri - static_cast<double>(r));
  const double sd = std::fabs(si - static_cast<double>(s));
  // Rounding each part alone can break the zero sum, so the part that moved furthest is recomputed
  // from the other two. For (1.4, 1.4, -2.8) the rounded parts 1, 1, -3 sum to -1; q and r tie at
  // 0.4, the first test fails, and r becomes 2, giving (1, 2, -3).
  if (qd > rd && qd > sd) qi = -ri - si;
  else if (rd > sd) ri = -qi - si;
  else si = -qi - ri;
  return Hex(qi, ri, si);
}

FractionalHex FractionalHex::HexLerp(const FractionalHex& b, float t) const {
  return FractionalHex(q * (1.0f - t) + b.q * t, r * (1.0f - t) + b.r * t, s * (1.0f - t) + b.s * t);
}

std::vector<Hex> FractionalHex::HexLinedraw(Hex a, Hex b) {
  const int n = a.Distance(b);
  // The tiny shift sums to 0 and is the same at both ends, so samples lying exactly on an edge
  // between two cells lean to the same side along the line.
  const FractionalHex an(a.q + 1e-06f, a.r + 1e-06f, a.s - 2e-06f);
  const FractionalHex bn(b.q + 1e-06f, b.r + 1e-06f, b.s - 2e-06f);
  // The max keeps the step finite when a equals b; the line is then that single cell.
  const float step = 1.0f / static_cast<float>(std::max(n, 1));
  std::vector<Hex> out;
  out.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) out.push_back(an.HexLerp(bn, step * static_cast<float>(i)).HexRound());
  return out;
}

// ---- offset and doubled coordinates -----------------------------------------------------------

OffsetCoord OffsetCoord::QoffsetFromCube(int offset, Hex h) {
  // The parity term makes the dividend even, so the truncating division is exact for negative
  // columns as well. With EVEN, q = 3 and r = 1 give row 1 + 4 / 2 = 3; with ODD the row is 1 + 2
  // / 2 = 2. QoffsetToCube subtracts the same term, so both must be given the same offset.
  return {h.q, h.r + Div2(h.q + offset * (h.q & 1))};
}

Hex OffsetCoord::QoffsetToCube(int offset, OffsetCoord o) {
  const int q = o.col;
  const int r = o.row - Div2(o.col + offset * (o.col & 1));
  return Hex(q, r, -q - r);
}

OffsetCoord OffsetCoord::RoffsetFromCube(int offset, Hex h) {
  // The column rule with the axes swapped: here odd rows are shifted and the row number is r
  // itself.
  return {h.q + Div2(h.r + offset * (h.r & 1)), h.r};
}

Hex OffsetCoord::RoffsetToCube(int offset, OffsetCoord o) {
  const int q = o.col - Div2(o.row + offset * (o.row & 1));
  const int r = o.row;
  return Hex(q, r, -q - r);
}

// Row 2r + q has the same parity as the column, so the way back divides evenly: q = 1, r = 2 gives
// row 5, and (5 - 1) / 2 is 2 again.
floatdCoord floatdCoord::QfloatdFromCube(Hex h) { return {h.q, 2 * h.r + h.q}; }

Hex floatdCoord::QfloatdToCube() const {
  const int q = col;
  const int r = Div2(row - col);
  return Hex(q, r, -q - r);
}

floatdCoord floatdCoord::RfloatdFromCube(Hex h) { return {2 * h.q + h.r, h.r}; }

Hex floatdCoord::RfloatdToCube() const {
  const int q = Div2(col - row);
  const int r = row;
  return Hex(q, r, -q - r);
}

// ---- Layout -----------------------------------------------------------------------------------

const Orientation Layout::pointy = {1.7320508f, 0.8660254f, 0.0f, 1.5f, 0.57735026f, -0.33333334f, 0.0f, 0.6666667f, 0.5f};
// In both tables b0..b3 is the inverse matrix of f0..f3; change one and the other must follow, or
// points no longer map back to their cells.
const Orientation Layout::flat = {1.5f, 0.0f, 0.8660254f, 1.7320508f, 0.6666667f, 0.0f, -0.33333334f, 0.57735026f, 0.0f};

Point Layout::HexToPixel(Hex h) const {
  const Orientation& m = orientation;
  const float x = (m.f0 * static_cast<float>(h.q) + m.f1 * static_cast<float>(h.r)) * size.x + origin.x;
  const float y = (m.f2 * static_cast<float>(h.q) + m.f3 * static_cast<float>(h.r)) * size.y + origin.y;
  return {x, y};
}

FractionalHex Layout::PixelToHex(Point p) const {
  const Orientation& m = orientation;
  const float px = (p.x - origin.x) / size.x;
  const float py = (p.y - origin.y) / size.y;
  const float q = m.b0 * px + m.b1 * py;
  const float r = m.b2 * px + m.b3 * py;
  // s is derived from q and r, which keeps the sum within what the FractionalHex constructor
  // accepts.
  return FractionalHex(q, r, -q - r);
}

Point Layout::HexCornerOffset(int corner) const {
  // Corners run towards smaller angles: for the flat layout corner 0 is at 0 degrees and corner 1
  // at -60.
  const float angle = 6.2831855f * (orientation.start_angle - static_cast<float>(corner)) / 6.0f;
  return {size.x * std::cos(angle), size.y * std::sin(angle)};
}

std::vector<Point> Layout::PolygonCorners(Hex h) const {
  std::vector<Point> corners;
  corners.reserve(6);
  const Point center = HexToPixel(h);
  for (int i = 0; i < 6; ++i) {
    const Point o = HexCornerOffset(i);
    corners.emplace_back(center.x + o.x, center.y + o.y);
  }
  return corners;
}

bool Layout::CanMoveTo(Hex start, Hex end, const HexSet& hexes) {
  std::vector<Hex> frontier{start};
  std::vector<Hex> next;
  // Marking start as visited up front is why a query with start equal to end returns false.
  HexSet visited{start};
  while (!frontier.empty()) {
    next.clear();
    for (const Hex& cell : frontier) {
      for (const Hex& d : Hex::directions()) {
        const Hex n(cell.q + d.q, cell.r + d.r, cell.s + d.s);
        // Membership is tested before the goal, so `end` must itself be in the set to be reached.
        if (visited.count(n) || !hexes.count(n)) continue;
        if (n == end) return true;
        next.push_back(n);
        visited.insert(n);
      }
    }
    frontier.swap(next);
  }
  return false;
}

}  // namespace HexMapEditor::Hexlib
