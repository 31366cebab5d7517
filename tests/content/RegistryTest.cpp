// Bundle registry: units and counts over a diamond of dependencies, synchronous and asynchronous asset
// loads, missing and damaged bundles, reset, dump; the prefab asset kind and unloading of unused assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "content/AssetBundleManager.h"
#include "content/LoaderFixture.h"
#include "engine/content/AssetGarbage.h"
#include "engine/content/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "foundation/Logman.h"
#include "platform/RecordPointManager.h"

using namespace Vorkelgame;
using contenttest::ContentTest;

namespace {

// Fixture whose tests begin with the default content packed and a registry that has read its
// manifest. The order in SetUp matters: content is added before Pack writes the bundles, and Init
// loads the main bundle from the packed files. A failed assertion in SetUp makes gtest skip the
// test body, so the tests may use the manifest without checking it.
class BundleRegistry : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    AddDefaultContent();
    Pack();
    Registry().Init();
    ASSERT_TRUE(Registry().Manifest()) << log_->Dump();
  }
};

// Walks the 24 load orders of four assets and, for each, the 24 release orders. Counts are checked
// after every single step, not just at the end, so a count that goes wrong and later evens out is
// still caught; the string in where names the failing order.
TEST_F(BundleRegistry, DiamondLoadAndReleaseInEveryOrderReturnsToZero) {
  const std::vector<std::string> paths{"A/a.txt", "B/b.txt", "C/c.txt", "D/d.txt"};
  std::vector<int> load{0, 1, 2, 3};
  int combos = 0;
  do {
    std::vector<int> release{0, 1, 2, 3};
    do {
      std::string where = "load";
      for (int i : load) where += " " + paths[i];
      where += " release";
      for (int i : release) where += " " + paths[i];
      // Indexed by the asset's number, not by its place in the load order, so the release loop
      // finds the right unit whichever order it follows.
      std::vector<AssetUnit*> units(4);
      for (int i : load) {
        units[i] = Registry().GetAssetUnitByAssetPath(paths[i]);
        ASSERT_TRUE(units[i]) << where;
        ExpectCountsConsistent(where);
      }
      for (int i : release) {
        // Each path was fetched once, so this one release takes the asset unit to zero and
        // UnloadAsset returns true, even when the bundle below stays loaded for another asset.
        EXPECT_TRUE(Registry().UnloadAsset(units[i])) << where;
        ExpectCountsConsistent(where);
      }
      ExpectAllReleased(where);
      ++combos;
    } while (std::next_permutation(release.begin(), release.end()));
  } while (std::next_permutation(load.begin(), load.end()));
  // 4! load orders times 4! release orders is 24 * 24 = 576. Both arrays start sorted, which
  // next_permutation needs to visit every order before it returns false.
  EXPECT_EQ(combos, 576);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(BundleRegistry, DependencyListIsTransitiveInManifestOrder) {
  // With false as the second argument the lookup resolves the unit and its dependencies but takes
  // no reference and loads nothing, so there is nothing to give back at the end.
  AssetBundleUnit* a = Registry().GetABUnitByBundleName("a.gamepak.bytes", false);
  ASSERT_TRUE(a);
  std::vector<std::string> names;
  for (auto* d : a->Dependencies()) names.push_back(d->BundleName());
  // The comparison is ordered: d has to come ahead of b and c, so a change that sorts the list by
  // name fails here even though the set of bundles is the same.
  EXPECT_EQ(names, (std::vector<std::string>{"d.gamepak.bytes", "b.gamepak.bytes", "c.gamepak.bytes"}));
  EXPECT_EQ(a->ReferenceCount(), 0);
  EXPECT_FALSE(a->Bundle());  // without init nothing is loaded
  EXPECT_EQ(a->Path(), BundleFile("a.gamepak.bytes").string());
}

TEST_F(BundleRegistry, BundleStillNeededStaysLoaded) {
  AssetUnit* b = Registry().GetAssetUnitByAssetPath("B/b.txt");
  AssetUnit* a = Registry().GetAssetUnitByAssetPath("A/a.txt");
  // The bundle unit is taken from b before b is unloaded. An asset unit goes back to a pool on its
  // last release, so b must not be asked for its bundle afterwards.
  AssetBundleUnit* bUnit = b->BundleUnit();
  // FindABUnit is a plain lookup of a registered unit: it adds no reference, and the counts return
  // to zero below without a release for d.
  AssetBundleUnit* d = Registry().FindABUnit("d.gamepak.bytes");
  ASSERT_TRUE(d);
  Registry().UnloadAsset(b);  // a still depends on b
  EXPECT_TRUE(bUnit->Bundle());
  EXPECT_TRUE(d->Bundle());
  Registry().UnloadAsset(a);
  EXPECT_FALSE(bUnit->Bundle());
  EXPECT_FALSE(d->Bundle());
  ExpectAllReleased("end");
}

// Two levels of counting are at work: the bundle counts the asset units that use it, while an
// asset unit counts how often its path was fetched.
TEST_F(BundleRegistry, TwoAssetsOfOneFolderShareTheBundleLoadedOnce) {
  AssetUnit* one = Registry().GetAssetUnitByAssetPath("Text/one.txt");
  AssetUnit* two = Registry().GetAssetUnitByAssetPath("Text/two.txt");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->BundleUnit(), two->BundleUnit());
  EXPECT_EQ(one->BundleUnit()->ReferenceCount(), 2);
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);  // manifest + text
  // The same path again: the same unit with one more reference.
  EXPECT_EQ(Registry().GetAssetUnitByAssetPath("Text/one.txt"), one);
  EXPECT_EQ(one->ReferenceCount(), 2);
  // Fetching one.txt again raised its own count to 2 but left the bundle at 2, one for each asset
  // unit. The first unload below takes one.txt from 2 to 1 and returns false; the second reaches
  // 0, returns true and lowers the bundle to 1, so two.txt keeps it loaded.
  EXPECT_EQ(one->BundleUnit()->ReferenceCount(), 2);
  EXPECT_FALSE(Registry().UnloadAsset(one));
  EXPECT_TRUE(Registry().UnloadAsset(one));
  EXPECT_TRUE(two->BundleUnit()->Bundle());
  EXPECT_TRUE(Registry().UnloadAsset(two));
  ExpectAllReleased("end");
}

