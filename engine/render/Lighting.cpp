/*
 * Collects the lights that can affect one object, ranks them, and splits them into per-pixel and
 * per-vertex lists. Gather runs first and copies each Light into a LightSource, so Sum and At work
 * on those copies without touching the scene.
 */
#include "engine/render/Lighting.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

RenderingPath ActualRenderingPath(RenderingPath path) {
  return path == RenderingPath::UsePlayerSettings ? RenderingPath::Forward : path;
}

Color LightSource::At(const Vector3& point, const Vector3& normal) const {
  Vector3 l;
  float atten = 1.0f;
  if (type == static_cast<int>(LightType::Directional)) {
    l = direction * -1.0f;
  } else {
    const Vector3 toLight = position - point;
    const float d = toLight.magnitude();
    // Testing the range first also keeps the division below away from zero.
    if (range <= 0.0f || d >= range) return Color(0, 0, 0, 0);
    const float k = d / range;
    // At half the range k is 0.5 and the light keeps 0.75 of its strength.
    atten = 1.0f - k * k;
    // A point exactly at the light has no direction to it; using the normal gives full n . l.
    l = d > 0.0f ? toLight / d : normal;
    // A smaller cosine means a wider angle, so this rejects points outside the cone.
    if (type == static_cast<int>(LightType::Spot) && Vector3::Dot(l * -1.0f, direction) < cosHalfAngle)
      return Color(0, 0, 0, 0);
  }
  const float ndotl = std::max(0.0f, Vector3::Dot(normal, l)) * atten;
  return Color(color.r * ndotl, color.g * ndotl, color.b * ndotl, 0.0f);
}

Color ObjectLights::Sum(const std::vector<LightSource>& lights, const Vector3& point, const Vector3& normal) {
  Color sum(0, 0, 0, 0);
  for (const LightSource& s : lights) {
    const Color c = s.At(point, normal);
    sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 0.0f);
  }
  return sum;
}

ObjectLights ObjectLights::Gather(const Camera* camera, int layer, const Vector3& centre) {
  struct Ranked {
    LightSource source;
    bool directional;
    float importance;
  };
  std::vector<Ranked> all;
  for (auto& ref : LiveList<Light>::Get().list) {
    const Light* light = ref.get();
    if (!light || !light->isActiveAndEnabled() || !light->transform()) continue;
    // A layer outside 0..31 skips the mask test and accepts the light, since it has no bit to
    // shift to.
    if (layer >= 0 && layer < 32 && !(light->cullingMask() & (1 << layer))) continue;
    LightSource s;
    s.type = static_cast<int>(light->type());
    s.position = light->transform()->position();
    s.direction = light->transform()->forward().normalized();
    const float i = light->intensity();
    s.color = Color(light->color().r * i, light->color().g * i, light->color().b * i, 1.0f);
    s.range = light->range();
    s.cosHalfAngle = std::cos(light->spotAngle() * 0.5f * 3.14159265f / 180.0f);
    float importance = i;
    const bool directional = light->type() == LightType::Directional;
    if (!directional) {
      const float d = Vector3::Distance(s.position, centre);
      // A light that doesn't reach the centre gets importance 0 but stays listed, because At tests
      // the range again at each point and part of the object may be nearer.
      const float k = s.range > 0.0f ? d / s.range : 1.0f;
      importance *= k < 1.0f ? 1.0f - k * k : 0.0f;
    }
    all.push_back({s, directional, importance});
  }
  // Being stable, the sort keeps equally important lights in LiveList order, so the split doesn't
  // depend on how the sort breaks ties.
  std::stable_sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
    if (a.directional != b.directional) return a.directional;
    return a.importance > b.importance;
  });
  const RenderingPath path = ActualRenderingPath(camera ? camera->renderingPath() : RenderingPath::UsePlayerSettings);
  // Stays 0 for VertexLit. With 5 lights and a count of 2, the first two go to `pixel` and three
  // to `vertex`.
  size_t pixelCount = 0;
  if (path == RenderingPath::Forward)
    pixelCount = static_cast<size_t>(std::max(0, QualitySettings::pixelLightCount()));
  else if (path == RenderingPath::DeferredLighting || path == RenderingPath::DeferredShading)
    pixelCount = all.size();
  ObjectLights out;
  for (size_t k = 0; k < all.size(); ++k) (k < pixelCount ? out.pixel : out.vertex).push_back(all[k].source);
  return out;
}

}  // namespace engine
