/*
 * Opens shared libraries on demand and resolves entries in them. Symbol and Available both go
 * through OpenLocked, which searches the folders and then serves the kept handle until an unload.
 * One mutex guards the paths and handles. Closing a library also raises the generation, which
 * NativeEntry compares to learn that its pointer is stale.
 */
#include "engine/core/NativeLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool pathsSet = false;
  std::vector<std::string> paths;
  std::map<std::string, void*> handles;
  // Atomic because Generation reads it without the mutex.
  std::atomic<uint64_t> generation{1};
};

State& S() {
  static State s;
  return s;
}

std::vector<std::string> DefaultPaths() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::filesystem::path dir = exe.parent_path();
  // For /opt/app/bin/game this gives /opt/app/bin, /opt/app/bin/native and /opt/app/native.
  return {dir.string(), (dir / "native").string(), (dir.parent_path() / "native").string()};
}

// The caller holds the mutex, here and in OpenLocked.
std::vector<std::string> PathsLocked() {
  if (!S().pathsSet) {
    S().paths = DefaultPaths();
    S().pathsSet = true;
  }
  return S().paths;
}

void* OpenLocked(const std::string& library) {
  auto it = S().handles.find(library);
  if (it != S().handles.end()) return it->second;
  void* h = nullptr;
  std::string searched;
  for (const auto& dir : PathsLocked()) {
    for (const std::string file : {"lib" + library + ".so", library + ".so"}) {
      std::filesystem::path p = std::filesystem::path(dir) / file;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(p, ec)) continue;
      // RTLD_NOW makes unresolved functions fail the load here instead of at a later call; a
      // failed load moves on to the next candidate.
      h = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (h) break;
    }
    if (h) break;
    searched += (searched.empty() ? "" : ", ") + dir;
  }
  if (!h) throw NativeBindingError("native library \"" + library + "\" not found (searched: " + searched + ")");
  // Only successes are kept, so a library that was missing is searched for again on the next
  // request.
  S().handles[library] = h;
  return h;
}

}  // namespace

void NativeLibrary::SetSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(S().mutex);
  S().paths = std::move(paths);
  // Set even for an empty list, so the defaults do not come back. Libraries already open stay
  // open.
  S().pathsSet = true;
}

std::vector<std::string> NativeLibrary::SearchPaths() {
  std::lock_guard lock(S().mutex);
  return PathsLocked();
}

void* NativeLibrary::Symbol(const std::string& library, const std::string& entry) {
  std::lock_guard lock(S().mutex);
  void* h = OpenLocked(library);
  void* fn = dlsym(h, entry.c_str());
  if (!fn) throw NativeBindingError("entry \"" + entry + "\" not found in native library \"" + library + "\"");
  return fn;
}

bool NativeLibrary::Available(const std::string& library) {
  std::lock_guard lock(S().mutex);
  try {
    OpenLocked(library);
    return true;
  } catch (const NativeBindingError&) {
    return false;
  }
}

void NativeLibrary::Unload(const std::string& library) {
  std::lock_guard lock(S().mutex);
  auto it = S().handles.find(library);
  if (it == S().handles.end()) return;
  // From here on, addresses that Symbol returned for this library must not be called.
  dlclose(it->second);
  S().handles.erase(it);
  ++S().generation;
}

void NativeLibrary::UnloadAll() {
  std::lock_guard lock(S().mutex);
  for (auto& [name, h] : S().handles) dlclose(h);
  S().handles.clear();
  ++S().generation;
}

uint64_t NativeLibrary::Generation() { return S().generation.load(); }

}  // namespace engine