// Follows a unit's status through both ways of loading: None to Finish in a single synchronous
// call, and None to Loading for a request that completes in a later tick. The failing loads come
// last and must leave their units releasable.
TEST_F(BundleRegistry, SyncAndAsyncLoads) {
  AssetUnit* unit = Registry().GetAssetUnitByAssetPath("Text/one.txt", AssetType::Of<engine::TextAsset>());
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->Status(), EUnitStatus::None);
  EXPECT_EQ(unit->ObjectType().name(), typeid(engine::TextAsset).name());
  // Fetching the unit has loaded the bundle but not the asset, which is why the status was still
  // None; the asset is read by this call.
  ASSERT_TRUE(Registry().LoadAssetSync(unit));
  EXPECT_EQ(unit->Status(), EUnitStatus::Finish);
  auto* text = dynamic_cast<engine::TextAsset*>(unit->Asset());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "one");

  AssetUnit* two = Registry().GetAssetUnitByAssetPath("Text/two.txt");
  auto request = Registry().LoadAssetASync(two);
  ASSERT_TRUE(request);
  EXPECT_EQ(two->Status(), EUnitStatus::Loading);
  EXPECT_FALSE(request->isDone());
  // The request makes no progress by itself: it is still open right after the call and done after
  // one engine tick.
  Tick();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(Registry().RequestedAsset(two, *request)->name(), "two");

  // A type the asset is not: the synchronous load fails and says so.
  AssetUnit* wrong = Registry().GetAssetUnitByAssetPath("UI/Other.prefab", AssetType::Of<engine::TextAsset>());
  EXPECT_FALSE(Registry().LoadAssetSync(wrong));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.LoadAssetSync->Sync load asset faild : UI/Other.prefab"));
  // A name the bundle does not hold cannot start.
  AssetUnit* missing = Registry().GetAssetUnitByAssetPath("Text/none.txt");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(Registry().LoadAssetASync(missing));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.LoadAssetASync->Async load asset faild : Text/none.txt"));
  // A request that could not start must not leave the unit in Loading, since no request exists
  // that would ever take it out of that state.
  EXPECT_EQ(missing->Status(), EUnitStatus::None);
  // A failed load does not give back the reference taken by the fetch. All four units were fetched
  // once, so each needs one UnloadAsset, including the two whose loads failed.
  for (AssetUnit* u : {unit, two, wrong, missing}) EXPECT_TRUE(Registry().UnloadAsset(u));
  ExpectAllReleased("end");
}

