#pragma once
// A content bundle loaded from its file (see BundleFormat.h). Assets load lazily and are cached: the same
// asset loads as the same object until it is destroyed or the bundle is unloaded with its objects.
//
// Asset names are matched without regard to case, by any of: the full path
// ("assets/lua/valcorstart.lua.bytes"), the full path without its last extension
// ("assets/lua/valcorstart.lua"), the file name ("valcorstart.lua.bytes") or the file name without its
// last extension ("valcorstart.lua"). When several assets share a short name the first in bundle order
// wins. A kind filter ("" = any) keeps only assets of that kind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class AssetBundle : public Object {
  struct Passkey {};

 public:
  // Makes the object of one asset (via ObjectStore::New); null when the bytes are unusable (the factory
  // logs why).
  using Factory = std::function<Object*(const AssetSource&)>;

  // Opens a bundle file; null (logged through Debug) when it is missing, corrupt, or a bundle of the same
  // name is already loaded.
  static AssetBundle* LoadFromFile(const std::string& path);
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
  // Installs the factory of a kind (replacing any earlier one).
  static void RegisterKind(const std::string& kind, Factory factory);

  const char* TypeName() const override { return "engine.AssetBundle"; }
  const std::string& bundleName() const;
  const std::string& filePath() const;

  // The asset's object, or null (logged when the asset exists but fails to load).
  Object* LoadAsset(std::string_view name, std::string_view kind = {});
  template <class T>
  T* LoadAsset(std::string_view name) {
    return static_cast<T*>(LoadAssetWhere(name, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
  }
  // The first asset of that name whose object satisfies `accept`.
  Object* LoadAssetWhere(std::string_view name, const std::function<bool(Object*)>& accept);
  // Completes on a later frame (AsyncOperation::PumpAll); the request's asset is null when the load fails
  // or the bundle was unloaded meanwhile.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, std::string_view kind = {});
  // Every asset (of a kind), in bundle order; assets that fail to load are left out.
  std::vector<Object*> LoadAllAssets(std::string_view kind = {});
  // Full paths, in bundle order.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const;
  // Kind of the named asset, "" when absent.
  std::string GetAssetKind(std::string_view name) const;
  // Closes the bundle and destroys this object; with `unloadAllLoadedObjects` also every object loaded
  // from it. Do not use the bundle afterwards.
  void Unload(bool unloadAllLoadedObjects);

  explicit AssetBundle(Passkey);
  ~AssetBundle() override;

 protected:
  void OnObjectDestroy() override;

 private:
  struct Impl;
  const std::vector<size_t>& Candidates(std::string_view name) const;
  Object* LoadEntry(size_t index);
  void Close(bool destroyObjects);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
