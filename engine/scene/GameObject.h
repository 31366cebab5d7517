#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class Transform;
namespace detail {
struct PrefabBuilder;

// dynamic_cast<T*> of a component, remembered per dynamic type: whether objects of a type convert
// to T, and at which offset, depends on the type alone. A few types per T are kept at hand.
template <class T>
T* ComponentAs(Component* c) {
  struct Memo {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool ok = false;
  };
  static thread_local Memo memo[8];
  const std::type_info* type = &typeid(*c);
  const auto key = reinterpret_cast<std::uintptr_t>(type);
  Memo& m = memo[((key >> 3) ^ (key >> 6)) & 7];
  if (m.type == type) return m.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + m.offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  m.type = type;
  m.ok = t != nullptr;
  m.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
  return t;
}
}  // namespace detail

class GameObject final : public Object {
 public:
  const char* TypeName() const override { return "engine.GameObject"; }
  static const char* StaticTypeName() { return "engine.GameObject"; }

  // Creates an object in the active scene (a default scene is made when none exists).
  static GameObject* Create(const std::string& name = "New Game Object");
  static GameObject* Create(const std::string& name, Scene* scene);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date when this object or one above it changes activeSelf or parent.
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int l) {
    if (l == layer_) return;
    layer_ = l;
    ++layerChanges_;
  }
  // Layer changes of all objects so far: views that keep layers read them again when it moves.
  static uint64_t layerChanges() { return layerChanges_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
  }
  // Adds a component by registered type name; null when the name is unknown.
  Component* AddComponent(const std::string& typeName);
  Component* Attach(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get()); t && !t->IsDestroyed()) return t;
    return nullptr;
  }
  Component* GetComponent(const std::string& typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get()); t && !t->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed (lets callers keep what they looked up).
  uint32_t componentsVersion() const { return componentsVersion_; }
  // Component additions and removals of all objects so far: views that keep what they looked up on
  // many objects check it before checking each object's componentsVersion.
  static uint64_t componentChanges() { return componentChanges_; }

  // Delivers a platform callback to every behaviour of this object that handles `method`.
  bool SendMessage(const std::string& method, const std::string& text);
  // Finds an active object by name, or by a path "a/b/c" from a root.
  static GameObject* Find(const std::string& name);
  // Delivers to every object named `objectName` (main thread).
  static bool SendMessageTo(const std::string& objectName, const std::string& method, const std::string& text);

  // Moves a root object (or the root of this one) into the persistent set, kept across scene loads.
  static void DontDestroyOnLoad(GameObject* go);

  // Deep copy of the hierarchy: components are recreated by type and their fields copied.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  // As above; with `instantiateInWorldSpace` the copy keeps the original's world position, rotation
  // and scale under `parent` (else its local values).
  static GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace);

 protected:
  void OnObjectDestroy() override;
  void Release() override;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend struct detail::PrefabBuilder;
  GameObject() = default;
  // A new root object of `scene` (the persistent scene when null) with its transform, active itself
  // as `activeSelf` from the start (nothing exists yet that its activation would reach), with room
  // for `components` components besides the transform. Create(name, scene) is the active one.
  static GameObject* CreateBuilt(const std::string& name, Scene* scene, bool activeSelf, size_t components);
  void PropagateActive(bool wasActive);
  // Recomputes activeInHierarchy below a change of activeSelf or parent.
  void RefreshActiveInHierarchy();
  void ApplyActiveInHierarchy(bool parentActive);
  void RemoveComponent(Component* c);

  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // position in the scene's object storage
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
  static inline uint64_t componentChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  std::string tag_ = "Untagged";
};

// True for an object flagged not to be saved (DontSave, HideAndDontSave): a component made it for its own
// use, so Instantiate does not copy it and the prefab writer leaves it out.
bool IsUnsaved(const GameObject* go);

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::AddComponent() const {
  return gameObject_ ? gameObject_->AddComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
