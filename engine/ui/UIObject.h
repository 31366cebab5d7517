#pragma once
// Creating UI objects: scene objects whose transform is a RectTransform.
#include <string>

namespace engine {
class GameObject;
class Transform;
class RectTransform;
}  // namespace engine

namespace engine::ui {

// A new object with a RectTransform, under `parent` (keeping local values) or as a root of the active
// scene; it takes the parent's layer.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// The object's RectTransform, replacing its plain Transform when it has none yet; null for null.
RectTransform* GetOrAddRectTransform(GameObject* go);

}  // namespace engine::ui
