#pragma once
// A scene's own baked lightmaps: LSettings installs them as the engine's current lightmaps and
// tells shaders through "_Directional_Lightmap" whether to use the direction maps (by the
// render-quality level). LDynamicGroup re-applies stored lightmap placements to renderers made or
// enabled at run time and restores other renderers' own placements when it is disabled.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Vorkelgame::LightSystem::Runtime {

struct LightmapMetadata {
  engine::Ref<engine::Texture2D> LightmapColor;
  engine::Ref<engine::Texture2D> LightmapDir;
  LightmapMetadata() = default;
  LightmapMetadata(engine::Texture2D* color, engine::Texture2D* dir) : LightmapColor(color), LightmapDir(dir) {}
  engine::LightmapData GetLightmapData() const { return {LightmapColor, LightmapDir}; }
};

class LSettings : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LightSystem.Runtime.LSettings")
 public:
  struct LightmapKeyword {
    static int EnableDirLightmap();
  };

  std::vector<LightmapMetadata> mLightingData;
  // The render-quality level last applied (-1: none yet).
  int mCurrentQualityLevel = -1;

  // Without lighting data nothing happens; unforced at the level last applied, neither. Otherwise
  // sets "_Directional_Lightmap" and installs every colour and direction map.
  void Init(bool force);
  static bool IsDirLightmapEnableByLevel(int level);

  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;
};

struct LElementData {
  int LightmapIndex = 0;
  engine::Vector4 LightmapScaleOffset;
  LElementData() = default;
  explicit LElementData(const engine::MeshRenderer* renderer);
};

class LElementBase {
 public:
  LElementBase() = default;
  explicit LElementBase(const engine::MeshRenderer* renderer) : LightData(renderer) {}
  virtual ~LElementBase() = default;
  LElementData LightData;
  virtual engine::MeshRenderer* GetRender() { return nullptr; }
  // Places the renderer by LightData (nothing without a renderer).
  void Init();
};

class LDynamicElement : public LElementBase {
 public:
  LDynamicElement() = default;
  explicit LDynamicElement(engine::MeshRenderer* renderer);
  // Read from a document, it resolves against the group that holds the element (LDynamicGroup::Init).
  engine::ComponentRef<engine::MeshRenderer> Renderer;
  engine::MeshRenderer* GetRender() override;
};

class LDependentElement : public LElementBase {
 public:
  LDependentElement() = default;
  explicit LDependentElement(engine::MeshRenderer* renderer);
  std::string ElementPath;
  LElementData StaticLightData;
  // The cached renderer; else the renderer of the object at ElementPath (none when not found).
  engine::MeshRenderer* GetRender() override;
  // Restores the renderer's own placement (when one was found).
  void Clear();
  // "" for none; else the parent's path, "/" and the name: /A, /A/B.
  static std::string GetGameObjectHierarchies(const engine::Transform* transform);

 private:
  engine::Ref<engine::MeshRenderer> mRender;
};

class LDynamicGroup : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LightSystem.Runtime.LDynamicGroup")
 public:
  std::vector<LDynamicElement> Elements;
  std::vector<LDependentElement> Dependents;
  void Init();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame::LightSystem::Runtime

namespace Vorkelgame {
using LightSystem::Runtime::LSettings;
}