TEST_F(BundleRegistry, UnitChecksNameTheOperation) {
  EXPECT_FALSE(Registry().LoadAssetSync(nullptr));
  EXPECT_FALSE(Registry().LoadAssetASync(nullptr));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.LoadAssetSync->AssetUnit is null!!"));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.LoadAssetASync->AssetUnit is null!!"));
  EXPECT_FALSE(Registry().UnloadAsset(nullptr));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.UnloadAsset->AssetUnit is Null"));
  Registry().UnloadAssetBundle(nullptr);
  EXPECT_TRUE(log_->Contains("AssetBundleManager.UnloadAssetBundle->AssetBundleUnit is Null"));
}

// The bundle name comes from the folder part of the path, as Text/one.txt belongs to
// text.gamepak.bytes. Without a folder the name is empty, so the bundle lookup and then the asset
// lookup each log their own message, and no asset unit stays registered.
TEST_F(BundleRegistry, PathWithoutFolderHasNoBundle) {
  EXPECT_FALSE(Registry().GetAssetUnitByAssetPath("toplevel.txt"));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetABUnitByBundleName->BundleName is empty!!"));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetAssetUnitByAssetPath->Asset path : toplevel.txt, assetBundleUnit is null!!"));
  EXPECT_FALSE(Registry().GetAssetUnitByAssetPath(""));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetAssetUnitByAssetPath->Asset path is empty!!"));
  EXPECT_EQ(Registry().AssetUnitCount(), 0u);
}

TEST_F(BundleRegistry, MissingBundleIsReportedOncePerLookupAsGameResMiss) {
  RecordPointManager::Instance().ClearRecorded();  // its initialisation hooks MissResAction
  ASSERT_TRUE(Registry().MissResAction);
  EXPECT_FALSE(Registry().GetAssetUnitByAssetPath("Nowhere/x.txt"));
  EXPECT_FALSE(Registry().GetABUnitByBundleName("nowhere.gamepak.bytes", true));
  auto points = RecordPointManager::Instance().Recorded();
  // One point comes from the lookup by asset path and one from the lookup by bundle name. The
  // first miss is not remembered, so asking again reports again.
  ASSERT_EQ(points.size(), 2u);
  for (auto& p : points) {
    EXPECT_EQ(p.param, "Game_Res_Miss");
    EXPECT_EQ(p.extraMsg, "nowhere.gamepak.bytes");
  }
  EXPECT_EQ(log_->Count("Bundle path is empty!!"), 2);
  EXPECT_EQ(Registry().ABUnits().size(), 0u);
}

TEST_F(BundleRegistry, BundleWithMissingDependencyLoadsWithoutIt) {
  // The package lacks d: b is looked up, d is reported and left out.
  std::filesystem::remove(BundleFile("d.gamepak.bytes"));
  // Bundle paths are resolved through the catalogue, so the record has to go along with the file
  // for d to count as missing rather than as damaged.
  catalogue_->DeleteABRecord("d.gamepak.bytes");
  int missed = 0;
  // Replaces the installed hook, so the miss is counted here instead of being recorded as a point.
  Registry().MissResAction = [&](const std::string& name) {
    EXPECT_EQ(name, "d.gamepak.bytes");
    ++missed;
  };
  AssetUnit* b = Registry().GetAssetUnitByAssetPath("B/b.txt");
  ASSERT_TRUE(b);
  EXPECT_EQ(missed, 1);
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetABUnitByBundleName-> b.gamepak.bytes Dependencies assetBundleUnit is Null"));
  EXPECT_TRUE(b->BundleUnit()->Dependencies().empty());
  EXPECT_TRUE(Registry().LoadAssetSync(b));
  EXPECT_TRUE(Registry().UnloadAsset(b));
  ExpectAllReleased("end");
}

