/*
 * Turns a resource name into an object by trying the name with known extensions below the root
 * folder. The public loaders differ only in the kinds they pass to LoadKinds, which checks the
 * name, finds a file, asks the shared cache and otherwise reads, builds and caches. The mutex
 * guards only the cache map and is not held while a file is read or parsed.
 */
#include "engine/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Candidate {
  const char* ext;
  int kind;  // Resources::Kinds bit
};
// Search order of a name's files.
constexpr Candidate kCandidates[] = {{".prefab", 2}, {".json", 1}, {".txt", 1}, {".bytes", 1}};

// Loaded objects by file path; a destroyed object reads as absent and is loaded again.
std::map<std::string, Ref<Object>>& Cache() {
  static std::map<std::string, Ref<Object>> cache;
  return cache;
}
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Leaves out untouched on failure. An empty file sets only the string stream's failbit, which is
// not checked, so it reads as an empty string with success.
bool ReadAll(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace

std::string Resources::Root() { return (fs::path(Application::streamingAssetsPath()) / "Resources").string(); }

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // drive name
  size_t start = 0;
  // Compares whole path pieces, so "a..b" passes. For "a/.." the pieces are "a" (0 to 1) and ".."
  // (2 to 4), and the second refuses the name.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

Object* Resources::LoadKinds(std::string_view name, int kinds) {
  if (!IsSafeName(name)) {
    Debug::LogError("Resources: refused resource name \"" + std::string(name) + "\"");
    return nullptr;
  }
  const fs::path root(Root());
  for (const Candidate& c : kCandidates) {
    if (!(kinds & c.kind)) continue;
    const fs::path file = root / (std::string(name) + c.ext);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    // "UI//Star" and "UI/Star" share one entry after normalizing. The extension stays in the key,
    // which keeps a prefab and a text of the same name apart; the static casts in LoadText and
    // LoadPrefab depend on that.
    const std::string key = file.lexically_normal().string();
    {
      std::lock_guard lock(CacheMutex());
      auto it = Cache().find(key);
      if (it != Cache().end()) {
        if (Object* o = it->second.get()) return o;
      }
    }
    std::string bytes;
    // The first existing file decides: if it cannot be read or parsed, later extensions are not
    // tried.
    if (!ReadAll(file, bytes)) {
      Debug::LogError("Resources: cannot read " + file.string());
      return nullptr;
    }
    const std::string assetName = fs::path(std::string(name)).filename().string();
    Object* loaded = nullptr;
    if (c.kind == kPrefab) {
      loaded = Prefab::Parse(bytes, assetName);
    } else {
      auto* text = ObjectStore::New<TextAsset>(std::move(bytes));
      text->set_name(assetName);
      loaded = text;
    }
    // A failed parse is not cached, so the next load reads the file again.
    if (loaded) {
      std::lock_guard lock(CacheMutex());
      Cache()[key] = Ref<Object>(loaded);
    }
    return loaded;
  }
  return nullptr;
}

Object* Resources::Load(std::string_view name) { return LoadKinds(name, kAny); }
TextAsset* Resources::LoadText(std::string_view name) { return static_cast<TextAsset*>(LoadKinds(name, kText)); }
Prefab* Resources::LoadPrefab(std::string_view name) { return static_cast<Prefab*>(LoadKinds(name, kPrefab)); }

}  // namespace engine
