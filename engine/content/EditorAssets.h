#pragma once
// The host editor's view of a project folder (Application::dataPath() is its "Assets" folder):
// scene documents found by name, prefab documents by project path ("Assets/...").
#include <memory>
#include <string>

#include "engine/content/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class Prefab;

class EditorSceneManager {
 public:
  // Scene documents are "<name>.scene" files in the scene format anywhere below the data path.
  static constexpr const char* kSceneExtension = ".scene";

  // The project path ("Assets/Maps/adv_forest.scene") of the scene named `name`; the first in
  // path order when several share it; empty when none.
  static std::string FindScenePath(const std::string& name);
  // Loads the named scene; the operation completes on a later frame (single mode first unloads
  // every scene but the persistent set). Null (logged) at once for an unknown name or an
  // invalid document.
  static std::shared_ptr<AsyncOperation> LoadSceneAsyncInPlayMode(const std::string& name, LoadSceneMode mode);
};

class AssetDatabase {
 public:
  // The absolute file of a project path, or empty when it does not start with "Assets/" or has
  // an empty, "." or ".." segment.
  static std::string FileOfProjectPath(const std::string& projectPath);
  // The prefab document at the project path, read once and kept while it lives; null when the
  // file is missing (quietly) or invalid (logged).
  static Prefab* LoadPrefabAtPath(const std::string& projectPath);
  // Forgets every prefab read (the assets themselves stay in the object store).
  static void Refresh();
};

}  // namespace engine