// Unlike a missing bundle, a damaged one resolves to a path, so the caller still receives a unit
// with a reference on its bundle. The failure shows in the log, in the status None and in the
// asset load, and the unit has to be unloaded like any other.
TEST_F(BundleRegistry, DamagedBundleKeepsItsReferenceAndFailsAssetLoads) {
  // The stream is a temporary, destroyed at the end of the statement; that flushes and closes the
  // file before the registry opens it.
  std::ofstream(BundleFile("text.gamepak.bytes"), std::ios::binary | std::ios::trunc) << "not a zip";
  AssetUnit* unit = Registry().GetAssetUnitByAssetPath("Text/one.txt");
  ASSERT_TRUE(unit);
  EXPECT_TRUE(log_->Contains("Bundle path : " + BundleFile("text.gamepak.bytes").string() + ", load failed!!"));
  EXPECT_EQ(unit->BundleUnit()->ReferenceCount(), 1);
  EXPECT_EQ(unit->BundleUnit()->Status(), EUnitStatus::None);
  EXPECT_FALSE(Registry().LoadAssetSync(unit));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.LoadAssetSync->Asset path : Text/one.txt, path : " +
                             BundleFile("text.gamepak.bytes").string() + ", Bundle load faild!!"));
  EXPECT_TRUE(Registry().UnloadAsset(unit));
  ExpectAllReleased("end");
}

TEST_F(BundleRegistry, ReleaseBelowZeroClampsAndReferenceOnPooledUnitIsRefused) {
  AssetBundleUnit* text = Registry().GetABUnitByBundleName("text.gamepak.bytes", true);
  ASSERT_TRUE(text && text->Bundle());
  EXPECT_TRUE(text->Release(true));
  EXPECT_FALSE(text->Bundle());
  // Clears the log so that the count of clamp messages below starts from zero.
  log_->Clear();
  EXPECT_FALSE(text->Release(true));
  EXPECT_EQ(text->ReferenceCount(), 0);
  EXPECT_EQ(log_->Count("mReferenceCount less then zero"), 1);

  AssetUnit* unit = Registry().GetAssetUnitByAssetPath("Text/one.txt");
  ASSERT_TRUE(Registry().UnloadAsset(unit));
  EXPECT_EQ(unit->Status(), EUnitStatus::Unload);  // back in the pool
  unit->Reference();
  EXPECT_EQ(unit->ReferenceCount(), 0);
  EXPECT_TRUE(log_->Contains("unit already unload"));
  // A second give-back of the freed unit changes nothing (and never pools it twice).
  EXPECT_FALSE(Registry().UnloadAsset(unit));
  // The log was not cleared in between: one message is from the extra Release on the bundle unit,
  // the second from this extra UnloadAsset.
  EXPECT_EQ(log_->Count("mReferenceCount less then zero"), 2);
  // The pool hands the unit out again, fresh.
  AssetUnit* again = Registry().GetAssetUnitByAssetPath("Text/two.txt");
  // The same pointer now stands for another asset. A caller that keeps a unit after its last
  // release would therefore be looking at somebody else's asset.
  EXPECT_EQ(again, unit);
  EXPECT_EQ(again->ReferenceCount(), 1);
  EXPECT_EQ(again->Path(), "Text/two.txt");
  EXPECT_TRUE(Registry().UnloadAsset(again));
}

TEST_F(BundleRegistry, InitFailuresAreLogged) {
  // SetUp has already initialised the registry, so it is reset first; otherwise the manifest it
  // holds would hide the failures tested here.
  Registry().Reset();
  auto saved = std::move(catalogue_);
  Registry().Init();  // no catalogue: the main bundle resolves nowhere
  EXPECT_TRUE(log_->Contains("AssetBundleManager.Init->Main bundle url is empty!"));
  EXPECT_FALSE(Registry().Manifest());
  EXPECT_FALSE(Registry().GetABUnitByBundleName("text.gamepak.bytes", true));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetABUnitByBundleName->AssetBundleManifest is null!!"));
  EXPECT_FALSE(Registry().GetAssetUnitByAssetPath("Text/one.txt"));
  EXPECT_TRUE(log_->Contains("AssetBundleManager.GetAssetUnitByAssetPath->AssetBundleManifest is null!!"));

  // With the catalogue back, the main bundle's path resolves again, and the second Init gets as
  // far as opening the file, which is now unreadable as a bundle.
  catalogue_ = std::move(saved);
  const std::string main = BundleFile("AssetBundles").string();
  std::ofstream(main, std::ios::binary | std::ios::trunc) << "broken";
  Registry().Init();
  EXPECT_TRUE(log_->Contains("AssetBundleManager.Init->Load main assetbundle faild, url : " + main));
  EXPECT_FALSE(Registry().Manifest());
}

