#pragma once
// A rectangle of a texture drawn as a 2D image: its area, pivot, nine-slice border and scale. A sprite
// packed into an atlas may be trimmed: its textureRect (the pixels actually in the texture) then lies
// inside rect by textureRectOffset, and the transparent margins are its padding.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class Sprite : public Object {
 public:
  const char* TypeName() const override { return "engine.Sprite"; }
  static const char* StaticTypeName() { return "engine.Sprite"; }

  struct Data {
    Rect rect;                // area of the sprite, pixels of the texture
    Vector2 pivot{0.5f, 0.5f};  // normalized within rect
    float pixelsPerUnit = 100.0f;
    Vector4 border;           // left, bottom, right, top in pixels
    // Trimmed placement in an atlas; a zero-size textureRect means the whole rect.
    Rect textureRect;
    Vector2 textureRectOffset;
    bool packed = false;
    // Tight outline mesh: vertices in pixels from the lower left of rect, triangles as index
    // triples. Empty: the full rectangle as one quad.
    std::vector<Vector2> meshVertices;
    std::vector<int> meshTriangles;
  };

  Sprite(Texture2D* texture, const Data& data);
  // Null (logged) when the texture is null or the rectangle leaves the texture.
  static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                        unsigned extrude = 0, SpriteMeshType meshType = SpriteMeshType::Tight,
                        Vector4 border = Vector4());
  static Sprite* Create(Texture2D* texture, const Data& data);

  Texture2D* texture() const;
  const Rect& rect() const { return data_.rect; }
  const Rect& textureRect() const { return data_.textureRect; }
  Vector2 textureRectOffset() const { return data_.textureRectOffset; }
  // In pixels from the lower left of rect.
  Vector2 pivot() const;
  const Vector4& border() const { return data_.border; }
  float pixelsPerUnit() const { return data_.pixelsPerUnit; }
  bool packed() const { return data_.packed; }
  // Transparent margins left, bottom, right, top between rect and textureRect.
  Vector4 padding() const;
  // Local bounds in units, around the pivot.
  Bounds bounds() const;
  // Normalized texture coordinates of textureRect: (xMin, yMin, xMax, yMax).
  Vector4 outerUV() const;
  // The same, inset by the border (the centre of a nine-slice).
  Vector4 innerUV() const;
  // The sprite's mesh: vertices in units around the pivot, their texture coordinates, and the
  // triangles (a quad of 4 vertices and 6 indices for a full-rect sprite).
  std::vector<Vector2> vertices() const;
  std::vector<Vector2> uv() const;
  const std::vector<int>& triangles() const { return data_.meshTriangles; }

 private:
  Ref<Texture2D> texture_;
  Data data_;
};

}  // namespace engine
