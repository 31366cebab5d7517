/*
 * Turns asset paths into counted units backed by engine bundles, and takes them down again. A
 * request maps the path to a bundle name, finds or builds that bundle's unit together with its
 * dependency units, and then attaches an asset unit to it; the load calls work on that asset unit
 * afterwards. Both maps hold raw pointers to units drawn from CachePool, so a unit has to leave
 * its map before it goes back to the pool. Init must have succeeded first, because unit requests
 * return null while the manifest is absent. Releasing runs the other way: the last asset reference
 * frees the asset unit, which then gives up its one bundle reference.
 */
#include "content/AssetBundleManager.h"

#include <exception>

#include "engine/content/AssetGarbage.h"
#include "engine/content/PrefabAssetKind.h"
#include "engine/render/AssetRef.h"
#include "engine/ui/UiTypes.h"
#include "engine/storage/Application.h"
#include "foundation/CachePool.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"

namespace Vorkelgame {
namespace {

// Initial room in the asset map, not a limit: it spares rehashing while the map fills and is
// reserved again after Reset.
constexpr size_t kAssetUnitRoom = 128;

// Compares ASCII letters without regard to case, so "ASSETS/ui/a.png" matches. The size of kPrefix
// counts its terminating NUL, hence the minus one: seven characters are compared, and "assets"
// without the slash is too short to match.
bool StartsWithAssets(const std::string& path) {
  static constexpr char kPrefix[] = "assets/";
  if (path.size() < sizeof(kPrefix) - 1) return false;
  for (size_t i = 0; i + 1 < sizeof(kPrefix); ++i) {
    char c = path[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return false;
  }
  return true;
}

}  // namespace

// References from prefabs and scenes to assets of bundles ({"asset": path}) resolve against the
// bundles already loaded: a prefab's bundle dependencies are loaded before it is instantiated.
static engine::Object* ResolveBundleAsset(const nlohmann::json& ref) {
  // A missing or non-string "asset" gives null rather than an exception. When several loaded
  // bundles contain the path, the first in the engine's list wins.
  auto it = ref.find("asset");
  if (it == ref.end() || !it->is_string()) return nullptr;
  const std::string path = it->get<std::string>();
  for (engine::AssetBundle* b : engine::AssetBundle::GetAllLoadedAssetBundles())
    if (b && b->Contains(path)) return b->LoadAsset(path);
  return nullptr;
}

// The asset kinds and the reference resolver are registered here, before Init can load a bundle,
// so they are in place for the first asset that needs them.
AssetBundleManager::AssetBundleManager() {
  engine::ui::RegisterAssetKinds();
  engine::AssetRefs::SetResolver(&ResolveBundleAsset);
  engine::PrefabAssetKind::Register();
  mAssetUnitMap.reserve(kAssetUnitRoom);
}

// Only frees the units' memory: at process exit the engine may already be gone, so nothing is unloaded.
AssetBundleManager::~AssetBundleManager() {
  for (auto& [path, unit] : mAssetUnitMap) delete unit;
  for (auto& [name, unit] : mABUnitMap) delete unit;
}

// The members are set only after both the bundle and its manifest have loaded. A failed call
// therefore leaves mABManifest empty, and the guard at the top lets the next call try again.
void AssetBundleManager::Init() {
  if (mABManifest) return;
  const std::string url = PathHelper::GetBundlePathByBundleName(MainBundleName, true);
  if (url.empty()) {
    Logman::LogError("AssetBundleManager.Init->Main bundle url is empty!");
    return;
  }
  engine::AssetBundle* main = engine::AssetBundle::LoadFromFile(url);
  if (!main) {
    Logman::LogError("AssetBundleManager.Init->Load main assetbundle faild, url : " + url);
    return;
  }
  auto* manifest = main->LoadAsset<engine::AssetBundleManifest>(ManifestName);
  if (!manifest) {
    Logman::LogError("AssetBundleManager.Init->Load assetBundleManifest faild, url : " + url);
    main->Unload(true);  // so a later Init can load it again
    return;
  }
  mMainAb = main;
  mABManifest = manifest;
  mABUnitMap.reserve(manifest->GetAllAssetBundles().size());
}

// Builds the unit and, by recursion, the units of its dependencies. The recursive calls pass
// false, so they neither load a dependency nor count a reference on it; that is left to InitBundle
// on the unit that was asked for. A missing dependency is logged and skipped, and the unit is
// still returned.
AssetBundleUnit* AssetBundleManager::GetABUnitByBundleName(const std::string& bundleName, bool init) {
  if (bundleName.empty()) {
    Logman::LogError("AssetBundleManager.GetABUnitByBundleName->BundleName is empty!!");
    return nullptr;
  }
  engine::AssetBundleManifest* manifest = Manifest();
  if (!manifest) {
    Logman::LogError("AssetBundleManager.GetABUnitByBundleName->AssetBundleManifest is null!!");
    return nullptr;
  }
  AssetBundleUnit* unit = FindABUnit(bundleName);
  if (!unit) {
    const std::string path = PathHelper::GetBundlePathByBundleName(bundleName, true);
    // No unit is entered for a name without a path, so the next request looks the path up again.
    // An exception from the callback is logged and the call still ends with null.
    if (path.empty()) {
      if (MissResAction) {
        try {
          MissResAction(bundleName);
        } catch (const std::exception& e) {
          Logman::LogException(e);
        }
      }
      Logman::LogError("Bundle path is empty!!");
      return nullptr;
    }
    unit = CachePool::Instance().GetCache<AssetBundleUnit>();
    unit->BeginUse();
    unit->SetPath(path);
    unit->SetBundleName(bundleName);
    // Entered before its dependencies are looked up, so a dependency cycle ends here.
    mABUnitMap[bundleName] = unit;
    // With A depending on B and B on A, the inner request for A finds the entry just made and
    // returns it without recursing again.
    for (const std::string& dependency : manifest->GetAllDependencies(bundleName)) {
      if (dependency.empty()) {
        Logman::Error("AssetBundleManager.GetABUnitByBundleName-> {0} Dependencies AssetBundle name is empty",
                      bundleName);
        continue;
      }
      AssetBundleUnit* dependencyUnit = GetABUnitByBundleName(dependency, false);
      if (!dependencyUnit) {
        Logman::Error("AssetBundleManager.GetABUnitByBundleName-> {0} Dependencies assetBundleUnit is Null",
                      bundleName);
        continue;
      }
      unit->AddDependency(dependencyUnit);
    }
  }
  // Runs for an existing unit as well as a new one, so each call with init set needs its own
  // UnloadAssetBundle. The outcome of the load is not checked here: a non-null unit can still have
  // no bundle, which CheckUnit catches later.
  if (init) unit->InitBundle(true);
  return unit;
}

// The bundle is requested with init only when the asset unit is created, while the asset count
// grows on each call. Two requests for one path leave the asset unit at two references but add
// just one to the bundle, matching the single bundle release in UnloadAsset.
AssetUnit* AssetBundleManager::GetAssetUnitByAssetPath(const std::string& assetPath, const AssetType& type, bool) {
  if (assetPath.empty()) {
    Logman::LogError("AssetBundleManager.GetAssetUnitByAssetPath->Asset path is empty!!");
    return nullptr;
  }
  if (!Manifest()) {
    Logman::LogError("AssetBundleManager.GetAssetUnitByAssetPath->AssetBundleManifest is null!!");
    return nullptr;
  }
  AssetUnit* unit = FindAssetUnit(assetPath);
  if (!unit) {
    AssetBundleUnit* bundleUnit = GetABUnitByBundleName(PathHelper::GetBundleNameByAssetPath(assetPath, true), true);
    if (!bundleUnit) {
      Logman::Error("AssetBundleManager.GetAssetUnitByAssetPath->Asset path : {0}, assetBundleUnit is null!!",
                    assetPath);
      return nullptr;
    }
    unit = CachePool::Instance().GetCache<AssetUnit>();
    unit->BeginUse();
    unit->SetPath(assetPath);
    unit->SetObjectType(type);
    unit->SetBundleUnit(bundleUnit);
    mAssetUnitMap[assetPath] = unit;
  }
  unit->Reference();
  return unit;
}

// "ui/a.png" becomes "Assets/ui/a.png", while "assets/ui/a.png" is passed on unchanged, in its own
// letter case.
std::string AssetBundleManager::NameInBundle(const std::string& assetPath) {
  return StartsWithAssets(assetPath) ? assetPath : "Assets/" + assetPath;
}

engine::AssetBundle* AssetBundleManager::CheckUnit(AssetUnit* assetUnit, const char* operation) {
  if (!assetUnit) {
    Logman::Error("AssetBundleManager.{0}->AssetUnit is null!!", operation);
    return nullptr;
  }
  AssetBundleUnit* bundleUnit = assetUnit->BundleUnit();
  if (!bundleUnit) {
    Logman::Error("AssetBundleManager.{0}->Asset path : {1}, BundleUnit is null!!", operation, assetUnit->Path());
    return nullptr;
  }
  engine::AssetBundle* bundle = bundleUnit->Bundle();
  if (!bundle) {
    Logman::Error("AssetBundleManager.{0}->Asset path : {1}, path : {2}, Bundle load faild!!", operation,
                  assetUnit->Path(), bundleUnit->Path());
  }
  return bundle;
}

// The type filter matters when several objects share a name. On failure the unit keeps its former
// asset and status.
bool AssetBundleManager::LoadAssetSync(AssetUnit* assetUnit) {
  engine::AssetBundle* bundle = CheckUnit(assetUnit, "LoadAssetSync");
  if (!bundle) return false;
  const AssetType type = assetUnit->ObjectType();
  engine::Object* asset =
      bundle->LoadAssetWhere(NameInBundle(assetUnit->Path()), [&type](engine::Object* o) { return type.Accepts(o); });
  if (!asset) {
    Logman::Error("AssetBundleManager.LoadAssetSync->Sync load asset faild : {0}", assetUnit->Path());
    return false;
  }
  assetUnit->SetAsset(asset);
  assetUnit->SetStatus(EUnitStatus::Finish);
  return true;
}

// Only starts the load: the asset is not stored on the unit here, and the status stays Loading
// until other code changes it.
std::shared_ptr<engine::AssetBundleRequest> AssetBundleManager::LoadAssetASync(AssetUnit* assetUnit) {
  engine::AssetBundle* bundle = CheckUnit(assetUnit, "LoadAssetASync");
  if (!bundle) return nullptr;
  const std::string name = NameInBundle(assetUnit->Path());
  std::shared_ptr<engine::AssetBundleRequest> request;
  // A name the bundle does not hold cannot be loaded: refused now rather than answered empty later.
  if (bundle->Contains(name)) request = bundle->LoadAssetAsync(name);
  if (!request) {
    Logman::Error("AssetBundleManager.LoadAssetASync->Async load asset faild : {0}", assetUnit->Path());
    return nullptr;
  }
  assetUnit->SetStatus(EUnitStatus::Loading);
  return request;
}

// The asynchronous load asks by name alone, so it may bring an object of another type under the
// same name. In that case the bundle is searched again, synchronously, with the unit's type as
// filter.
engine::Object* AssetBundleManager::RequestedAsset(AssetUnit* assetUnit, const engine::AssetBundleRequest& request) {
  engine::Object* asset = request.asset();
  if (!assetUnit || !asset) return nullptr;
  const AssetType type = assetUnit->ObjectType();
  if (type.Accepts(asset)) return asset;
  AssetBundleUnit* bundleUnit = assetUnit->BundleUnit();
  engine::AssetBundle* bundle = bundleUnit ? bundleUnit->Bundle() : nullptr;
  if (!bundle) return nullptr;
  return bundle->LoadAssetWhere(NameInBundle(assetUnit->Path()), [&type](engine::Object* o) { return type.Accepts(o); });
}

bool AssetBundleManager::UnloadAsset(AssetUnit* assetUnit) {
  if (!assetUnit) {
    Logman::LogError("AssetBundleManager.UnloadAsset->AssetUnit is Null");
    return false;
  }
  if (assetUnit->Status() == EUnitStatus::Unload) {
    assetUnit->Release(true);  // logs the release below zero; the unit is in the pool already
    return false;
  }
  if (!assetUnit->Release(true)) return false;
  // The entry is erased only if it still points at this unit, so another unit registered under the
  // same path is left alone.
  auto it = mAssetUnitMap.find(assetUnit->Path());
  if (it != mAssetUnitMap.end() && it->second == assetUnit) mAssetUnitMap.erase(it);
  // Read before the unit is handed back, since a pooled unit can no longer be relied on to hold
  // its bundle.
  AssetBundleUnit* bundleUnit = assetUnit->BundleUnit();
  FreeAssetUnit(assetUnit);
  UnloadAssetBundle(bundleUnit);
  return true;
}

void AssetBundleManager::UnloadAssetBundle(AssetBundleUnit* abUnit) {
  if (!abUnit) {
    Logman::LogError("AssetBundleManager.UnloadAssetBundle->AssetBundleUnit is Null");
    return;
  }
  // The unit stays in mABUnitMap even at zero references, so a later request finds it with its
  // dependencies already listed and only has to run InitBundle again.
  abUnit->Release(true);
}

void AssetBundleManager::FreeAssetUnit(AssetUnit* unit) { CachePool::Instance().SetCache<AssetUnit>(unit); }

// Bundle references are not released one by one here, because every bundle is unloaded outright
// whatever its count.
void AssetBundleManager::Reset() {
  if (engine::AssetBundle* main = mMainAb.get()) main->Unload(true);
  mMainAb.reset();
  mABManifest.reset();

  // Every asset unit is freed whatever its count; requests still waiting are answered below.
  std::vector<LoadRequest*> waiting;
  // The units are moved to a local map and the member is cleared explicitly, since a moved-from
  // map has no guaranteed content.
  auto assets = std::move(mAssetUnitMap);
  mAssetUnitMap.clear();
  mAssetUnitMap.reserve(kAssetUnitRoom);
  for (auto& [path, unit] : assets) {
    while (LoadRequest* request = unit->TakeRequest()) waiting.push_back(request);
    FreeAssetUnit(unit);
  }
  // Every bundle still loaded is unloaded with its objects, so the next Init can load it again.
  auto bundles = std::move(mABUnitMap);
  mABUnitMap.clear();
  for (auto& [name, unit] : bundles) {
    unit->UnloadBundle();
    CachePool::Instance().SetCache<AssetBundleUnit>(unit);
  }
  engine::AssetGarbage::UnloadUnusedAssets();

  // The callbacks run last, when both maps are empty and the units are back in the pool. A
  // callback that asks for an asset at this point gets null unless Init has run again, and it
  // cannot disturb the loops above. One that throws a standard exception does not keep the
  // remaining requests from being answered.
  for (LoadRequest* request : waiting) {
    if (request->FinishCallback) {
      try {
        request->FinishCallback(nullptr, request->Param);
      } catch (const std::exception& e) {
        Logman::LogException(e);
      }
    }
    CachePool::Instance().SetCache<LoadRequest>(request);
  }
}

// Units still referenced are shown in red. An asset unit at zero or below is also logged as an
// error, since UnloadAsset normally takes a unit out of the map with its last reference.
void AssetBundleManager::Dump() {
  if (!engine::Application::isDebugBuild() || !Logman::LogEnable) return;
  auto line = [](const std::string& name, int count, bool loaded, bool red) {
    const char* format = red ? "<color=#ff0000>{0},count:{1},succeed:{2}</color>\n" : "{0},count:{1},succeed:{2}\n";
    return FormatOrText(format, MakeLogArgs(name, count, loaded));
  };
  std::string assets = "========================DumpAsset========================\n";
  for (auto& [path, unit] : mAssetUnitMap) {
    const int count = unit->ReferenceCount();
    const bool loaded = unit->Asset() != nullptr;
    assets += line(path, count, loaded, count > 0);
    if (count <= 0) Logman::LogError(line(path, count, loaded, false));
  }
  Logman::Log(assets);
  std::string bundles = "========================DumpAssetBundle========================\n";
  for (auto& [name, unit] : mABUnitMap) {
    const int count = unit->ReferenceCount();
    bundles += line(name, count, unit->Bundle() != nullptr, count > 0);
  }
  Logman::Log(bundles);
}

AssetBundleUnit* AssetBundleManager::FindABUnit(const std::string& bundleName) const {
  auto it = mABUnitMap.find(bundleName);
  return it == mABUnitMap.end() ? nullptr : it->second;
}

AssetUnit* AssetBundleManager::FindAssetUnit(const std::string& assetPath) const {
  auto it = mAssetUnitMap.find(assetPath);
  return it == mAssetUnitMap.end() ? nullptr : it->second;
}

// The list is a snapshot in no particular order, so the map may change while a caller walks it.
// The units still belong to the manager, and the pointers must not be kept across Reset.
std::vector<AssetBundleUnit*> AssetBundleManager::ABUnits() const {
  std::vector<AssetBundleUnit*> out;
  out.reserve(mABUnitMap.size());
  for (auto& [name, unit] : mABUnitMap) out.push_back(unit);
  return out;
}

}  // namespace Vorkelgame
