#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  int handle() const { return handle_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }
  bool isPersistent() const { return persistent_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::vector<Transform*> RootTransforms() const;
  // Every live object of the scene in hierarchy order (roots in order, depth first).
  std::vector<GameObject*> AllObjects() const;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  void Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Take(GameObject* go);
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void SetRootIndex(Transform* t, int index);
  // Moves go and its descendants from `from` into this scene.
  void MoveHierarchy(GameObject* go, Scene* from);

  int handle_ = 0;
  std::string name_;
  std::string path_;
  bool loaded_ = true;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  // A new empty loaded scene. Single mode first unloads every scene but the persistent set.
  static Scene* CreateScene(const std::string& name, const std::string& path = {},
                            LoadSceneMode mode = LoadSceneMode::Additive);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneByPath(const std::string& path);
  // Destroys every object of the scene (OnDestroy runs) and removes it.
  static bool UnloadScene(Scene* scene);
  // The set of objects kept across scene loads.
  static Scene* Persistent();
  // Loaded scenes then the persistent set.
  static std::vector<Scene*> AllScenes();
  // Destroys every scene and object (used at shutdown and between tests).
  static void Reset();

  using SceneEvent = std::function<void(Scene*)>;
  static int AddSceneLoaded(SceneEvent fn);
  static int AddSceneUnloaded(SceneEvent fn);
  static void RemoveListener(int id);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  static void NotifyLoaded(Scene* s);
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
  for (Scene* s : AllScenes())
    for (GameObject* go : s->AllObjects()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
  return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* s : AllScenes())
    for (GameObject* go : s->AllObjects()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
  return out;
}

}  // namespace engine
