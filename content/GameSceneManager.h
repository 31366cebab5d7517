#pragma once
// Asynchronous loading and unloading of scenes, each from the content bundle of its folder, in
// single mode (replacing every loaded scene) or additive mode (beside them). One GameScene record
// per scene path keeps its status, its bundle reference and the callbacks of every caller waiting
// for its load or unload. Main thread only; the engine's completions arrive there too.
//
// Every callback handed in is answered exactly once: called with release when its load or unload
// completes (or at once for a scene that is already loaded), or released without a call when the
// request is refused or abandoned.
//
// Scenes reach the engine through SceneOperations below: a scene is an asset of kind "scene" (the
// prefab format's scene document) in a loaded bundle, found by its path.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "foundation/Singleton.h"

namespace Vorkelgame {

class AssetBundleUnit;
class Callbacker;

enum class EGameSceneStatus : int32_t { Error = -1, None = 0, NotLoaded = 1, Loading = 2, Loaded = 3, Unloading = 4 };

// The engine's asynchronous scene operations. Each returns null when the engine refuses at once;
// an operation it gives completes exactly once, on a later frame (AsyncOperation::PumpAll).
class SceneOperations {
 public:
  // Refused when no loaded bundle holds a scene asset of that path or its document is invalid.
  // Completion makes the scene from the document (single mode first unloads every other scene).
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& scenePath,
                                                                engine::LoadSceneMode mode);
  // Refused when no loaded scene has that path, or when it is the only loaded scene.
  static std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& scenePath);
  // Scene name of a path: its file name without the extension.
  static std::string SceneNameOfPath(const std::string& scenePath);
};

class GameScene {
 public:
  GameScene(std::string sceneName, std::string scenePath, bool isStart);
  // A record of an engine scene that is already loaded (the start scene).
  explicit GameScene(const engine::Scene* scene);
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  std::string SceneName;
  std::string ScenePath;
  bool IsStart = false;
  EGameSceneStatus Status = EGameSceneStatus::None;
  AssetBundleUnit* ABUnit = nullptr;
  std::vector<Callbacker*> Callbacks;
  std::shared_ptr<engine::AsyncOperation> AO;

  // getBundle, then NotLoaded on success or Error on failure.
  bool Prepare();
  // True at once for a start scene; otherwise takes the scene's bundle (one reference), true when
  // its bundle is loaded. A bundle that did not load is given back at once.
  bool getBundle();
  // The engine's loaded scene of ScenePath, or null.
  engine::Scene* GetScene() const;
  // Calls every waiting callback with release, in order, then empties the list.
  void InvokeCallbacks();
  // Gives the bundle reference back, status None, releases every waiting callback without calling
  // it, empties the list, forgets AO.
  void Release();

 private:
  void GiveBundleBack();
  uint64_t mABGeneration = 0;
};

class GameSceneManager : public Singleton<GameSceneManager> {
 public:
  GameSceneManager();
  ~GameSceneManager();

  // Once: records the engine's active scene as the start scene.
  void Init();
  // Starts or joins a load; the engine's operation, or null when nothing was started.
  std::shared_ptr<engine::AsyncOperation> LoadScene(const std::string& sceneName, engine::LoadSceneMode mode,
                                                    Callbacker* callback);
  // Starts or joins an unload; the engine's operation, or null.
  std::shared_ptr<engine::AsyncOperation> UnloadScene(const std::string& sceneName, Callbacker* callback);
  // The loaded scenes from newest to oldest joined by "->"; "" when none is loaded.
  std::string Hierarchy();

  // "Assets/" + name + the scene-file extension.
  static std::string getScenePathBySceneName(const std::string& sceneName);

  // Read access for reports and tests.
  const GameScene* Find(const std::string& sceneName) const;
  size_t LoadedCount() const { return GameSceneList.size(); }
  size_t PendingCount() const { return AsyncSceneMap.size(); }

 private:
  void initCheck();
  void loadFinish(engine::AsyncOperation& operation);
  void unloadFinish(engine::AsyncOperation& operation);
  void Track(const std::shared_ptr<engine::AsyncOperation>& op, GameScene* scene, bool load);
  static void UnloadUnusedAssets();

  std::unordered_map<std::string, std::unique_ptr<GameScene>> GameSceneMaps;
  std::list<GameScene*> GameSceneList;
  std::map<engine::AsyncOperation*, GameScene*> AsyncSceneMap;
  bool mInit = false;
  std::string mStartScenePath;
  std::string m_HierarchySB;
  // Completions of operations that outlive this manager find it gone.
  std::shared_ptr<GameSceneManager*> mAlive;
};

}  // namespace Vorkelgame
