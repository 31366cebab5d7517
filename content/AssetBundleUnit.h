#pragma once
// Reference-counted units of the bundle registry (AssetBundleManager): one per content bundle and one
// per requested asset path (AssetUnit.h). Units are pooled in CachePool; a unit taken for a new use
// starts with status None and count 0, a unit returned to the pool reads status Unload.
#include <cstdint>
#include <string>
#include <vector>

#include "content/EUnitStatus.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Object.h"
#include "foundation/ICache.h"

namespace Vorkelgame {

class UnitBase : public ICache {
 public:
  const std::string& Path() const { return mPath; }
  void SetPath(std::string path) { mPath = std::move(path); }
  EUnitStatus Status() const { return mStatus; }
  void SetStatus(EUnitStatus status) { mStatus = status; }
  int32_t ReferenceCount() const { return mReferenceCount; }
  // Changes every time the unit is reset, so a holder can tell a reused unit from the one it knew.
  uint64_t Generation() const { return mGeneration; }

  // Adds one reference; a unit already returned to the pool logs "unit already unload" and keeps 0.
  void Reference();
  // Drops one reference; true when the count reached zero (OnReleaseZero has run, or the unit was freed
  // together with a dependency cycle it belongs to). A release below zero
  // clamps to 0, logs "mReferenceCount less then zero" and unloads nothing.
  bool Release(bool recurse);

  // Path empty, status Unload, count 0.
  void Reset() override;
  // Fresh state for a new use: status None, count 0.
  void BeginUse();

 protected:
  virtual void OnReleaseZero(bool recurse) {}
  // Called after a release that left the count above zero.
  virtual void OnReleaseKept() {}
  // Drops every reference at once (a unit freed by the cycle collection of AssetBundleUnit).
  void ClearReferences() { mReferenceCount = 0; }

 private:
  std::string mPath;
  EUnitStatus mStatus = EUnitStatus::None;
  int32_t mReferenceCount = 0;
  uint64_t mGeneration = 0;
};

// A content bundle file and its manifest dependencies. `Path` is the resolved file path.
//
// Dependency references: a bundle that becomes loaded through InitBundle(true) takes one reference on
// every unit of its dependency list (loading those that are not loaded, each with its own dependencies)
// and keeps the list of what it took; when its own count falls to zero it unloads and gives back exactly
// those references. A bundle still listed by another loaded bundle therefore stays loaded.
//
// Dependency cycles: bundles that depend on each other hold each other, so their counts never reach zero
// by releases alone. A release that leaves a loaded bundle with only references held by other bundles
// checks the bundles reachable from it: those that no outside reference (an asset unit or a direct user)
// still reaches are unloaded together, and the references they held on bundles still in use are given back.
class AssetBundleUnit : public UnitBase {
 public:
  // Every dependency (the manifest's transitive list, in manifest order); empty when there is none.
  const std::vector<AssetBundleUnit*>& Dependencies() const { return mDependencies; }
  void AddDependency(AssetBundleUnit* unit) { mDependencies.push_back(unit); }
  // The loaded bundle, or null.
  engine::AssetBundle* Bundle() const { return mBundle.get(); }
  const std::string& BundleName() const { return mBundleName; }
  void SetBundleName(std::string name) { mBundleName = std::move(name); }

  // Takes one reference and, unless the bundle is loaded already, loads the file; with `recurse` the
  // loaded bundle also references (and so loads) its dependencies. A file that fails to load logs
  // "Bundle path : {0}, load failed!!" and keeps the reference and the status.
  void InitBundle(bool recurse);

  // Unloads the bundle with every object loaded from it, without touching counts (registry reset).
  void UnloadBundle();

  void Reset() override;

 protected:
  void OnReleaseZero(bool recurse) override;
  void OnReleaseKept() override;

 private:
  // Takes the reference on a dependency that this loaded bundle holds.
  void Hold(AssetBundleUnit* dependency);
  // Unloads and forgets what the bundle holds; the held units are returned for release by the caller.
  std::vector<AssetBundleUnit*> Unhold();
  // Unloads every bundle reachable from this one that no outside reference reaches.
  void CollectUnreachable();

  std::vector<AssetBundleUnit*> mDependencies;
  std::vector<AssetBundleUnit*> mHeldDependencies;  // references taken by the loaded bundle
  int32_t mHeldBy = 0;                              // of the count: references held by loaded bundles
  engine::Ref<engine::AssetBundle> mBundle;
  std::string mBundleName;
};

}  // namespace Vorkelgame
