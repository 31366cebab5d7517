/*
 * Turns the lifecycle and clicks of a UI object into notifications keyed by componentId.
 * isOnEnable decides which of Awake and OnEnable may announce the object, so one activation does
 * not announce it twice.
 */
#include "world/camera/NoviceGuideComponent.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/NotificationCenter.h"

namespace Vorkelgame::NoviceGuide {

bool NoviceGuideComponent::isInForceGuide = false;
int NoviceGuideComponent::curComponentId = -1;

void NoviceGuideComponent::AddGuideGameObject() {
  // Only 0 is refused here: an element with id -1 is still announced from OnEnable or by a direct
  // call, while Awake demands a positive id.
  if (componentId == 0) return;
  NotificationCenter::Instance().Dispatcher("addGuideGameObject", componentId, gameObject());
}

void NoviceGuideComponent::OnPointerClick() {
  if (componentId > 0) NotificationCenter::Instance().Dispatcher("startNextGuide", componentId);
}

void NoviceGuideComponent::Awake() {
  // With isOnEnable set, the announcement is left to OnEnable.
  if (componentId > 0 && !isOnEnable && isExecuteFunctionOnAwake) AddGuideGameObject();
}

void NoviceGuideComponent::OnEnable() {
  if (isOnEnable) AddGuideGameObject();
}

void NoviceGuideComponent::OnDestroy() {
  if (isRemoveGuideObj) NotificationCenter::Instance().Dispatcher("removeGuideGameObject", componentId);
}

void NoviceGuideComponent::Fields(engine::FieldArchive& a) {
  a("componentId", componentId);
  a("isOnEnable", isOnEnable);
  a("isRemoveGuideObj", isRemoveGuideObj);
  a("guideId", guideId);
  a("isOpenGuide", isOpenGuide);
  a("isExecuteFunctionOnAwake", isExecuteFunctionOnAwake);
}

}  // namespace Vorkelgame::NoviceGuide
