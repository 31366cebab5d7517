#include "content/AssetBundleUnit.h"

#include <unordered_map>

#include "foundation/Logman.h"

namespace Vorkelgame {

void UnitBase::Reference() {
  if (mStatus == EUnitStatus::Unload) {
    Logman::LogError("unit already unload");
    return;
  }
  ++mReferenceCount;
}

bool UnitBase::Release(bool recurse) {
  --mReferenceCount;
  if (mReferenceCount < 0) {
    mReferenceCount = 0;
    Logman::LogError("mReferenceCount less then zero");
    return false;
  }
  if (mReferenceCount != 0) {
    OnReleaseKept();  // may free the unit with a cycle it belongs to
    return mReferenceCount == 0;
  }
  OnReleaseZero(recurse);
  return true;
}

void UnitBase::Reset() {
  mPath.clear();
  mStatus = EUnitStatus::Unload;
  mReferenceCount = 0;
  ++mGeneration;
}

void UnitBase::BeginUse() {
  mStatus = EUnitStatus::None;
  mReferenceCount = 0;
}

void AssetBundleUnit::InitBundle(bool recurse) {
  Reference();
  if (Status() == EUnitStatus::Finish || mBundle) return;
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(Path());
  if (!bundle) {
    Logman::Error("Bundle path : {0}, load failed!!", Path());
    return;
  }
  mBundle = bundle;
  if (recurse) {
    for (AssetBundleUnit* dependency : mDependencies) Hold(dependency);
  }
  SetStatus(EUnitStatus::Finish);
}

void AssetBundleUnit::UnloadBundle() {
  if (engine::AssetBundle* bundle = mBundle.get()) bundle->Unload(true);
  mBundle.reset();
}

void AssetBundleUnit::Hold(AssetBundleUnit* dependency) {
  dependency->InitBundle(true);
  ++dependency->mHeldBy;
  mHeldDependencies.push_back(dependency);
}

std::vector<AssetBundleUnit*> AssetBundleUnit::Unhold() {
  UnloadBundle();
  std::vector<AssetBundleUnit*> held = std::move(mHeldDependencies);
  mHeldDependencies.clear();
  SetStatus(EUnitStatus::None);
  for (AssetBundleUnit* dependency : held) --dependency->mHeldBy;
  return held;
}

void AssetBundleUnit::OnReleaseZero(bool) {
  if (Status() != EUnitStatus::Finish && !mBundle) return;
  // Exactly the references the loaded bundle took, whatever the caller's `recurse`.
  for (AssetBundleUnit* dependency : Unhold()) dependency->Release(true);
}

void AssetBundleUnit::OnReleaseKept() {
  // Still referenced from outside: alive, and so is everything it holds.
  if (ReferenceCount() > mHeldBy || mHeldDependencies.empty()) return;
  CollectUnreachable();
}

// Trial deletion over the bundles reachable through held references: a bundle whose count exceeds the
// references held on it from inside that set is referenced from outside; it and everything it reaches
// stay. The rest hold only each other and are unloaded together.
void AssetBundleUnit::CollectUnreachable() {
  std::unordered_map<AssetBundleUnit*, int32_t> outside;
  std::vector<AssetBundleUnit*> reached{this};
  outside[this] = ReferenceCount();
  for (size_t i = 0; i < reached.size(); ++i) {
    for (AssetBundleUnit* d : reached[i]->mHeldDependencies) {
      if (outside.emplace(d, d->ReferenceCount()).second) reached.push_back(d);
    }
  }
  for (AssetBundleUnit* unit : reached)
    for (AssetBundleUnit* d : unit->mHeldDependencies) --outside[d];

  std::vector<AssetBundleUnit*> live;
  for (AssetBundleUnit* unit : reached)
    if (outside[unit] > 0) live.push_back(unit);
  if (live.size() == reached.size()) return;
  std::unordered_map<AssetBundleUnit*, bool> alive;
  for (AssetBundleUnit* unit : live) alive[unit] = true;
  for (size_t i = 0; i < live.size(); ++i) {
    for (AssetBundleUnit* d : live[i]->mHeldDependencies) {
      if (!alive[d]) {
        alive[d] = true;
        live.push_back(d);
      }
    }
  }

  // Every holder of an unreachable bundle is unreachable too, so their counts all end at zero; the
  // references they held on live bundles are released normally afterwards.
  std::vector<AssetBundleUnit*> stillUsed;
  for (AssetBundleUnit* unit : reached) {
    if (alive[unit]) continue;
    for (AssetBundleUnit* d : unit->Unhold())
      if (alive[d]) stillUsed.push_back(d);
  }
  for (AssetBundleUnit* unit : reached)
    if (!alive[unit]) unit->ClearReferences();
  for (AssetBundleUnit* d : stillUsed) d->Release(true);
}

void AssetBundleUnit::Reset() {
  mDependencies.clear();
  mHeldDependencies.clear();
  mHeldBy = 0;
  mBundle.reset();
  mBundleName.clear();
  UnitBase::Reset();
}

}  // namespace Vorkelgame
