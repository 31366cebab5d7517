#pragma once
// Projectors on the software device. After a camera's opaque queue every enabled projector draws its
// material with the "projector" pixel program over the opaque mesh renderers the camera drew that
// lie in the projector's volume and not on its ignored layers: a covered pixel takes "_Color" times
// the main texture (white without one) sampled at the point's place in the projector's view, alpha-
// blended over the receiver, tested against the camera's depth buffer. Points outside the volume
// (beyond its sides or clip planes) are left alone. Renders with a replacement shader draw no projectors.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Projector;
class Renderer;
class SoftwareRasterizer;

class ProjectorRendering {
 public:
  // Every enabled projector over the receivers among `drawn`.
  static void Draw(SoftwareRasterizer& target, Camera* camera, const std::vector<Ref<Renderer>>& drawn);
  // One projector.
  static void DrawProjector(SoftwareRasterizer& target, Camera* camera, Projector* projector,
                            const std::vector<Ref<Renderer>>& drawn);
  // The projector's colour at a world point, alpha 0 outside its volume or without a material.
  static Color ColorAt(const Projector& projector, const Vector3& world);
};

}  // namespace engine
