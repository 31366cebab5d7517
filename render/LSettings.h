#pragma once
// The lightmap set of a scene, carried by a scene component. Init installs it as the scene
// lighting and sets the directional-lightmap switch from the render quality level.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class LSettings : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LightSystem.Runtime.LSettings")

 public:
  // The lightmaps in force: those of the component whose Init installed them last.
  struct SceneLighting {
    std::vector<engine::Ref<engine::Texture2D>> colors;
    std::vector<engine::Ref<engine::Texture2D>> directions;
    engine::Ref<LSettings> owner;
  };
  static const SceneLighting& Current();
  static void ClearCurrent();

  // The current level of the render-quality feature. Until a quality manager installs its own,
  // the engine's quality level.
  using LevelSource = std::function<int()>;
  static void SetRenderQualitySource(LevelSource source);
  static int RenderQualityLevel();

  // Without lighting data nothing happens. Otherwise, unless `force` is false and the level is the
  // one of the last call, stores the level, sets the global shader value "_Directional_Lightmap"
  // (1 when the level is above 0 and the device's shader level is at least 35, else 0) and installs
  // this component's lightmaps as the scene lighting.
  void Init(bool force);

  bool HasLightingData() const { return !lightmapsColor.empty(); }
  int lastLevel() const { return mLevel; }

  std::vector<engine::Ref<engine::Texture2D>> lightmapsColor;
  std::vector<engine::Ref<engine::Texture2D>> lightmapsDir;

  void Fields(engine::FieldArchive& a) override;

 private:
  int mLevel = -1;
  bool mInitDone = false;
};

}  // namespace Vorkelgame
