/*
 * Loads and unloads scenes stored in bundles and tracks the state of each by its path. LoadScene
 * prepares the scene's bundle, SceneOperations checks the document and schedules an operation, and
 * the operation's completion comes back through Track to loadFinish or unloadFinish. GameSceneMaps
 * owns the records, GameSceneList orders the loaded ones from oldest to newest, and AsyncSceneMap
 * ties a pending operation to its record. Erasing an entry from AsyncSceneMap is how an operation
 * is abandoned: its completion then finds no scene to update.
 */
#include "content/GameSceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/AssetBundleManager.h"
#include "content/AssetBundleUnit.h"
#include "content/GameLoader.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/AssetGarbage.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "foundation/Callbacker.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "foundation/SearchHelper.h"
#include "render/features/LSettings.h"

namespace Vorkelgame {
namespace {

constexpr const char* kAssetsPrefix = "Assets/";

// The bytes of a scene asset of that path in a loaded bundle, or nothing.
bool FindSceneDocument(const std::string& scenePath, std::string& bytes) {
  for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
    // The kind is checked first, so a bundle that doesn't hold the path as a scene is not asked to
    // load it.
    if (bundle->GetAssetKind(scenePath) != engine::bundle::kind::Scene) continue;
    engine::Object* asset = bundle->LoadAsset(scenePath, engine::bundle::kind::Scene);
    if (auto* raw = dynamic_cast<engine::RawAsset*>(asset)) {
      bytes = raw->bytes();
      return true;
    }
    if (auto* text = dynamic_cast<engine::TextAsset*>(asset)) {
      bytes = text->bytes();
      return true;
    }
  }
  return false;
}

// Carries an already validated document to the moment the scheduled operation executes; the scene
// is created only then, not when the load is requested.
class SceneLoadOperation : public engine::AsyncOperation {
 public:
  SceneLoadOperation(std::string path, nlohmann::json document, engine::LoadSceneMode mode)
      : path_(std::move(path)), document_(std::move(document)), mode_(mode) {}

  static std::shared_ptr<engine::AsyncOperation> Start(std::string path, nlohmann::json document,
                                                       engine::LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>(std::move(path), std::move(document), mode);
    Schedule(op);
    return op;
  }

 private:
  void Execute() override {
    engine::Scene* scene =
        engine::SceneManager::CreateScene(SceneOperations::SceneNameOfPath(path_), path_, mode_);
    engine::PrefabFormat::ReadScene(document_, scene);
    // Frees the parsed JSON at once, since callers may hold the finished operation for longer.
    document_ = nullptr;
  }

  std::string path_;
  nlohmann::json document_;
  engine::LoadSceneMode mode_;
};

// Keeps the scene's handle instead of a pointer, because the scene may be gone by the time this
// executes. When no scene has the handle, nothing is unloaded.
class SceneUnloadOperation : public engine::AsyncOperation {
 public:
  explicit SceneUnloadOperation(int handle) : handle_(handle) {}

  static std::shared_ptr<engine::AsyncOperation> Start(int handle) {
    auto op = std::make_shared<SceneUnloadOperation>(handle);
    Schedule(op);
    return op;
  }

 private:
  void Execute() override {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
      if (scene->handle() == handle_) {
        engine::SceneManager::UnloadScene(scene);
        return;
      }
    }
  }

  int handle_;
};

}  // namespace

// ---- engine operations ------------------------------------------------------------------------

