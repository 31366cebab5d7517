#pragma once
// Content packed into the package folder with its catalogue in force, for the bundle registry and
// loader suites. The diamond: a -> b, c; b -> d; c -> d.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/VersionInfos.h"
#include "engine/content/AssetBundle.h"
#include "foundation/PathHelper.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

namespace contenttest {

inline std::string PrefabText(const std::string& name) {
  return R"({"format":1,"root":{"name":")" + name + R"(","children":[{"name":"Child"}]}})";
}

class ContentTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    builder_ = std::make_unique<testsupport::BundleBuilder>(temp_->path() / "content");
  }
  void TearDown() override {
    catalogue_.reset();
    EngineTest::TearDown();
  }

  // The diamond, a prefab folder and a plain text folder.
  void AddDefaultContent() {
    builder_->Asset("A/a.txt", "a").Asset("B/b.txt", "b").Asset("C/c.txt", "c").Asset("D/d.txt", "d");
    builder_->Depends("A/a.txt", {"B/b.txt", "C/c.txt"}).Depends("B/b.txt", {"D/d.txt"}).Depends("C/c.txt", {"D/d.txt"});
    builder_->Asset("UI/Panel.prefab", PrefabText("Panel")).Asset("UI/Other.prefab", PrefabText("Other"));
    builder_->Depends("UI/Panel.prefab", {"D/d.txt"});
    builder_->Asset("Text/one.txt", "one").Asset("Text/two.txt", "two");
  }

  // Packs into the package folder and puts its catalogue in force.
  void Pack() {
    ASSERT_TRUE(builder_->Pack(package_).ok);
    catalogue_ = Vorkelgame::VersionInfos::GetVersionInfos((package_ / "VersionInfos.vis").string(), true);
    ASSERT_TRUE(catalogue_);
    Vorkelgame::PathHelper::SetCurrentVersionInfosSource([this] { return catalogue_.get(); });
  }

  std::filesystem::path BundleFile(const std::string& name) const {
    return testsupport::BundleBuilder::BundleFile(package_, name);
  }

  static Vorkelgame::AssetBundleManager& Registry() { return Vorkelgame::AssetBundleManager::Instance(); }

  // Every loaded bundle has its dependencies loaded, and every bundle count equals its asset units plus
  // the loaded bundles that list it.
  void ExpectCountsConsistent(const std::string& where) {
    auto units = Registry().ABUnits();
    for (auto* u : units) {
      int expected = 0;
      for (const std::string& path : assetPaths_) {
        auto* a = Registry().FindAssetUnit(path);
        if (a && a->BundleUnit() == u) ++expected;
      }
      for (auto* other : units) {
        if (!other->Bundle()) continue;
        for (auto* d : other->Dependencies())
          if (d == u) ++expected;
      }
      EXPECT_EQ(u->ReferenceCount(), expected) << u->BundleName() << " " << where;
      if (u->Bundle()) {
        for (auto* d : u->Dependencies())
          EXPECT_TRUE(d->Bundle()) << u->BundleName() << " lost " << d->BundleName() << " " << where;
      }
      EXPECT_EQ(u->Bundle() != nullptr, u->ReferenceCount() > 0) << u->BundleName() << " " << where;
    }
  }

  // Everything released: counts 0, only the manifest bundle loaded, no asset unit.
  void ExpectAllReleased(const std::string& where) {
    for (auto* u : Registry().ABUnits()) {
      EXPECT_EQ(u->ReferenceCount(), 0) << u->BundleName() << " " << where;
      EXPECT_FALSE(u->Bundle()) << u->BundleName() << " " << where;
      EXPECT_EQ(u->Status(), Vorkelgame::EUnitStatus::None) << u->BundleName() << " " << where;
    }
    EXPECT_EQ(Registry().AssetUnitCount(), 0u) << where;
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), Registry().MainBundle() ? 1u : 0u) << where;
  }

  std::unique_ptr<testsupport::BundleBuilder> builder_;
  Vorkelgame::VersionInfos::Ptr catalogue_;
  std::vector<std::string> assetPaths_{"A/a.txt", "B/b.txt", "C/c.txt", "D/d.txt", "UI/Panel.prefab",
                                       "UI/Other.prefab", "Text/one.txt", "Text/two.txt"};
};

}  // namespace contenttest
