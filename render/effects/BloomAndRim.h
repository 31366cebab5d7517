#pragma once
// Lighting up a model: a colour flash on a copy of its material, an extra rim-light pass on a
// skinned model animated by curves, and the direction of the main specular light for all shaders.
#include <array>

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"

// Swaps the renderer to a copy of its material and ramps the copy's colour from `From` to `To`
// over `Duration` (an outline "_ExpandValue" shrinking from `MaxExpen`), or holds a colour for a
// time. Ramps may run side by side; a held colour blocks new ramps until it ends.
class EGMaterialBloom : public engine::Behaviour {
  ENGINE_TYPE("EGMaterialBloom")
 public:
  engine::Color From = engine::Color::white();
  engine::Color To = engine::Color::red();
  float Duration = 0.2f;
  float MaxExpen = 0.2f;
  engine::AnimationCurve Curve;  // over 0..1, used with more than one key

  engine::Ref<engine::Renderer> MainRender;
  engine::Ref<engine::Material> BloomMaterial;
  engine::Ref<engine::Material> OldMaterial;
  bool m_IsBlooming = false;

  void BeginBloom();
  void EndBloom();
  void SetBloomColor(engine::Color color, float duration);
  bool SetToBloomMaterial();
  void SetToOldMaterial();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;

 private:
  void MakeBloomMaterial();
  engine::Routine Ramp();
  engine::Routine Hold(engine::Color color, float duration);
};

// Appends a rim-light material pass to the skinned renderer of `lightObj` and drives its strengths
// by curves (each clamped above at 1 and scaled by its maximum). Without `isLoop` it ends after the
// longest curve: the pass is removed and the component goes.
class FX_Light : public engine::Behaviour {
  ENGINE_TYPE("FX_Light")
 public:
  static constexpr const char* kShaderName = "effect/TransparentRim";
  engine::AnimationCurve InnerColorPower;
  engine::AnimationCurve RimPower;
  engine::AnimationCurve AlphaPower;
  engine::AnimationCurve AllPower;
  float maxInnerColorPower = 1.0f;
  float maxRimPower = 5.0f;
  float maxAlphaPower = 8.0f;
  float maxAllPower = 10.0f;
  bool isLoop = false;
  engine::GameObjectRef lightObj{this};
  engine::Color RimColor = engine::Color::white();
  engine::Color InnerColor = engine::Color::white();
  engine::Ref<engine::Material> materialLight;  // a given one is shared content: only a made one is destroyed

  float timeInnerColorPower = 0.0f;
  float timeRimPower = 0.0f;
  float timeAlphaPower = 0.0f;
  float timeAllPower = 0.0f;
  bool isOpen = false;
  float allMaxTime = 0.0f;
  std::array<float, 4> timeArr{};

  // The class's rim shader, looked up once.
  static engine::Ref<engine::Shader>& mShader();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool mAppended = false;
  bool mMadeMaterial = false;
};

// Publishes "_MainSpecularLight" = (-forward, 0) of its object once, when it wakes.
class MainSpecularLight : public engine::Behaviour {
  ENGINE_TYPE("MainSpecularLight")
 public:
  static int MainSpecularLightId();

 protected:
  void Awake() override;
};
