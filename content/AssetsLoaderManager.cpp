/*
 * Hands out loaders by name and takes them back. GetLoader returns the mapped loader or draws one
 * from CachePool, initialises it and maps it. Both ReleaseLoader overloads end in the one taking a
 * pointer, which drops the map entry and then pools or resets the loader.
 */
#include "content/AssetsLoaderManager.h"

#include "content/AssetsLoader.h"
#include "engine/storage/Application.h"
#include "foundation/CachePool.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

// Room for 40 names before the map has to rehash; a starting size, not a limit.
AssetsLoaderManager::AssetsLoaderManager() { mLoaderMap.reserve(40); }

AssetsLoaderManager::~AssetsLoaderManager() {
  for (auto& [name, loader] : mLoaderMap) delete loader;
}

AssetsLoader* AssetsLoaderManager::GetLoader(const std::string& loaderName) {
  if (loaderName.empty()) {
    Logman::LogError("Loader name can't be empty!!");
    return nullptr;
  }
  auto it = mLoaderMap.find(loaderName);
  if (it != mLoaderMap.end()) return it->second;
  AssetsLoader* loader = CachePool::Instance().GetCache<AssetsLoader>();
  loader->Init(loaderName);
  mLoaderMap.emplace(loaderName, loader);
  if (engine::Application::isDebugBuild()) {
    Logman::Info("------------------Create Assets Loader {0}------------------", loaderName);
  }
  return loader;
}

bool AssetsLoaderManager::HasLoader(const std::string& loaderName) const { return mLoaderMap.count(loaderName) > 0; }

bool AssetsLoaderManager::ReleaseLoader(const std::string& loaderName) {
  if (loaderName.empty()) {
    Logman::LogError("Loader name can't be empty!!");
    return false;
  }
  auto it = mLoaderMap.find(loaderName);
  // An unknown name becomes null here, and the overload logs it and returns false.
  return ReleaseLoader(it == mLoaderMap.end() ? nullptr : it->second);
}

bool AssetsLoaderManager::ReleaseLoader(AssetsLoader* loader) {
  if (!loader) {
    Logman::LogError("Loader is null!!");
    return false;
  }
  // A loader that is no longer alive stops here, before it could reach the pool a second time.
  if (!loader->LoaderAlive) {
    Logman::LogError("------------------Loader already release------------------");
    return false;
  }
  // Copied, because the loader is pooled or reset before the log line below reads the name.
  const std::string name = loader->LoaderName;
  bool removed = false;
  // Searched by pointer, not by LoaderName: a script-made loader that shares a mapped name must
  // not remove the other loader's entry.
  for (auto it = mLoaderMap.begin(); it != mLoaderMap.end(); ++it) {
    if (it->second == loader) {
      mLoaderMap.erase(it);
      removed = true;
      break;
    }
  }
  // A loader that scripts made themselves is reset, not pooled: scripts still own it.
  if (removed) CachePool::Instance().SetCache(loader);  // resets it
  else loader->Reset();
  if (engine::Application::isDebugBuild()) {
    Logman::Info("------------------Release Assets Loader {0}------------------", name);
  }
  return removed;
}

void AssetsLoaderManager::PrintInfo() {
  if (!engine::Application::isDebugBuild()) return;
  for (auto& [name, loader] : mLoaderMap) loader->PrintInfo();
}

}  // namespace Vorkelgame