std::shared_ptr<engine::AsyncOperation> SceneOperations::LoadSceneAsync(const std::string& scenePath,
                                                                        engine::LoadSceneMode mode) {
  std::string bytes;
  if (!FindSceneDocument(scenePath, bytes)) {
    engine::Debug::LogError("Scene '" + scenePath + "' couldn't be loaded: it is in no loaded bundle");
    return nullptr;
  }
  // Exceptions are off: broken JSON gives a discarded value, which is_object rejects below.
  nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  std::string error;
  // For a value that is no object this is merely a placeholder; the check below stops at is_object
  // before it looks at roots.
  const auto roots = document.is_object() ? document.find("roots") : document.end();
  bool valid = document.is_object() && document.value("format", 0) == engine::PrefabFormat::kFormatVersion &&
               roots != document.end() && roots->is_array();
  if (valid) {
    // Every root is validated before anything is scheduled, so a bad node fails the request here
    // and not halfway through building the scene.
    for (const auto& node : *roots)
      if (!engine::PrefabFormat::ValidateNode(node, &error)) {
        valid = false;
        break;
      }
  }
  if (!valid) {
    engine::Debug::LogError("Scene '" + scenePath + "' couldn't be loaded: invalid scene document " + error);
    return nullptr;
  }
  return SceneLoadOperation::Start(scenePath, std::move(document), mode);
}

std::shared_ptr<engine::AsyncOperation> SceneOperations::UnloadSceneAsync(const std::string& scenePath) {
  engine::Scene* scene = engine::SceneManager::GetSceneByPath(scenePath);
  if (!scene || !scene->isLoaded()) return nullptr;
  // One scene has to remain, so a request that would leave none is refused with null.
  if (engine::SceneManager::sceneCount() <= 1) {
    engine::Debug::LogError("Unloading the last loaded scene " + scenePath + " is not supported");
    return nullptr;
  }
  return SceneUnloadOperation::Start(scene->handle());
}

