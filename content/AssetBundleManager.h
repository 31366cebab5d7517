#pragma once
// Registry of content bundles and of the assets loaded from them: reads the manifest bundle, keeps one
// reference-counted unit per bundle (with its manifest dependencies) and one per requested asset path,
// loads bundle files synchronously, starts synchronous or asynchronous asset loads, and unloads a bundle
// when its count falls to zero. Main thread only.
//
// Reference levels: a bundle unit holds one count per asset unit of its folder, one per loaded bundle
// that lists it as a dependency, and one per direct user (scene loader, shader warm-up); an asset unit
// holds one count per request made for it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/AssetUnit.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleManifest.h"
#include "engine/content/AsyncOperation.h"
#include "foundation/Singleton.h"

namespace Vorkelgame {

class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  static constexpr const char* MainBundleName = "AssetBundles";
  static constexpr const char* ManifestName = "AssetBundleManifest";

  AssetBundleManager();
  ~AssetBundleManager();
  AssetBundleManager(const AssetBundleManager&) = delete;
  AssetBundleManager& operator=(const AssetBundleManager&) = delete;

  // Loads the manifest bundle and its manifest (nothing more when they are loaded already).
  void Init();

  // The bundle's unit (created on first use), or null; with `init` it also takes a reference and loads
  // the bundle file with its dependencies.
  AssetBundleUnit* GetABUnitByBundleName(const std::string& bundleName, bool init);
  // The asset unit with one more reference, or null. The bundle is always the path's folder bundle;
  // `byFolder` has no effect. `type` only applies when the unit is created.
  AssetUnit* GetAssetUnitByAssetPath(const std::string& assetPath, const AssetType& type = AssetType::Any(),
                                     bool byFolder = true);
  // True when the asset was loaded (status Finish).
  bool LoadAssetSync(AssetUnit* assetUnit);
  // The engine's request (status Loading), or null when the load cannot start.
  std::shared_ptr<engine::AssetBundleRequest> LoadAssetASync(AssetUnit* assetUnit);
  // The object a finished request of the unit brought when it is of the unit's type (else the first
  // asset of that name and type), or null.
  engine::Object* RequestedAsset(AssetUnit* assetUnit, const engine::AssetBundleRequest& request);
  // Drops one reference; true when the unit was freed (which also drops its bundle reference).
  bool UnloadAsset(AssetUnit* assetUnit);
  // Drops one bundle reference.
  void UnloadAssetBundle(AssetBundleUnit* abUnit);

  // Unloads everything (every bundle with its objects), frees every unit whatever its count, answers
  // requests still queued with no object, then unloads unused assets. Init must run again before the
  // next load.
  void Reset();
  // Debug builds with logging enabled: every unit with its count.
  void Dump();

  // Called with the name of a bundle whose file resolves nowhere, once per failed lookup.
  std::function<void(const std::string&)> MissResAction;

  engine::AssetBundle* MainBundle() const { return mMainAb.get(); }
  engine::AssetBundleManifest* Manifest() const { return mABManifest.get(); }
  // Lookups without references (null when absent).
  AssetBundleUnit* FindABUnit(const std::string& bundleName) const;
  AssetUnit* FindAssetUnit(const std::string& assetPath) const;
  std::vector<AssetBundleUnit*> ABUnits() const;
  size_t AssetUnitCount() const { return mAssetUnitMap.size(); }

 private:
  // Hands a unit back to the pool; it must be out of the maps.
  void FreeAssetUnit(AssetUnit* unit);
  // Shared checks of both asset loads; the bundle to load from, or null (logged).
  engine::AssetBundle* CheckUnit(AssetUnit* assetUnit, const char* operation);
  static std::string NameInBundle(const std::string& assetPath);

  std::unordered_map<std::string, AssetBundleUnit*> mABUnitMap;
  std::unordered_map<std::string, AssetUnit*> mAssetUnitMap;
  engine::Ref<engine::AssetBundle> mMainAb;
  engine::Ref<engine::AssetBundleManifest> mABManifest;
};

}  // namespace Vorkelgame
