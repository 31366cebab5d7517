/*
 * Keeps one feature's level and passes it to the registered units. Switch stores the level before
 * anything else, so a unit added during the walk gets the new one. mSwitching tells
 * RemoveQualityFeatureUnit that a walk is running, and the outermost Switch sweeps the emptied
 * entries.
 */
#include "render/quality/QualityFeatureBase.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace Vorkelgame::Quality::Runtime {

void QualityFeatureBase::Switch(int level) {
  mLevel = level;
  OnSwitch(level);
  // A unit told its level may destroy units or register new ones: removals during the walk only
  // empty their entry, new units are appended (and already hold the level).
  const bool outer = !mSwitching;
  mSwitching = true;
  // Walks by index and rereads the size, because an added unit can reallocate the vector.
  for (size_t i = 0; i < QualityFeatureUnitBases.size(); ++i) {
    QualityFeatureUnitBase* unit = QualityFeatureUnitBases[i].get();
    if (!unit || !unit->gameObject() || unit->gameObject()->IsDestroyed()) continue;
    unit->set_QualityLevel(level);
  }
  if (outer) {
    mSwitching = false;
    std::erase_if(QualityFeatureUnitBases, [](const auto& r) { return !r; });
  }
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
  // A feature that was never switched passes on -1.
  unit->set_QualityLevel(mLevel);
  QualityFeatureUnitBases.emplace_back(unit);
}

void QualityFeatureBase::RemoveQualityFeatureUnit(QualityFeatureUnitBase* unit) {
  if (!unit) {
    Logman::LogError("Unit is null!!!");
    return;
  }
  // Erasing here would shift the walk: dropping entry 0 while at index 2 moves entry 3 to 2, and
  // it would be skipped.
  if (mSwitching) {
    for (auto& r : QualityFeatureUnitBases)
      if (r.get() == unit) r.reset();
    return;
  }
  std::erase_if(QualityFeatureUnitBases, [unit](const auto& r) { return !r || r.get() == unit; });
}

}  // namespace Vorkelgame::Quality::Runtime
