#pragma once
// Repeating fade-in and fade-out of the alpha of "_Color" and "_TintColor": on the own materials of
// the object's renderers, or on one shared material.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

struct FadeSettings {
  bool UseFadeInOut = true;
  float FadeInStartAt = 0.0f;
  float FadeInLast = 1.0f;
  float FadeOutStartAt = 2.0f;
  float FadeOutLast = 1.0f;
  int FadeLoopCount = 1;  // 0: endless
  float FadeLoopInterval = 2.0f;
  bool UseAlpha = true;
  float FadeAlpha = 128.0f;  // 0..MaxAlpha
};

// One frame of the fade at `elapse` seconds: whether an alpha is written, the alpha, and whether
// the fade ended (its last value, 0, is still written).
struct FadeStep {
  bool write = false;
  float alpha = 0.0f;
  bool over = false;
};
FadeStep FadeAt(const FadeSettings& s, float elapse);

class FadeInOutBase : public engine::Behaviour {
 public:
  static constexpr float MaxAlpha = 255.0f;
  FadeSettings settings;
  float m_Elapse = 0.0f;
  bool over = false;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  // Prepares the targets at start (alpha 0) when the fade-in starts later than 0.
  virtual void PrepareTargets() = 0;
  virtual bool HasTargets() const = 0;
  virtual void WriteAlpha(float a) = 0;
  static void SetAlpha(engine::Material* m, float a);
};

class Script_FadeInOut_new : public FadeInOutBase {
  ENGINE_TYPE("Script_FadeInOut_new")
 public:
  std::vector<engine::Ref<engine::Renderer>> rds;

 protected:
  void PrepareTargets() override;
  bool HasTargets() const override { return !rds.empty(); }
  void WriteAlpha(float a) override;
};

class Script_FadeInOut_new_Material : public FadeInOutBase {
  ENGINE_TYPE("Script_FadeInOut_new_Material")
 public:
  engine::Ref<engine::Material> ShareMaterial;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void PrepareTargets() override;
  bool HasTargets() const override { return ShareMaterial.alive(); }
  void WriteAlpha(float a) override;
};
