#pragma once
// Single scene component found or created on first use. A created one lives on its own object
// named "(singleton) " plus the type's full name, kept across scene loads.
#include <mutex>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {

template <class T>
class GameObjectSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard lock(mLock());
    if (T* t = mInstance().get()) return t;
    Registered();
    mInstance() = engine::SceneManager::FindObjectOfType<T>();
    if (T* t = mInstance().get()) return t;
    engine::GameObject* go = engine::GameObject::Create("");
    T* created = go->AddComponent<T>();
    mInstance() = created;
    go->set_name(std::string("(singleton) ") + T::StaticTypeName());
    engine::GameObject::DontDestroyOnLoad(go);
    return mInstance().get();
  }
  // The stored component, unchanged; never searches or creates.
  static T* getInstance() { return mInstance().get(); }
  static bool IsDestroy() { return mApplicationIsQuitting(); }

  // The destruction handler (scripts can call it too).
  void OnDestroy() final {
    mApplicationIsQuitting() = true;
    onDestroy();
  }

 protected:
  virtual void onDestroy() {}

 private:
  static engine::Ref<T>& mInstance() {
    static engine::Ref<T> r;
    return r;
  }
  static std::recursive_mutex& mLock() {
    static std::recursive_mutex m;
    return m;
  }
  static bool& mApplicationIsQuitting() {
    static bool q = false;
    return q;
  }
  static void Registered() {
    static bool once = false;
    if (once) return;
    once = true;
    SingletonRegistry::Add([] {
      mInstance().reset();
      mApplicationIsQuitting() = false;
      once = false;
    });
  }
};

}  // namespace Vorkelgame
