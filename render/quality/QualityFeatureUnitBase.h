#pragma once
// A scene component that follows the level of one quality feature: it registers with the quality
// manager when it wakes (receiving the level at once) and is told every later switch.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "render/quality/QualityTypes.h"

namespace Vorkelgame::Quality::Runtime {

class QualityFeatureUnitBase : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "Vorkelgame.Quality.Runtime.QualityFeatureUnitBase"; }
  static const char* StaticTypeName() { return "Vorkelgame.Quality.Runtime.QualityFeatureUnitBase"; }

  virtual EQualityFeature Feature() const { return EQualityFeature::None; }
  // Re-applies unconditionally.
  virtual void Refresh() {}
  // Releases what the unit built.
  virtual void Clear() {}
  // One-time set-up before registration.
  virtual void OnAwake() {}
  virtual void set_QualityLevel(int level) { mQualityLevel = level; }
  virtual int QualityLevel() const { return mQualityLevel; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int mQualityLevel = 0;
};

}  // namespace Vorkelgame::Quality::Runtime
