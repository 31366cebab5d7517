/*
 * Keeps the loaded scenes, their objects and the listeners for loading and unloading. A Scene owns
 * its objects in unordered storage and holds their order in a separate list of root transforms,
 * with the rest reached through children. SceneManager works on one shared state: the listed
 * scenes, the active one among them, a persistent scene apart from the list, and the unloaded
 * scenes. Unloading destroys the objects first, then delists the scene, picks a new active one and
 * calls the listeners.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct SceneState {
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  std::vector<std::unique_ptr<Scene>> dead;
  Scene* active = nullptr;
  int nextHandle = 1;
  // One counter serves both listener maps, so an id is never in both and RemoveListener can erase
  // from each without knowing the kind.
  int nextListener = 1;
  std::map<int, SceneManager::SceneEvent> loaded, unloaded;
};

// Built on first use, so it also works when called while other static objects are being set up.
SceneState& S() {
  static SceneState s;
  return s;
}

// Parents come before their children. A destroyed transform ends the walk for everything below it.
void CollectDepthFirst(Transform* t, std::vector<GameObject*>& out) {
  if (t->IsDestroyed()) return;
  out.push_back(t->gameObject());
  for (Transform* c : t->children()) CollectDepthFirst(c, out);
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_)
    if (!t->IsDestroyed() && !t->gameObject()->IsHidden()) out.push_back(t->gameObject());
  return out;
}

// A copy that includes destroyed and hidden roots; callers can change the scene while going
// through it.
std::vector<Transform*> Scene::RootTransforms() const { return roots_; }

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_) CollectDepthFirst(t, out);
  return out;
}

// Keeps the rule Take depends on: objects_[go->sceneSlot_] is `go`. The root list is not touched.
void Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  go->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(go));
}

// Constant time: the last object takes the freed slot (the storage has no order of its own).
std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
  if (!go || go->scene_ != this) return nullptr;
  const size_t pos = go->sceneSlot_;
  if (pos >= objects_.size() || objects_[pos].get() != go) return nullptr;
  auto p = std::move(objects_[pos]);
  // Taking B from [A, B, C, D] gives [A, D, C], with D's slot changed from 3 to 1. The last object
  // needs no move.
  if (pos + 1 != objects_.size()) {
    objects_[pos] = std::move(objects_.back());
    objects_[pos]->sceneSlot_ = pos;
  }
  objects_.pop_back();
  return p;
}

void Scene::AddRoot(Transform* t) { roots_.push_back(t); }
void Scene::RemoveRoot(Transform* t) { std::erase(roots_, t); }

void Scene::SetRootIndex(Transform* t, int index) {
  std::erase(roots_, t);
  // Clamped after the removal, so the index counts among the other roots: moving A in [A, B, C] to
  // 5 gives [B, C, A], and a negative index puts it first.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, t);
}

// Moves ownership of the object and its descendants but leaves both root lists alone. An object
// not stored in `from` stays where it is, though its children are still visited.
void Scene::MoveHierarchy(GameObject* go, Scene* from) {
  if (!from || from == this) return;
  if (auto p = from->Take(go)) Adopt(std::move(p));
  for (Transform* c : go->transform()->children()) MoveHierarchy(c->gameObject(), from);
}

Scene* SceneManager::CreateScene(const std::string& name, const std::string& path, LoadSceneMode mode) {
  auto& s = S();
  // The persistent scene is not in this list and so survives a Single load.
  if (mode == LoadSceneMode::Single) {
    while (!s.scenes.empty()) UnloadScene(s.scenes.front().get());
  }
  auto scene = std::make_unique<Scene>();
  scene->handle_ = s.nextHandle++;
  scene->name_ = name;
  scene->path_ = path;
  Scene* raw = scene.get();
  s.scenes.push_back(std::move(scene));
  // A scene added beside others becomes active only when none is. It is listed and active before
  // the listeners hear of it.
  if (!s.active || mode == LoadSceneMode::Single) s.active = raw;
  NotifyLoaded(raw);
  return raw;
}

void SceneManager::NotifyLoaded(Scene* scene) {
  // Works on a copy, so a listener may add or remove listeners. One removed during the round is
  // still called in it.
  auto copy = S().loaded;
  for (auto& [id, fn] : copy) fn(scene);
}

Scene* SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
  auto& s = S();
  // Only listed scenes qualify: null, an unloaded scene or the persistent one gives false and
  // changes nothing.
  for (auto& p : s.scenes)
    if (p.get() == scene) {
      s.active = scene;
      return true;
    }
  return false;
}

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int i) {
  auto& v = S().scenes;
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& p : S().scenes)
    if (p->name() == name) return p.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(const std::string& path) {
  for (auto& p : S().scenes)
    if (p->path() == path) return p.get();
  return nullptr;
}

Scene* SceneManager::Persistent() {
  auto& s = S();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>();
    s.persistent->handle_ = s.nextHandle++;
    s.persistent->name_ = "DontDestroyOnLoad";
    s.persistent->persistent_ = true;
  }
  return s.persistent.get();
}

std::vector<Scene*> SceneManager::AllScenes() {
  std::vector<Scene*> out;
  for (auto& p : S().scenes) out.push_back(p.get());
  // Comes last, and is not created by asking.
  if (S().persistent) out.push_back(S().persistent.get());
  return out;
}

static void DestroyAllObjects(Scene* scene) {
  Lifecycle::FrameScope frame;
  // Gathers the roots before destroying the first, so the walk does not depend on a list that
  // destruction may alter.
  std::vector<GameObject*> roots;
  for (Transform* t : scene->RootTransforms())
    if (!t->IsDestroyed()) roots.push_back(t->gameObject());
  for (GameObject* go : roots) Object::DestroyImmediate(go);
}

bool SceneManager::UnloadScene(Scene* scene) {
  auto& s = S();
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](auto& p) { return p.get() == scene; });
  if (it == s.scenes.end()) return false;
  // The scene is still listed and marked as loaded while its objects are destroyed.
  DestroyAllObjects(scene);
  scene->loaded_ = false;
  // Unloaded scenes stay allocated so a stale pointer reads as "not loaded" instead of freed memory.
  s.dead.push_back(std::move(*it));
  s.scenes.erase(it);
  if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
  auto copy = s.unloaded;
  for (auto& [id, fn] : copy) fn(scene);
  return true;
}

// Clears scenes and objects, but listeners and the handle and id counters carry on.
void SceneManager::Reset() {
  auto& s = S();
  while (!s.scenes.empty()) UnloadScene(s.scenes.back().get());
  if (s.persistent) {
    DestroyAllObjects(s.persistent.get());
    s.persistent.reset();
  }
  s.active = nullptr;
  Lifecycle::ProcessPendingDestroys();
}

int SceneManager::AddSceneLoaded(SceneEvent fn) {
  int id = S().nextListener++;
  S().loaded[id] = std::move(fn);
  return id;
}
int SceneManager::AddSceneUnloaded(SceneEvent fn) {
  int id = S().nextListener++;
  S().unloaded[id] = std::move(fn);
  return id;
}
void SceneManager::RemoveListener(int id) {
  S().loaded.erase(id);
  S().unloaded.erase(id);
}

}  // namespace engine
