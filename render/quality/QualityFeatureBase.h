#pragma once
// Base of every quality feature object: the feature's level, its registered scene units, the
// device support test and the global settings a switch applies.
#include <vector>

#include "engine/core/Object.h"

namespace Vorkelgame::Quality::Runtime {

class QualityFeatureUnitBase;

class QualityFeatureBase {
 public:
  virtual ~QualityFeatureBase() = default;

  virtual bool IsSupported() const { return true; }
  // Applies the feature's global settings.
  virtual void OnSwitch(int level) {}

  int Level() const { return mLevel; }
  // Sets the level, applies the settings, then tells every registered unit whose object is still
  // there, in registration order.
  void Switch(int level);
  // A missing unit logs "Unit is null!!!"; a listed one "Already contain unit ..."; otherwise the unit
  // receives the current level and is listed.
  void AddQualityFeatureUnit(QualityFeatureUnitBase* unit);
  void RemoveQualityFeatureUnit(QualityFeatureUnitBase* unit);
  int UnitCount() const { return static_cast<int>(QualityFeatureUnitBases.size()); }

 protected:
  std::vector<engine::Ref<QualityFeatureUnitBase>> QualityFeatureUnitBases;
  int mLevel = -1;

 private:
  bool mSwitching = false;
};

}  // namespace Vorkelgame::Quality::Runtime
