#pragma once
// Lighting on the software device. A pass whose program is "lit" multiplies its colour (vertex colour
// times "_Color" times the main texture) by the sum of the lights reaching the surface: each light adds
// colour x intensity x max(0, n . l) x attenuation (point and spot lights fade as 1 - (d / range)^2 to 0
// at their range; spot lights add nothing outside their cone). Which lights are summed per pixel and
// which per vertex (the vertex sums are interpolated) follows the camera's rendering path:
//   VertexLit: every light per vertex;
//   Forward (and UsePlayerSettings): the QualitySettings::pixelLightCount most important lights per
//     pixel (directional lights first, then by intensity x attenuation at the object), the rest per vertex;
//   DeferredLighting, DeferredShading: every light per pixel.
// The lights are the enabled lights whose culling mask holds the object's layer.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

enum class RenderingPath { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2, DeferredShading = 3 };

// The path a camera asking for `path` renders with (the player's setting is Forward).
RenderingPath ActualRenderingPath(RenderingPath path);

// One light as the lighting sees it (world space).
struct LightSource {
  int type = 2;  // LightType
  Vector3 position;
  Vector3 direction;  // the way the light shines (directional and spot)
  Color color = Color::white();  // colour x intensity
  float range = 10.0f;
  float cosHalfAngle = 0.0f;  // spot cone
  // What the light adds to a surface point with unit normal `normal`.
  Color At(const Vector3& point, const Vector3& normal) const;
};

// The lights of one object seen by one camera, split into the per-pixel and the per-vertex ones.
struct ObjectLights {
  std::vector<LightSource> pixel;
  std::vector<LightSource> vertex;
  static ObjectLights Gather(const Camera* camera, int layer, const Vector3& objectCentre);
  static Color Sum(const std::vector<LightSource>& lights, const Vector3& point, const Vector3& normal);
};

}  // namespace engine
