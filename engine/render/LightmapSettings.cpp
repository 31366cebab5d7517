/*
 * Keeps the lightmaps and their replacement count in one State obtained through RunState;
 * set_lightmaps raises the count even for an empty or unchanged list.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/render/PlayerHooks.h"

namespace engine {
namespace {

struct State {
  std::vector<LightmapData> maps;
  int installs = 0;
};

State& S() { return RunState<State>(); }

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() { return S().maps; }

void LightmapSettings::set_lightmaps(std::vector<LightmapData> maps) {
  State& s = S();
  s.maps = std::move(maps);
  ++s.installs;
}

int LightmapSettings::installCount() { return S().installs; }

}  // namespace engine
