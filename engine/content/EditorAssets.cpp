/*
 * Finds scene and prefab documents in the project folder and loads them for play mode. A scene is
 * located, read and validated at once, and only a valid document is queued; the scene itself is
 * built when the operation executes. Prefabs load immediately and go through a cache keyed by
 * project path, whose references are checked before reuse.
 */
#include "engine/content/EditorAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool ReadText(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  // The state tested is that of the input file, not of the string stream, so an empty file counts
  // as read and gives empty text.
  return static_cast<bool>(in) || in.eof();
}

class SceneDocumentLoad : public AsyncOperation {
 public:
  SceneDocumentLoad(std::string name, std::string path, nlohmann::json document, LoadSceneMode mode)
      : name_(std::move(name)), path_(std::move(path)), document_(std::move(document)), mode_(mode) {}

  static std::shared_ptr<AsyncOperation> Start(std::string name, std::string path, nlohmann::json document,
                                               LoadSceneMode mode) {
    auto op = std::make_shared<SceneDocumentLoad>(std::move(name), std::move(path), std::move(document), mode);
    Schedule(op);
    return op;
  }

 private:
  void Execute() override {
    // The scene is created here rather than in Start, so the current scenes stay untouched until
    // the operation completes.
    Scene* scene = SceneManager::CreateScene(name_, path_, mode_);
    PrefabFormat::ReadScene(document_, scene);
    SceneManager::SetActiveScene(scene);
    // Frees the parsed document, since a caller may keep the finished operation.
    document_ = nullptr;
  }

  std::string name_, path_;
  nlohmann::json document_;
  LoadSceneMode mode_;
};

std::map<std::string, Ref<Prefab>>& PrefabCache() {
  static std::map<std::string, Ref<Prefab>> cache;
  return cache;
}

}  // namespace

std::string EditorSceneManager::FindScenePath(const std::string& name) {
  if (name.empty()) return {};
  const fs::path assets(Application::dataPath());
  std::error_code ec;
  if (!fs::is_directory(assets, ec)) return {};
  std::vector<std::string> found;
  const std::string file = name + kSceneExtension;
  // An error while opening or advancing the walk ends it without throwing; matches found so far
  // still count.
  for (fs::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().filename().string() != file) continue;
    found.push_back("Assets/" + fs::relative(it->path(), assets, ec).generic_string());
  }
  if (found.empty()) return {};
  // Directory order is unspecified, so the smallest path is taken to get a repeatable answer:
  // Assets/A/x.scene wins over Assets/B/x.scene.
  return *std::min_element(found.begin(), found.end());
}

std::shared_ptr<AsyncOperation> EditorSceneManager::LoadSceneAsyncInPlayMode(const std::string& name, LoadSceneMode mode) {
  const std::string path = FindScenePath(name);
  if (path.empty()) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene of that name in the project");
    return nullptr;
  }
  std::string text;
  if (!ReadText(AssetDatabase::FileOfProjectPath(path), text)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: " + path + " cannot be read");
    return nullptr;
  }
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  std::string error = "not a scene document";
  const auto roots = document.is_object() ? document.find("roots") : document.end();
  bool valid = document.is_object() && document.value("format", 0) == PrefabFormat::kFormatVersion &&
               roots != document.end() && roots->is_array();
  // One invalid root rejects the whole document before anything is scheduled, and error then
  // carries that node's reason.
  if (valid)
    for (const auto& node : *roots)
      if (!PrefabFormat::ValidateNode(node, &error)) {
        valid = false;
        break;
      }
  if (!valid) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: invalid scene document " + path + ": " + error);
    return nullptr;
  }
  return SceneDocumentLoad::Start(name, path, std::move(document), mode);
}

std::string AssetDatabase::FileOfProjectPath(const std::string& projectPath) {
  constexpr std::string_view prefix = "Assets/";
  if (projectPath.compare(0, prefix.size(), prefix) != 0) return {};
  const std::string rest = projectPath.substr(prefix.size());
  size_t start = 0;
  // The bound includes rest.size() so that a trailing slash shows up as an empty segment: for
  // "Assets/Maps/" rest is "Maps/", the second pass starts at 5 and finds nothing, and the path is
  // refused. "Assets/" alone is refused the same way.
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    const std::string_view seg(rest.data() + start, end - start);
    // Backslashes are refused because Windows treats them as separators, which would let ".." hide
    // inside what looks like one segment here.
    if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string_view::npos) return {};
    start = end + 1;
  }
  return (fs::path(Application::dataPath()) / rest).string();
}

Prefab* AssetDatabase::LoadPrefabAtPath(const std::string& projectPath) {
  auto& cache = PrefabCache();
  if (auto it = cache.find(projectPath); it != cache.end()) {
    if (Prefab* p = it->second.get()) return p;
    // The cached prefab has been destroyed, so its entry is dropped and the file is read again.
    cache.erase(it);
  }
  const std::string file = FileOfProjectPath(projectPath);
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return nullptr;
  Prefab* p = Prefab::LoadFromFile(file);
  // Failures are not cached; a later call tries the file again.
  if (p) cache[projectPath] = Ref<Prefab>(p);
  return p;
}

void AssetDatabase::Refresh() { PrefabCache().clear(); }

}  // namespace engine
