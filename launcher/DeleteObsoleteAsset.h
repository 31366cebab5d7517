#pragma once
// Launcher step 3: after an installation over an older one, deletes the downloaded bundles that the
// installed catalogue made obsolete, at most fifty deletions per frame, then stores the application
// version as the base version. Main thread only.
#include <cstdint>
#include <string>

#include "content/VersionInfos.h"
#include "launcher/LauncherStep.h"

namespace Vorkelgame::Core::Launch::Runtime {

class DeleteObsoleteAsset : public LauncherStep {
 public:
  // Deletions after which a frame stops taking records.
  static constexpr int kDeletionsPerFrame = 50;

  std::string Tips() const override { return mTip; }
  int64_t Total() const override { return mObsoleteAssetCount; }
  int64_t Current() const override { return mCurDeletedIndex; }
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
  void FinishStep() override;
  void ResetStep() override;

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.DeleteObsoleteAsset"; }

 private:
  // The records whose downloaded files are obsolete (empty when there are none).
  VersionInfos::RecordList BuildObsoleteList();
  static void StoreBaseVersion();

  VersionInfos::RecordList mObsoleteAssetList;
  int mObsoleteAssetCount = 0;
  int mCurDeletedIndex = 0;
  std::string mTip = "旧资源删除中..(此过程不消耗流量)";
};

}  // namespace Vorkelgame::Core::Launch::Runtime
