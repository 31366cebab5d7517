/*
 * Shows or hides an object through the scale of its transform; the object overload forwards to the
 * transform one, where the work happens.
 */
#include "ui/events/UIUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {

void UIUtils::SetActive(engine::GameObject* panel, bool isActive) {
  if (panel) SetActive(panel->transform(), isActive);
}

void UIUtils::SetActive(engine::Transform* panel, bool isActive) {
  if (!panel) return;
  panel->set_localScale(isActive ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
}

}  // namespace Vorkelgame
