/*
 * Gives grids integer coordinates that compare exactly, and hash functors so that the two vector
 * types can be keys of unordered containers. The vectors are plain values passed by copy. Their
 * sums and differences are ordinary int arithmetic, so coordinates must stay far enough from the
 * int limits not to overflow.
 */
#pragma once
// Integer vectors and the integer rectangle: exact cell coordinates of grids.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3Int zero() { return {0, 0, 0}; }

  friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
  friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

// Integer rectangle: xMin <= x < xMax, yMin <= y < yMax.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
  constexpr RectInt(Vector2Int position, Vector2Int size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  constexpr int xMin() const { return x; }
  constexpr int yMin() const { return y; }
  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  // The upper edges are exclusive, so rectangles placed side by side share no cell: x = 2 with
  // width 3 holds columns 2, 3 and 4, not 5. A zero or negative width or height contains nothing.
  constexpr bool Contains(Vector2Int p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }

  friend constexpr bool operator==(const RectInt& a, const RectInt& b) = default;
};

struct Vector2IntHash {
  size_t operator()(Vector2Int v) const noexcept {
    // The casts through uint32_t stop a negative y from sign-extending over the half that holds x.
    // Distinct vectors therefore give distinct 64-bit keys.
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) ^ static_cast<uint32_t>(v.y));
  }
};

struct Vector3IntHash {
  size_t operator()(Vector3Int v) const noexcept {
    uint64_t h = static_cast<uint32_t>(v.x);
    // Multiplication binds tighter than ^, and the unsigned product wraps by definition. Three
    // ints do not fit in 64 bits, so different vectors can collide and equality has to settle it.
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.z);
    return std::hash<uint64_t>{}(h);
  }
};

}  // namespace engine