// Reset must work whatever is outstanding: an asset with two references and a waiting request, and
// a bundle held directly. None of them is released beforehand.
TEST_F(BundleRegistry, ResetUnloadsEverythingAndInitStartsAgain) {
  AssetUnit* a = Registry().GetAssetUnitByAssetPath("A/a.txt");
  Registry().GetAssetUnitByAssetPath("A/a.txt");  // two references
  AssetBundleUnit* direct = Registry().GetABUnitByBundleName("text.gamepak.bytes", true);
  ASSERT_TRUE(a && direct);
  ASSERT_TRUE(Registry().LoadAssetSync(a));
  // This Ref does not keep the asset alive; it tests false once the object is destroyed, which is
  // how the check after Reset sees that the asset is gone.
  engine::Ref<engine::Object> asset(a->Asset());
  int answered = 0;
  // A request still waiting at Reset is answered with a null object, exactly once, so whoever
  // waits for it is not left hanging.
  a->AddRequest([&](engine::Object* obj, const std::any&) {
    EXPECT_FALSE(obj);
    ++answered;
  }, false, {});
  Registry().Reset();
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(Registry().Manifest());
  EXPECT_EQ(Registry().AssetUnitCount(), 0u);
  EXPECT_TRUE(Registry().ABUnits().empty());
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_FALSE(asset);
  // The old pointer can still be read because the unit went back to the pool instead of being
  // deleted.
  EXPECT_EQ(a->Status(), EUnitStatus::Unload);

  Registry().Init();
  AssetUnit* again = Registry().GetAssetUnitByAssetPath("A/a.txt");
  ASSERT_TRUE(again);
  EXPECT_TRUE(Registry().LoadAssetSync(again)) << log_->Dump();
  EXPECT_TRUE(Registry().UnloadAsset(again));
  ExpectAllReleased("after reset");
}

TEST_F(BundleRegistry, DumpListsUnitsAndFlagsUnreferencedOnes) {
  AssetUnit* one = Registry().GetAssetUnitByAssetPath("Text/one.txt");
  Registry().LoadAssetSync(one);
  log_->Clear();
  Registry().Dump();
  EXPECT_TRUE(log_->Contains("========================DumpAsset========================"));
  EXPECT_TRUE(log_->Contains("<color=#ff0000>Text/one.txt,count:1,succeed:True</color>\n"));
  EXPECT_TRUE(log_->Contains("========================DumpAssetBundle========================"));
  EXPECT_TRUE(log_->Contains("<color=#ff0000>text.gamepak.bytes,count:1,succeed:True</color>\n"));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0);
  // Releasing the unit directly bypasses UnloadAsset, which is what would take it out of the
  // registry at zero.
  one->Release(true);  // count 0 while still registered: an error line
  Registry().Dump();
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Text/one.txt,count:0,succeed:True"), 1);

  // The unit with count 0 is still registered, so Dump would write an error line here; the switch
  // has to silence errors as well as ordinary lines.
  Logman::LogEnable = false;
  log_->Clear();
  Registry().Dump();
  EXPECT_EQ(log_->Lines().size(), 0u);
}

TEST_F(BundleRegistry, PrefabAssetsLoadAndInstantiateAsDeepCopies) {
  AssetUnit* unit = Registry().GetAssetUnitByAssetPath("UI/Panel.prefab", AssetType::Of<engine::Prefab>());
  ASSERT_TRUE(Registry().LoadAssetSync(unit)) << log_->Dump();
  auto* prefab = dynamic_cast<engine::Prefab*>(unit->Asset());
  ASSERT_TRUE(prefab);
  EXPECT_EQ(prefab->name(), "Panel");
  engine::GameObject* first = prefab->Instantiate();
  engine::GameObject* second = prefab->Instantiate();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "Panel(Clone)");
  ASSERT_EQ(first->transform()->childCount(), 1);
  // Different roots alone would also pass for a shallow copy that shares its children, so the
  // child objects are compared too, and destroying the first instance must leave the second's
  // child in place.
  EXPECT_NE(first->transform()->GetChild(0), second->transform()->GetChild(0));
  engine::Object::DestroyImmediate(first);
  EXPECT_EQ(second->transform()->childCount(), 1);
  EXPECT_TRUE(Registry().UnloadAsset(unit));
}

TEST_F(BundleRegistry, UnusedAssetsLeftByAnUnloadWithoutObjectsAreFreed) {
  // Used just for its path. The bundle is then loaded through the engine, past the registry,
  // because the test needs Unload(false), which drops the bundle but leaves its loaded objects
  // alive.
  AssetBundleUnit* text = Registry().GetABUnitByBundleName("text.gamepak.bytes", false);
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(text->Path());
  ASSERT_TRUE(bundle);
  engine::Ref<engine::Object> one(bundle->LoadAsset("assets/text/one.txt"));
  engine::Ref<engine::Object> two(bundle->LoadAsset("assets/text/two.txt"));
  ASSERT_TRUE(one && two);
  EXPECT_EQ(engine::AssetGarbage::UnloadUnusedAssets(), 0u);  // the bundle keeps them
  engine::AssetGarbage::Hold(two.get());
  bundle->Unload(false);
  EXPECT_TRUE(one && two);
  // With the bundle gone nothing keeps one, so it is freed, while two survives through Hold. The
  // return value is the number of objects freed, and Unhold makes two the next one.
  EXPECT_EQ(engine::AssetGarbage::UnloadUnusedAssets(), 1u);
  EXPECT_FALSE(one);
  EXPECT_TRUE(two);
  engine::AssetGarbage::Unhold(two.get());
  EXPECT_EQ(engine::AssetGarbage::UnloadUnusedAssets(), 1u);
  EXPECT_FALSE(two);
  // Objects that did not come from a bundle are never touched.
  auto* own = engine::ObjectStore::New<engine::TextAsset>("x");
  engine::AssetGarbage::Hold(own);
  engine::AssetGarbage::Unhold(own);
  EXPECT_EQ(engine::AssetGarbage::UnloadUnusedAssets(), 0u);
  EXPECT_FALSE(own->IsDestroyed());
}

}  // namespace

namespace {

// Bundles whose dependencies form cycles: each must unload once nothing from outside refers to it.
class BundleCycles : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // A 2-cycle, a 3-cycle, a bundle whose assets refer to each other, and a cycle below a diamond
    // (w -> x, y; x -> z; y -> z; z -> x).
    builder_->Asset("E/e.txt", "e").Asset("F/f.txt", "f");
    builder_->Depends("E/e.txt", {"F/f.txt"}).Depends("F/f.txt", {"E/e.txt"});
    builder_->Asset("G/g.txt", "g").Asset("H/h.txt", "h").Asset("I/i.txt", "i");
    builder_->Depends("G/g.txt", {"H/h.txt"}).Depends("H/h.txt", {"I/i.txt"}).Depends("I/i.txt", {"G/g.txt"});
    // Both assets are in folder S and so in one bundle. Their references to each other stay inside
    // it and must not become a reference of the bundle to itself, which would never fall to zero.
    builder_->Asset("S/s.txt", "s").Asset("S/t.txt", "t");
    builder_->Depends("S/s.txt", {"S/t.txt"}).Depends("S/t.txt", {"S/s.txt"});
    builder_->Asset("W/w.txt", "w").Asset("X/x.txt", "x").Asset("Y/y.txt", "y").Asset("Z/z.txt", "z");
    builder_->Depends("W/w.txt", {"X/x.txt", "Y/y.txt"}).Depends("X/x.txt", {"Z/z.txt"});
    builder_->Depends("Y/y.txt", {"Z/z.txt"}).Depends("Z/z.txt", {"X/x.txt"});
    Pack();
    Registry().Init();
    ASSERT_TRUE(Registry().Manifest()) << log_->Dump();
  }
};

TEST_F(BundleCycles, EveryLoadAndReleaseOrderUnloadsEverything) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    // The expected number of load and release combinations, n! * n! for n paths: 4 for two, 36 for
    // three, 576 for four.
    int orders;
  };
  const std::vector<Case> cases{
      {"2-cycle", {"E/e.txt", "F/f.txt"}, 4},
      {"3-cycle", {"G/g.txt", "H/h.txt", "I/i.txt"}, 36},
      {"self", {"S/s.txt"}, 1},
      {"cycle below a diamond", {"W/w.txt", "X/x.txt", "Y/y.txt", "Z/z.txt"}, 576},
  };
  for (const Case& c : cases) {
    assetPaths_ = c.paths;
    const size_t n = c.paths.size();
    std::vector<size_t> load(n);
    for (size_t i = 0; i < n; ++i) load[i] = i;
    int orders = 0;
    do {
      std::vector<size_t> release = load;
      // Sorting is needed because next_permutation stops at the last order, wherever it started.
      // From an unsorted copy of load {1, 0} just one release order would run, giving 3
      // combinations for the 2-cycle instead of 4.
      std::sort(release.begin(), release.end());
      do {
        std::string where = std::string(c.name) + ": load";
        for (size_t i : load) where += " " + c.paths[i];
        where += " release";
        for (size_t i : release) where += " " + c.paths[i];
        std::vector<AssetUnit*> units(n);
        for (size_t i : load) {
          units[i] = Registry().GetAssetUnitByAssetPath(c.paths[i]);
          ASSERT_TRUE(units[i]) << where;
          // Holds from the first asset of a cycle on: its bundle has to be loaded although it
          // depends on a bundle that in turn depends on it.
          ASSERT_TRUE(units[i]->BundleUnit()->Bundle()) << where;
          ExpectCountsConsistent(where);
        }
        for (size_t i : release) {
          EXPECT_TRUE(Registry().UnloadAsset(units[i])) << where;
          ExpectCountsConsistent(where);
        }
        ExpectAllReleased(where);
        ++orders;
      } while (std::next_permutation(release.begin(), release.end()));
    } while (std::next_permutation(load.begin(), load.end()));
    EXPECT_EQ(orders, c.orders) << c.name;
  }
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();  // no count went below zero
}

// Loading w brings in x, y and z. Once w is released, the asset of z still needs z, and z needs x,
// so those two stay; w and y are reached by nothing in use and must go, although y itself points
// into the cycle.
TEST_F(BundleCycles, BundleInUseKeepsItsCycleLoaded) {
  assetPaths_ = {"W/w.txt", "X/x.txt", "Z/z.txt"};
  AssetUnit* w = Registry().GetAssetUnitByAssetPath("W/w.txt");
  AssetUnit* z = Registry().GetAssetUnitByAssetPath("Z/z.txt");
  ASSERT_TRUE(w && z);
  AssetBundleUnit* x = Registry().FindABUnit("x.gamepak.bytes");
  AssetBundleUnit* y = Registry().FindABUnit("y.gamepak.bytes");
  ASSERT_TRUE(x && y);
  EXPECT_TRUE(Registry().UnloadAsset(w));  // z's asset still reaches x through the cycle
  EXPECT_TRUE(x->Bundle());
  EXPECT_TRUE(z->BundleUnit()->Bundle());
  EXPECT_FALSE(y->Bundle());
  // The unit is still found by name after its bundle was unloaded, so being registered does not
  // mean being loaded; test Bundle() for that.
  EXPECT_FALSE(Registry().FindABUnit("w.gamepak.bytes")->Bundle());
  ExpectCountsConsistent("z held");
  EXPECT_TRUE(Registry().UnloadAsset(z));
  ExpectAllReleased("end");

  // A direct user of a bundle in a cycle: Release(false) gives everything back as well.
  AssetBundleUnit* e = Registry().GetABUnitByBundleName("e.gamepak.bytes", true);
  ASSERT_TRUE(e && e->Bundle());
  // No asset of f was ever requested: it is loaded purely as a dependency of e, and its own
  // dependency on e closes the cycle.
  AssetBundleUnit* f = Registry().FindABUnit("f.gamepak.bytes");
  ASSERT_TRUE(f && f->Bundle());
  EXPECT_TRUE(e->Release(false));  // f still held it; the pair is unloaded together
  EXPECT_FALSE(e->Bundle());
  EXPECT_FALSE(f->Bundle());
  ExpectAllReleased("direct");
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

}  // namespace
