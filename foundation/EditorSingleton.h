/*
 * Three singleton templates that create their instance on first access. The two plain ones own it
 * through a unique_ptr until Release; MonoSingleton keeps only a Ref to a component living on a
 * game object. Access is not locked, so first use from several threads at once needs outside
 * ordering.
 */
#pragma once
// Bases with explicit start-up and release: the editor tool's singleton, and the unused FOW pair.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/SingletonRegistry.h"

namespace com::vorkelgame::tools {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  static T& I() {
    if (!m_instance()) {
      m_instance() = std::make_unique<T>();
      // Runs after the pointer is stored, so Init may call I() and gets this object instead of
      // creating a second one.
      m_instance()->Init();
    }
    return *m_instance();
  }
  // Destroys the object without calling Dispose; the next I() builds and initialises a new one.
  static void Release() { m_instance().reset(); }
  void StartUp() {}
  virtual void Init() {}
  virtual void Dispose() = 0;

 private:
  static std::unique_ptr<T>& m_instance() {
    static std::unique_ptr<T> p;
    return p;
  }
};

}  // namespace com::vorkelgame::tools

namespace FOW {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  static T& instance() {
    if (!m_instance()) {
      m_instance() = std::make_unique<T>();
      m_instance()->Init();
    }
    return *m_instance();
  }
  static void Release() { m_instance().reset(); }
  void Startup() {}
  virtual void Init() {}
  virtual void Dispose() {}

 private:
  static std::unique_ptr<T>& m_instance() {
    static std::unique_ptr<T> p;
    return p;
  }
};

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* instance() {
    // Looks in the stored reference, then in the scene, and only then creates an object, placed
    // under "Boot" if that exists.
    if (T* t = m_instance().get()) return t;
    if (T* found = engine::SceneManager::FindObjectOfType<T>()) {
      m_instance() = found;
      return found;
    }
    engine::GameObject* go = engine::GameObject::Create(engine::ShortTypeName(T::StaticTypeName()));
    if (engine::GameObject* boot = engine::GameObject::Find("Boot")) go->transform()->SetParent(boot->transform());
    go->AddComponent<T>();
    // Returns what Awake stored, so a T that overrides Awake has to call this base version.
    return m_instance().get();
  }
  void Startup() {}
  virtual void Init() {}
  virtual void Dispose() {}
  void DestroySelf() {
    // Dispose runs while instance() still returns this object.
    Dispose();
    m_instance().reset();
    engine::Object::Destroy(gameObject());
  }

 protected:
  void Awake() override {
    // A further component does not replace the stored one, but it is still kept across scene loads
    // and initialised.
    if (!m_instance()) {
      m_instance() = static_cast<T*>(this);
      Vorkelgame::SingletonRegistry::Add([] { m_instance().reset(); });
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Init();
  }

 private:
  static engine::Ref<T>& m_instance() {
    static engine::Ref<T> r;
    return r;
  }
};

}  // namespace FOW
