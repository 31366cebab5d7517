// Deleting the downloaded bundles an installation over an older one made obsolete: nothing to do on
// the same version, the whole folder for 1.2.x, at most fifty deletions per frame otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ABRecord.h"
#include "content/VersionInfos.h"
#include "foundation/CommTools.h"
#include "launcher/DeleteObsoleteAsset.h"
#include "launcher/VersionControl.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Vorkelgame;
using Vorkelgame::Core::Launch::Runtime::DeleteObsoleteAsset;
using Op = Vorkelgame::Core::Launch::Runtime::LauncherOperation;

// Install lays out an old installation with its files on disk, a test adjusts the version or the
// catalogue, and then the step runs. Results are read from the disk and from the recorded base
// version.
class DeleteObsoleteTest : public testsupport::EngineTest {
 protected:
  fs::path Bundles() const { return persistent_ / "AssetBundles"; }
  fs::path Catalogue() const { return persistent_ / "VersionInfos.vis"; }

  // A packaged catalogue listing `count` bundles as packaged, and a persistent one listing the same
  // bundles as downloaded, with their files.
  void Install(int count) {
    VersionInfos packaged("1.0.0", "android"), downloaded("0.9.0", "android");
    for (int i = 0; i < count; ++i) {
      const std::string path = "b" + std::to_string(i) + ".bytes";
      packaged.AddABRecord(std::make_shared<ABRecord>(path, "new", "", std::vector<std::string>{"Default"}, 1,
                                                      ABInPackageState::InPackage),
                           true, false);
      // The same path as in the packaged catalogue but with "old" where that one has "new", so the
      // two records for a bundle disagree.
      downloaded.AddABRecord(std::make_shared<ABRecord>(path, "old", "", std::vector<std::string>{"Default"}, 1),
                             true, false);
      Write(Bundles() / path, "x");
    }
    downloaded.AddABRecord(std::make_shared<ABRecord>("AssetBundles", "m", "", std::vector<std::string>{}, 1), true,
                           true);  // its file is missing: taken without a deletion
    ASSERT_TRUE(packaged.OutputVersionInfos((package_ / "VersionInfos.vis").string()));
    ASSERT_TRUE(downloaded.OutputVersionInfos(Catalogue().string()));
    // The recorded version differs from the packaged 1.0.0, which is what gives the step work to
    // do. Tests that need another version set it after Install.
    CommTools::SetAppBaseVersion("0.9.0");
    Package::Runtime::VersionControl::Instance()->Initialize(true);  // the packaged catalogue in force
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // With the error code overload a missing folder gives an empty range instead of an exception, so
  // a deleted bundle folder counts as 0.
  int Remaining() const {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Bundles(), ec)) n += e.is_regular_file();
    return n;
  }
  DeleteObsoleteAsset step;
};

TEST_F(DeleteObsoleteTest, SameVersionIsDoneAtOnceAndDeletesNothing) {
  Install(3);
  // Now equal to the packaged version, so Init finishes without looking for obsolete bundles,
  // although the records still differ.
  CommTools::SetAppBaseVersion("1.0.0");
  EXPECT_EQ(step.Init(false), Op::NextStep);
  EXPECT_EQ(Remaining(), 3);
  EXPECT_TRUE(fs::exists(Catalogue()));
}

TEST_F(DeleteObsoleteTest, OneHundredTwentyObsoleteBundlesGoOverThreeFrames) {
  Install(120);
  EXPECT_EQ(step.Init(false), Op::UpdateProgressUI);
  // 120 bundles plus the AssetBundles record, which has no file but still counts towards the
  // progress.
  EXPECT_EQ(step.Total(), 121);
  EXPECT_EQ(step.Tips(), "旧资源删除中..(此过程不消耗流量)");
  // Fifty deletions a frame: 120 - 50 = 70, 70 - 50 = 20, and the third frame takes the last 20
  // together with the record that has no file.
  const int expected[] = {70, 20, 0};
  for (int left : expected) {
    EXPECT_EQ(step.Update(1, 0.03f), Op::UpdateProgressUI);
    EXPECT_EQ(Remaining(), left);
  }
  EXPECT_EQ(step.Current(), 121);
  // The end is reported one update after the last deletion. By then the old catalogue is gone and
  // the base version is 1.0.0, so another start would count as the same version.
  EXPECT_EQ(step.Update(1, 0.03f), Op::NextStep);
  EXPECT_FALSE(fs::exists(Catalogue()));
  EXPECT_EQ(CommTools::AppBaseVersion(), "1.0.0");
  // 120 and not 121: the record without a file costs no deletion, and its name does not begin with
  // b.
  EXPECT_EQ(log_->Count("删除旧资源:b"), 120);

  // Set by hand so that FinishStep has something to clear.
  CommTools::SetIsCoverInstall(true);
  step.FinishStep();
  EXPECT_FALSE(CommTools::IsCoverInstall());
  EXPECT_EQ(step.Total(), 0);
  EXPECT_EQ(step.Current(), 0);
}

TEST_F(DeleteObsoleteTest, UpgradeFromOneTwoRemovesTheWholeDownloadedContent) {
  Install(5);
  // The branch depends on the old version's 1.2 prefix, not on which version is higher: the
  // packaged 1.0.0 is lower than 1.2.7. The folder goes in one piece during Init, without progress
  // frames.
  CommTools::SetAppBaseVersion("1.2.7");
  EXPECT_EQ(step.Init(false), Op::NextStep);
  EXPECT_FALSE(fs::exists(Bundles()));
  EXPECT_FALSE(fs::exists(Catalogue()));
  EXPECT_TRUE(log_->Contains("删除旧资源目录"));
  EXPECT_EQ(CommTools::AppBaseVersion(), "1.0.0");
}

TEST_F(DeleteObsoleteTest, AnUnreadableCatalogueDropsTheDownloadedContent) {
  Install(2);
  // Overwritten after Install has initialised VersionControl, so the bad text is met by the step
  // itself. Without a readable list the bundles cannot be compared one by one, and the whole
  // folder is dropped.
  Write(Catalogue(), "not a catalogue");
  EXPECT_EQ(step.Init(false), Op::NextStep);
  EXPECT_FALSE(fs::exists(Bundles()));
}

}  // namespace
