#include "engine/render/LightmapSettings.h"

#include "engine/render/PlayerHooks.h"

namespace engine {
namespace {

struct State {
  std::vector<LightmapData> maps;
  int installs = 0;
  int epoch = -1;
};

State& S() {
  static State s;
  const int now = PlayerEpoch();
  if (s.epoch != now) {
    s = State{};
    s.epoch = now;
  }
  return s;
}

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() { return S().maps; }

void LightmapSettings::set_lightmaps(std::vector<LightmapData> maps) {
  State& s = S();
  s.maps = std::move(maps);
  ++s.installs;
}

int LightmapSettings::installCount() { return S().installs; }

}  // namespace engine
