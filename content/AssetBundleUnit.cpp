#include "content/AssetBundleUnit.h"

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
  if (mReferenceCount != 0) return false;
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
    for (AssetBundleUnit* dependency : mDependencies) {
      dependency->InitBundle(true);
      mHeldDependencies.push_back(dependency);
    }
  }
  SetStatus(EUnitStatus::Finish);
}

void AssetBundleUnit::UnloadBundle() {
  if (engine::AssetBundle* bundle = mBundle.get()) bundle->Unload(true);
  mBundle.reset();
}

void AssetBundleUnit::OnReleaseZero(bool) {
  if (Status() != EUnitStatus::Finish && !mBundle) return;
  UnloadBundle();
  // Exactly the references the loaded bundle took, whatever the caller's `recurse`.
  std::vector<AssetBundleUnit*> held = std::move(mHeldDependencies);
  mHeldDependencies.clear();
  SetStatus(EUnitStatus::None);
  for (AssetBundleUnit* dependency : held) dependency->Release(true);
}

void AssetBundleUnit::Reset() {
  mDependencies.clear();
  mHeldDependencies.clear();
  mBundle.reset();
  mBundleName.clear();
  UnitBase::Reset();
}

}  // namespace Vorkelgame
