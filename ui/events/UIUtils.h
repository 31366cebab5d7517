#pragma once
// Showing and hiding by scale: the object stays active (its scripts, routines and layout keep
// running) but a collapsed scale is neither drawn nor hit.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vorkelgame {

class UIUtils {
 public:
  // Local scale (1, 1, 1) when isActive, (0, 0, 0) otherwise; nothing for null.
  static void SetActive(engine::GameObject* panel, bool isActive);
  static void SetActive(engine::Transform* panel, bool isActive);
};

}  // namespace Vorkelgame
