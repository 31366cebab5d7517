#pragma once
// Base of every engine object, and the weak handle code outside the engine holds.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Editor and save flags of an object. Hidden objects (HideInHierarchy) are left out of scene root
// lists and of finds by name; the save flags are recorded.
enum class HideFlags : int {
  None = 0, HideInHierarchy = 1, HideInInspector = 2, DontSaveInEditor = 4, NotEditable = 8,
  DontSaveInBuild = 16, DontUnloadUnusedAsset = 32, DontSave = 52, HideAndDontSave = 61,
};

namespace detail {
// Shared between an object and its handles; cleared when the object is destroyed.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // True once the object was destroyed (immediately, or at the end of the frame for Destroy).
  bool IsDestroyed() const { return destroyed_ || life_->object == nullptr; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Full registered type name ("Vorkelgame.Core.Runtime.X"); engine types use "engine.X" names
  // of their own ("engine.GameObject").
  virtual const char* TypeName() const { return "engine.Object"; }

  // Deferred to the end of the frame (or immediate when no player is running).
  static void Destroy(Object* o);
  static void DestroyImmediate(Object* o);

  const std::shared_ptr<detail::Life>& life() const { return life_; }

  HideFlags hideFlags() const { return hideFlags_; }
  void set_hideFlags(HideFlags f) { hideFlags_ = f; }
  bool IsHidden() const { return (static_cast<int>(hideFlags_) & static_cast<int>(HideFlags::HideInHierarchy)) != 0; }

 protected:
  // Runs once, when the object is destroyed, before it is freed.
  virtual void OnObjectDestroy() {}
  // False refuses destruction (a Transform only goes with its GameObject).
  virtual bool CanDestroy() const { return true; }
  // Frees the object's storage: scene objects are owned by their parent, assets by the asset store.
  virtual void Release();

 private:
  friend class ObjectStore;
  friend class GameObject;
  friend class Component;
  void MarkDestroyed();

  int id_;
  std::string name_;
  std::shared_ptr<detail::Life> life_;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  HideFlags hideFlags_ = HideFlags::None;
};

// Weak handle: reads as null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* o) {
    if (o && !o->IsDestroyed()) life_ = o->life();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!life_ || !life_->object) return nullptr;
    Object* o = life_->object;
    if (o->IsDestroyed()) return nullptr;
    return static_cast<T*>(o);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { life_.reset(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<detail::Life> life_;
};

// Owner of objects that do not live in a scene (assets, bundles, materials, textures).
class ObjectStore {
 public:
  template <class T, class... A>
  static T* New(A&&... args) {
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = p.get();
    Adopt(std::move(p));
    return raw;
  }
  static void Adopt(std::unique_ptr<Object> o);
  static size_t Count();
  // Destroys every stored object (player shutdown).
  static void Clear();

 private:
  friend class Object;
  static void Free(Object* o);
};

}  // namespace engine
