/*
 * Holds one lighting record and one level source for the whole program, and Init copies a
 * component's lightmaps into that record. Both are function-local statics, built on first use, so
 * they work even when called during static initialisation.
 */
#include "render/LSettings.h"

#include "engine/render/AssetRef.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {

LSettings::SceneLighting& Lighting() {
  static LSettings::SceneLighting lighting;
  return lighting;
}

LSettings::LevelSource& Source() {
  static LSettings::LevelSource source;
  return source;
}

const bool kRegistered = [] {
  engine::TypeRegistry::Register<LSettings>();
  return true;
}();

}  // namespace

const LSettings::SceneLighting& LSettings::Current() { return Lighting(); }
void LSettings::ClearCurrent() { Lighting() = SceneLighting{}; }

void LSettings::SetRenderQualitySource(LevelSource source) { Source() = std::move(source); }

int LSettings::RenderQualityLevel() {
  return Source() ? Source()() : engine::QualitySettings::GetQualityLevel();
}

void LSettings::Init(bool force) {
  if (!HasLightingData()) return;
  const int level = RenderQualityLevel();
  // Compares with this component's own last call, not with the lighting in force: after
  // ClearCurrent or another component's Init, force is needed to install the same level again.
  if (!force && mInitDone && level == mLevel) return;
  mInitDone = true;
  mLevel = level;
  // Both conditions must hold: level 2 on a device with shader level 30 still gives 0.
  const bool directional = level > 0 && engine::SystemInfo::graphicsShaderLevel() >= 35;
  engine::Shader::SetGlobalFloat("_Directional_Lightmap", directional ? 1.0f : 0.0f);
  SceneLighting& lighting = Lighting();
  lighting.colors = lightmapsColor;
  lighting.directions = lightmapsDir;
  lighting.owner = engine::Ref<LSettings>(this);
}

void LSettings::Fields(engine::FieldArchive& a) {
  engine::AssetField(a, "lightmapsColor", lightmapsColor);
  engine::AssetField(a, "lightmapsDir", lightmapsDir);
}

}  // namespace Vorkelgame
