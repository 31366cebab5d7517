#pragma once
// The engine's current lightmaps: one record per lightmap index, each a colour and a direction map.
// Renderers pick theirs by lightmap index and place themselves with their lightmap scale-offset.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct LightmapData {
  Ref<Texture2D> lightmapColor;
  Ref<Texture2D> lightmapDir;
};

class LightmapSettings {
 public:
  static const std::vector<LightmapData>& lightmaps();
  // Replaces the current lightmaps (an empty list leaves the engine without lightmaps).
  static void set_lightmaps(std::vector<LightmapData> maps);
  // Times the lightmaps were replaced since the engine started.
  static int installCount();
};

}  // namespace engine