// The last path part without its extension: "Assets/Maps/City.scene" gives "City". A dot in first
// place is kept, so ".scene" stays ".scene".
std::string SceneOperations::SceneNameOfPath(const std::string& scenePath) {
  const size_t slash = scenePath.rfind('/');
  std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// ---- GameScene --------------------------------------------------------------------------------

GameScene::GameScene(std::string sceneName, std::string scenePath, bool isStart)
    : SceneName(std::move(sceneName)), ScenePath(std::move(scenePath)), IsStart(isStart) {
  Callbacks.reserve(5);
}

// Describes a scene that is already loaded, without a bundle. The name keeps its folders so that
// getScenePathBySceneName can rebuild the path from it: "Assets/Maps/City.scene" becomes
// "Maps/City".
GameScene::GameScene(const engine::Scene* scene) {
  Callbacks.reserve(5);
  if (scene && scene->isLoaded()) {
    ScenePath = scene->path();
    std::string name = ScenePath;
    if (name.rfind(kAssetsPrefix, 0) == 0) name.erase(0, std::string_view(kAssetsPrefix).size());
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // Cuts at a dot only in the last part, so a dot in a folder name, as in "v1.2/City", is left
    // alone.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
    SceneName = name;
    Status = EGameSceneStatus::Loaded;
    IsStart = true;
  } else {
    Logman::LogError("Scene not loaded!");
    Status = EGameSceneStatus::Error;
  }
}

bool GameScene::Prepare() {
  const bool ok = getBundle();
  Status = ok ? EGameSceneStatus::NotLoaded : EGameSceneStatus::Error;
  return ok;
}

// Takes hold of the bundle that contains the scene; it must be loaded before LoadSceneAsync, which
// searches loaded bundles only. A start scene needs none. A unit that comes back without a bundle
// is handed back at once, so a failure keeps no hold on it.
bool GameScene::getBundle() {
  if (IsStart) return true;
  std::string lower = SceneName;
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 127 can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string bundleName = PathHelper::GetBundleNameByAssetPath(lower, true);
  AssetBundleManager& registry = AssetBundleManager::Instance();
  AssetBundleUnit* unit = registry.GetABUnitByBundleName(bundleName, true);
  if (!unit) return false;
  if (unit->Bundle()) {
    ABUnit = unit;
    // Remembered so that GiveBundleBack can tell whether the unit still stands for this scene's
    // bundle.
    mABGeneration = unit->Generation();
    return true;
  }
  registry.UnloadAssetBundle(unit);
  ABUnit = nullptr;
  return false;
}

// Looked up by path on each call instead of kept, so a scene destroyed in the meantime gives null
// and not a dangling pointer.
engine::Scene* GameScene::GetScene() const {
  engine::Scene* scene = engine::SceneManager::GetSceneByPath(ScenePath);
  return scene && scene->isLoaded() ? scene : nullptr;
}

void GameScene::InvokeCallbacks() {
  // The list is moved out first: a callback may request this scene again and add to Callbacks,
  // which must not change the list being walked.
  auto waiting = std::move(Callbacks);
  Callbacks.clear();
  for (Callbacker* c : waiting)
    if (c) c->Call(true);
}

void GameScene::GiveBundleBack() {
  // Cleared before the unit is given back, so a second call finds null and does nothing.
  AssetBundleUnit* unit = ABUnit;
  ABUnit = nullptr;
  // A registry reset hands every unit back to its pool; a reused unit is not ours any more.
  if (unit && unit->Generation() == mABGeneration && AssetBundleManager::Exists())
    AssetBundleManager::Instance().UnloadAssetBundle(unit);
}

// Returns the record to None, which makes the next LoadScene prepare the bundle again. Waiting
// callers are released without being called, unlike in InvokeCallbacks. The record itself stays in
// GameSceneMaps.
void GameScene::Release() {
  GiveBundleBack();
  Status = EGameSceneStatus::None;
  auto waiting = std::move(Callbacks);
  Callbacks.clear();
  for (Callbacker* c : waiting)
    if (c) c->Release();
  AO.reset();
}

// ---- GameSceneManager -------------------------------------------------------------------------

GameSceneManager::GameSceneManager() : mAlive(std::make_shared<GameSceneManager*>(this)) {}

GameSceneManager::~GameSceneManager() {
  *mAlive = nullptr;
  // Nobody is left to answer: waiting callers are released.
  for (auto& [path, scene] : GameSceneMaps) {
    auto waiting = std::move(scene->Callbacks);
    for (Callbacker* c : waiting)
      if (c) c->Release();
  }
}

std::string GameSceneManager::getScenePathBySceneName(const std::string& sceneName) {
  return kAssetsPrefix + sceneName + SearchHelper::SceneFileExt;
}

void GameSceneManager::Init() {
  if (mInit) return;
  auto start = std::make_unique<GameScene>(engine::SceneManager::GetActiveScene());
  mStartScenePath = start->ScenePath;
  // Taken before the map receives ownership, because start is empty afterwards.
  GameScene* raw = start.get();
  GameSceneMaps[start->ScenePath] = std::move(start);
  GameSceneList.push_back(raw);
  mInit = true;
}

void GameSceneManager::initCheck() {
  if (mInit) return;
  Logman::LogError("GameSceneManager not init yet, now init!");
  Init();
}

const GameScene* GameSceneManager::Find(const std::string& sceneName) const {
  auto it = GameSceneMaps.find(getScenePathBySceneName(sceneName));
  return it == GameSceneMaps.end() ? nullptr : it->second.get();
}

void GameSceneManager::UnloadUnusedAssets() { engine::AssetGarbage::UnloadUnusedAssets(); }

// Links an operation to its record and routes its completion. The callback holds only a weak
// pointer to mAlive, and the destructor sets the pointer inside to null, so an operation that
// finishes after the manager is gone does nothing.
void GameSceneManager::Track(const std::shared_ptr<engine::AsyncOperation>& op, GameScene* scene, bool load) {
  AsyncSceneMap[op.get()] = scene;
  std::weak_ptr<GameSceneManager*> alive = mAlive;
  op->AddCompletedCallback([alive, load](engine::AsyncOperation& done) {
    auto owner = alive.lock();
    if (!owner || !*owner) return;
    if (load) (*owner)->loadFinish(done);
    else (*owner)->unloadFinish(done);
  });
}

// Returns the pending operation, or null both on failure and when the scene is already loaded; the
// callback tells the two apart, called with true for a loaded scene and released on failure.
std::shared_ptr<engine::AsyncOperation> GameSceneManager::LoadScene(const std::string& sceneName,
                                                                    engine::LoadSceneMode mode, Callbacker* callback) {
  initCheck();
  const std::string path = getScenePathBySceneName(sceneName);
  GameScene* scene = nullptr;
  std::unique_ptr<GameScene> fresh;
  if (auto it = GameSceneMaps.find(path); it != GameSceneMaps.end()) {
    scene = it->second.get();
    switch (scene->Status) {
      case EGameSceneStatus::Loaded:
        if (callback) callback->Call(true);
        return nullptr;
      case EGameSceneStatus::Loading:
        // A second request joins the running load: it shares the operation and is answered
        // together with the first.
        scene->Callbacks.push_back(callback);
        return scene->AO;
      case EGameSceneStatus::Unloading:
        if (!scene->AO) {
          Logman::Error("GameSceneManager.LoadScene->{0} AsyncOperation is null!", sceneName);
          if (callback) callback->Release();
          return nullptr;
        }
        // Loading again overrides the unload. With its entry erased, the old completion no longer
        // touches this record; Release then drops the unload's waiting callers and sets None, so
        // the bundle is prepared below.
        AsyncSceneMap.erase(scene->AO.get());
        scene->Release();
        break;
      default:
        break;
    }
  } else {
    // Held here until an operation exists, so a failed first load leaves no record in the map.
    fresh = std::make_unique<GameScene>(sceneName, path, !mStartScenePath.empty() && path == mStartScenePath);
    scene = fresh.get();
  }

  if (scene->Status == EGameSceneStatus::None && !scene->Prepare()) {
    if (callback) callback->Release();
    return nullptr;
  }

  if (mode == engine::LoadSceneMode::Single) {
    // A single load replaces the loaded scenes, so their records give back their bundles, newest
    // first.
    for (auto it = GameSceneList.rbegin(); it != GameSceneList.rend(); ++it) (*it)->Release();
    GameSceneList.clear();
    // Loads still pending are abandoned; unloads stay tracked, so their callers still hear of the
    // completion.
    for (auto it = AsyncSceneMap.begin(); it != AsyncSceneMap.end();) {
      if (it->second->Status == EGameSceneStatus::Unloading) {
        ++it;
        continue;
      }
      it->second->Release();
      // erase returns the next entry, which keeps the loop valid while it removes.
      it = AsyncSceneMap.erase(it);
    }
    UnloadUnusedAssets();
  }

  std::shared_ptr<engine::AsyncOperation> op = SceneOperations::LoadSceneAsync(path, mode);
  if (!op) {
    scene->Release();
    Logman::Error("GameSceneManager.LoadScene->load faild {0}", sceneName);
    if (callback) callback->Release();
    return nullptr;
  }
  scene->AO = op;
  scene->Callbacks.push_back(callback);
  // Status, operation and callback are all set before Track registers the completion, so
  // loadFinish finds a complete record.
  scene->Status = EGameSceneStatus::Loading;
  if (fresh) GameSceneMaps[path] = std::move(fresh);
  Track(op, scene, true);
  return op;
}

void GameSceneManager::loadFinish(engine::AsyncOperation& operation) {
  auto it = AsyncSceneMap.find(&operation);
  // No entry means the load was abandoned, by a single load or by an unload of the same scene.
  if (it == AsyncSceneMap.end()) return;
  GameScene* scene = it->second;
  AsyncSceneMap.erase(it);
  // Appended on completion, not on request, so back() is the scene that finished loading last;
  // unloadFinish relies on this.
  GameSceneList.push_back(scene);
  if (engine::Scene* s = scene->GetScene()) engine::SceneManager::SetActiveScene(s);
  // A count of one means the new scene has replaced the others, and the loader can drop hand-outs
  // whose objects went with them.
  if (engine::SceneManager::sceneCount() == 1) {
    if (GameLoader* loader = GameLoader::Instance()) loader->OnLevelChanged();
  }
  // The record is settled before the callbacks run, so one that calls LoadScene for this scene is
  // answered at once.
  scene->Status = EGameSceneStatus::Loaded;
  scene->AO.reset();
  scene->InvokeCallbacks();
}

std::shared_ptr<engine::AsyncOperation> GameSceneManager::UnloadScene(const std::string& sceneName,
                                                                      Callbacker* callback) {
  initCheck();
  const std::string path = getScenePathBySceneName(sceneName);
  auto found = GameSceneMaps.find(path);
  if (found == GameSceneMaps.end()) {
    Logman::Error("GameSceneManager.UnloadScene->{0} not found!", sceneName);
    if (callback) callback->Release();
    return nullptr;
  }
  GameScene* scene = found->second.get();
  const bool isLastScene = GameSceneList.size() == 1 && GameSceneList.front()->ScenePath == path;
  switch (scene->Status) {
    case EGameSceneStatus::Unloading:
      // The unload is already running, so this caller waits on the same operation.
      scene->Callbacks.push_back(callback);
      return scene->AO;
    case EGameSceneStatus::Loaded:
      break;
    case EGameSceneStatus::Loading:
      if (isLastScene) {
        Logman::Error("GameSceneManager.UnloadScene->{0} is last scene, cant unload!", sceneName);
        if (callback) callback->Release();
        return nullptr;
      }
      if (!scene->AO) {
        Logman::Error("GameSceneManager.UnloadScene->{0} AsyncOperation is null!", sceneName);
        if (callback) callback->Release();
        return nullptr;
      }
      break;
    default:
      if (isLastScene) {
        Logman::Error("GameSceneManager.UnloadScene->{0} is last scene, cant unload!", sceneName);
        if (callback) callback->Release();
      } else {
        Logman::Error("GameSceneManager.UnloadScene->{0} not found!", sceneName);
        // Not being loaded is already the wanted result, so the caller is still told true.
        if (callback) callback->Call(true);
      }
      return nullptr;
  }

  std::shared_ptr<engine::AsyncOperation> op = SceneOperations::UnloadSceneAsync(path);
  if (!op) {
    // A load in progress stays tracked and answers its own callers when it completes.
    Logman::Error("GameSceneManager.UnloadScene->Unload faild {0}", sceneName);
    if (callback) callback->Release();
    return nullptr;
  }
  // Must come before Release, which resets AO and with it the key of this entry.
  if (scene->Status == EGameSceneStatus::Loading) AsyncSceneMap.erase(scene->AO.get());
  scene->Release();
  scene->AO = op;
  scene->Callbacks.push_back(callback);
  scene->Status = EGameSceneStatus::Unloading;
  // Removed now, not on completion, so unloadFinish picks the next active scene from those that
  // remain.
  GameSceneList.remove(scene);
  Track(op, scene, false);
  return op;
}

void GameSceneManager::unloadFinish(engine::AsyncOperation& operation) {
  // Runs even when the operation is no longer tracked, since the scene's assets may have lost
  // their last user either way.
  UnloadUnusedAssets();
  auto it = AsyncSceneMap.find(&operation);
  if (it == AsyncSceneMap.end()) return;
  GameScene* scene = it->second;
  AsyncSceneMap.erase(it);
  if (!GameSceneList.empty()) {
    // The newest remaining scene becomes active, and the first LSettings found on its root objects
    // is initialised again.
    if (engine::Scene* active = GameSceneList.back()->GetScene()) {
      engine::SceneManager::SetActiveScene(active);
      for (engine::GameObject* root : active->GetRootGameObjects()) {
        if (!root) continue;
        if (auto* settings = root->GetComponent<LSettings>()) {
          settings->Init(true);
          break;
        }
      }
    }
  }
  // Back to None before the callbacks run, so one that loads the scene again starts afresh with
  // its bundle.
  scene->Status = EGameSceneStatus::None;
  scene->AO.reset();
  scene->InvokeCallbacks();
}

// Lists the loaded scenes from newest to oldest: with "Start" loaded first and "City" after it,
// the result is "City->Start".
std::string GameSceneManager::Hierarchy() {
  if (GameSceneList.empty()) return {};
  m_HierarchySB.clear();
  for (auto it = GameSceneList.rbegin(); it != GameSceneList.rend(); ++it) {
    if (it != GameSceneList.rbegin()) m_HierarchySB += "->";
    m_HierarchySB += (*it)->SceneName;
  }
  return m_HierarchySB;
}

}  // namespace Vorkelgame
