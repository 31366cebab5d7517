#include "render/quality/QualityFeatureBase.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace Vorkelgame::Quality::Runtime {

void QualityFeatureBase::Switch(int level) {
  mLevel = level;
  OnSwitch(level);
  // A unit told its level may destroy objects; work on a copy and skip what is gone.
  const auto units = QualityFeatureUnitBases;
  for (const auto& ref : units) {
    QualityFeatureUnitBase* unit = ref.get();
    if (!unit || !unit->gameObject() || unit->gameObject()->IsDestroyed()) continue;
    unit->set_QualityLevel(level);
  }
  std::erase_if(QualityFeatureUnitBases, [](const auto& r) { return !r; });
}

void QualityFeatureBase::AddQualityFeatureUnit(QualityFeatureUnitBase* unit) {
  if (!unit) {
    Logman::LogError("Unit is null!!!");
    return;
  }
  for (const auto& r : QualityFeatureUnitBases)
    if (r.get() == unit) {
      Logman::LogError("Already contain unit " + FeatureName(unit->Feature()) + " " +
                       (unit->gameObject() ? unit->gameObject()->name() : std::string()) + "!!!");
      return;
    }
  unit->set_QualityLevel(mLevel);
  QualityFeatureUnitBases.emplace_back(unit);
}

void QualityFeatureBase::RemoveQualityFeatureUnit(QualityFeatureUnitBase* unit) {
  if (!unit) {
    Logman::LogError("Unit is null!!!");
    return;
  }
  std::erase_if(QualityFeatureUnitBases, [unit](const auto& r) { return !r || r.get() == unit; });
}

}  // namespace Vorkelgame::Quality::Runtime
