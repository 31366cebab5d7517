#pragma once
// Script loaders by name (one per panel or feature). A released loader goes back to the pool after
// giving back everything it held. Main thread only.
#include <string>
#include <unordered_map>

#include "foundation/Singleton.h"

namespace Vorkelgame {

class AssetsLoader;

class AssetsLoaderManager : public Singleton<AssetsLoaderManager> {
 public:
  AssetsLoaderManager();
  ~AssetsLoaderManager();

  // The loader of the name, created fresh from the pool on first use; null for an empty name.
  AssetsLoader* GetLoader(const std::string& loaderName);
  bool HasLoader(const std::string& loaderName) const;
  bool ReleaseLoader(const std::string& loaderName);
  // Whether the loader's name was removed from the map.
  bool ReleaseLoader(AssetsLoader* loader);
  // Every loader's info (debug builds only).
  void PrintInfo();

 private:
  std::unordered_map<std::string, AssetsLoader*> mLoaderMap;
};

}  // namespace Vorkelgame
