/*
 * Registers after OnAwake, since registration delivers a level at once, and clears the unit before
 * removing it.
 */
#include "render/quality/QualityFeatureUnitBase.h"

#include "render/quality/QualityManager.h"

namespace Vorkelgame::Quality::Runtime {

void QualityFeatureUnitBase::Awake() {
  OnAwake();
  QualityManager::Instance().Register(this);
}

void QualityFeatureUnitBase::OnDestroy() {
  Clear();
  QualityManager::Instance().Remove(this);
}

}  // namespace Vorkelgame::Quality::Runtime
