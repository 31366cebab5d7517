#pragma once
// Scene helpers: instantiate at a pose, find objects by tag.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Instantiate with the copy's root placed at the world `position` and `rotation` before it wakes.
GameObject* InstantiateAt(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
// The first active object with `tag` (scene order), or null.
GameObject* FindWithTag(const std::string& tag);
// Every active object with `tag`.
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine
