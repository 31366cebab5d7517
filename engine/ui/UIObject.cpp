/*
 * Builds UI scene objects by creating a plain object and then making sure its transform is a
 * RectTransform.
 */
#include "engine/ui/UIObject.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
  GameObject* go = parent ? GameObject::Create(name, parent->gameObject()->scene()) : GameObject::Create(name);
  // Runs before parenting because it may replace the transform; go->transform() below must fetch
  // the new one.
  GetOrAddRectTransform(go);
  if (parent) {
    go->set_layer(parent->gameObject()->layer());
    go->transform()->SetParent(parent, false);
  }
  return go;
}

RectTransform* GetOrAddRectTransform(GameObject* go) {
  if (!go || go->IsDestroyed()) return nullptr;
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
  return go->AddComponent<RectTransform>();
}

}  // namespace engine::ui
