// Single content loader: synchronous loads, the one-at-a-time queue, hand-outs with the instantiation
// budget, counts at every level, give-backs, scene-change clean-up, reset and destruction mid-load.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <random>

#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/content/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

using namespace Vorkelgame;
using contenttest::ContentTest;

namespace {

// Runs a real MobileLoader over the packed default content. Tests are expected to give back what
// they were handed, so that ExpectAllReleased can prove the counts at loader, asset and bundle
// level return to zero.
class Loader : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    AddDefaultContent();
    // Packing also puts the catalogue in force, which must happen before the loader initializes
    // and loads the manifest.
    Pack();
    auto* go = engine::GameObject::Create("Launcher");
    loader_ = go->AddComponent<MobileLoader>();
    loader_->Initialize();
    ASSERT_EQ(GameLoader::Instance(), loader_);
    ASSERT_TRUE(Registry().Manifest()) << log_->Dump();
  }

  // Records every answer per request id.
  struct Answers {
    // Counts answers rather than noting them, so a request answered twice shows up as 2.
    std::map<int, int> calls;
    std::map<int, engine::Object*> objects;
    // The callback keeps a pointer to this object, so an Answers must stay in place until its
    // requests are answered. The request id travels as the parameter and must be an int, or
    // any_cast throws.
    GameLoader::Callback For() {
      return [this](engine::Object* obj, const std::any& param) {
        int id = std::any_cast<int>(param);
        ++calls[id];
        objects[id] = obj;
      };
    }
    // Sums answers over all ids, repeated ones included. A total of 20 alone would not prove one
    // answer each, so tests also look at the single counts.
    int Served() const {
      int n = 0;
      for (auto& [id, c] : calls) n += c;
      return n;
    }
  };

  void Request(Answers& answers, int id, const std::string& path, bool inst,
               const AssetType& type = AssetType::Any()) {
    loader_->LoadAssetASync(path, type, answers.For(), inst, id);
  }

  // Owned by the "Launcher" object; it dangles once that object is destroyed.
  MobileLoader* loader_ = nullptr;
};

TEST_F(Loader, ManyQueuedRequestsForOneAssetAreAnsweredOnceEach) {
  Answers answers;
  for (int i = 0; i < 20; ++i) Request(answers, i, "Text/one.txt", false);
  AssetUnit* unit = Registry().FindAssetUnit("Text/one.txt");
  ASSERT_TRUE(unit);
  // Each request takes its own reference when it is made, while the unit itself is queued once.
  EXPECT_EQ(unit->ReferenceCount(), 20);
  EXPECT_EQ(loader_->LoadQueueCount(), 1u);
  EXPECT_TRUE(loader_->IsLoading());
  EXPECT_EQ(answers.Served(), 0);  // never during the call
  Tick();                           // the load completes and all twenty are served in one frame
  ASSERT_EQ(answers.calls.size(), 20u);
  engine::Object* asset = unit->Asset();
  ASSERT_TRUE(asset);
  for (auto& [id, c] : answers.calls) {
    EXPECT_EQ(c, 1) << id;
    EXPECT_EQ(answers.objects[id], asset);
  }
  EXPECT_EQ(loader_->HandOutCount(asset), 20);
  EXPECT_EQ(loader_->LoadQueueCount(), 0u);
  // Further frames must not answer anybody a second time.
  Tick(3);
  EXPECT_EQ(answers.Served(), 20);
  // One object was handed out twenty times, so it takes twenty give-backs before the unit and its
  // bundle are released.
  for (int i = 0; i < 20; ++i) loader_->UnLoadGameObject(asset);
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  ExpectAllReleased("end");
}

TEST_F(Loader, InstantiationBudgetIsFivePerFrameOverSeveralTicks) {
  Answers answers;
  for (int i = 0; i < 12; ++i) Request(answers, i, "UI/Panel.prefab", true);
  // Ids from 100 keep the template requests apart from the instances. They come last in the queue,
  // so they are reached only in the third frame, after 5 + 5 + 2 instances.
  for (int i = 100; i < 103; ++i) Request(answers, i, "UI/Panel.prefab", false);
  Tick();  // load completes; five instances
  EXPECT_EQ(answers.Served(), 5);
  Tick();
  EXPECT_EQ(answers.Served(), 10);
  Tick();  // two instances, then the three templates without budget
  EXPECT_EQ(answers.Served(), 15);
  std::set<engine::Object*> instances;
  // These references become empty when their object is destroyed, which makes the destruction
  // visible after the give-back.
  std::vector<engine::Ref<engine::Object>> refs;
  AssetUnit* unit = Registry().FindAssetUnit("UI/Panel.prefab");
  for (int i = 0; i < 12; ++i) {
    auto* go = dynamic_cast<engine::GameObject*>(answers.objects[i]);
    ASSERT_TRUE(go) << i;
    EXPECT_EQ(go->name(), "Panel(Clone)");
    instances.insert(go);
    refs.emplace_back(go);
  }
  // The set drops repeated pointers, so twelve entries mean twelve separate instances.
  EXPECT_EQ(instances.size(), 12u);
  for (int i = 100; i < 103; ++i) EXPECT_EQ(answers.objects[i], unit->Asset());
  // Twelve instances and three template hand-outs hold one reference each.
  EXPECT_EQ(unit->ReferenceCount(), 15);
  for (auto& [id, obj] : answers.objects) loader_->UnLoadGameObject(obj);
  // Instances are destroyed at the end of the frame, so a frame has to pass before the references
  // are checked.
  Tick();
  for (auto& r : refs) EXPECT_FALSE(r);
  ExpectAllReleased("end");
}

TEST_F(Loader, SevenInstancesOfALoadedAssetAreServedFiveThenTwo) {
  // Brings the asset in first, so the requests below start no load. This hand-out has its own
  // reference, given back separately at the end.
  engine::Object* tmpl = loader_->LoadAssetSync("UI/Panel.prefab");
  ASSERT_TRUE(tmpl);
  Answers answers;
  for (int i = 0; i < 7; ++i) Request(answers, i, "UI/Panel.prefab", true);
  EXPECT_EQ(answers.Served(), 0);  // an already loaded asset is served on the next frame
  EXPECT_FALSE(loader_->IsLoading());
  Tick();
  EXPECT_EQ(answers.Served(), 5);
  Tick();
  EXPECT_EQ(answers.Served(), 7);
  for (auto& [id, obj] : answers.objects) loader_->UnLoadGameObject(obj);
  loader_->UnLoadGameObject(tmpl);
  ExpectAllReleased("end");
}

TEST_F(Loader, OneLoadRunsAtATimeInQueueOrder) {
  Answers answers;
  Request(answers, 1, "Text/one.txt", false);
  Request(answers, 2, "Text/two.txt", false);
  // A/a.txt depends on B and C, and through them on D, yet its load still completes in a single
  // frame.
  Request(answers, 3, "A/a.txt", false);
  Tick();
  EXPECT_EQ(answers.Served(), 1);
  EXPECT_TRUE(answers.calls.count(1));
  Tick();
  EXPECT_EQ(answers.Served(), 2);
  Tick();
  EXPECT_EQ(answers.Served(), 3);
  for (auto& [id, obj] : answers.objects) loader_->UnLoadGameObject(obj);
  ExpectAllReleased("end");
}

TEST_F(Loader, SyncLoadOfALoadingAssetReturnsAtOnceAndTheQueueIsStillServed) {
  Answers answers;
  Request(answers, 1, "Text/one.txt", false);
  Request(answers, 2, "Text/one.txt", true);  // a text asset cannot be instantiated
  // The asset is wanted now although its asynchronous load is still pending, so the unit must be
  // finished by this call without calling the waiting callbacks.
  engine::Object* now = loader_->LoadAssetSync("Text/one.txt");
  ASSERT_TRUE(now);
  EXPECT_EQ(dynamic_cast<engine::TextAsset*>(now)->text(), "one");
  AssetUnit* unit = Registry().FindAssetUnit("Text/one.txt");
  EXPECT_EQ(unit->Status(), EUnitStatus::Finish);
  EXPECT_EQ(answers.Served(), 0);
  Tick();
  EXPECT_EQ(answers.objects[1], now);
  // The request is answered with none instead of being dropped, since an instance of a text asset
  // cannot be made.
  EXPECT_EQ(answers.calls[2], 1);
  EXPECT_EQ(answers.objects[2], nullptr);
  EXPECT_TRUE(log_->Contains("MobileLoader->takeAsset asset Text/one.txt Instantiate faild！"));
  EXPECT_EQ(unit->Asset(), now);  // the later completion keeps the stored object
  // Three references were taken: two by requests and one by the synchronous load. The failed
  // instantiation gave its own back, leaving two for the same object, hence the two give-backs
  // below.
  EXPECT_EQ(unit->ReferenceCount(), 2);
  loader_->UnLoadGameObject(now);
  loader_->UnLoadGameObject(now);
  ExpectAllReleased("end");
}

TEST_F(Loader, TemplateTwiceIsOneObjectCountedTwice) {
  engine::Object* first = loader_->LoadAssetSync("UI/Panel.prefab");
  engine::Object* second = loader_->LoadAssetSync("UI/Panel.prefab");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(loader_->HandOutCount(first), 2);
  loader_->UnLoadGameObject(first);
  EXPECT_EQ(loader_->HandOutCount(first), 1);
  // One hand-out is still open, so the bundle must stay loaded.
  EXPECT_TRUE(Registry().FindABUnit("ui.gamepak.bytes")->Bundle());
  loader_->UnLoadGameObject(first);
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  ExpectAllReleased("end");
}

TEST_F(Loader, GivingBackAnInstanceDestroysItButNeverTheTemplate) {
  auto* instance = dynamic_cast<engine::GameObject*>(loader_->LoadAssetSync("UI/Panel.prefab", AssetType::Any(), true));
  ASSERT_TRUE(instance);
  engine::Ref<engine::GameObject> ref(instance);
  engine::Object* tmpl = loader_->LoadAssetSync("UI/Panel.prefab");
  engine::Ref<engine::Object> tmplRef(tmpl);
  // Instance and template count on the same unit. Giving back the instance destroys that object
  // and drops one reference; the template lives on because its own hand-out is still open.
  loader_->UnLoadGameObject(instance);
  Tick();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(tmplRef);
  loader_->UnLoadGameObject(tmpl);
  // No frame passes before this check: unloading the bundle takes the template away at once,
  // unlike an instance.
  EXPECT_FALSE(tmplRef);  // its bundle went with the last reference
  ExpectAllReleased("end");
}

TEST_F(Loader, GiveBackErrors) {
  loader_->UnLoadGameObject(nullptr);
  EXPECT_TRUE(log_->Contains("MobileLoader.UnLoadGameObject->Obj is Null"));
  auto* stranger = engine::GameObject::Create("stranger");
  // An object the loader never handed out is reported and left alive.
  loader_->UnLoadGameObject(stranger);
  EXPECT_TRUE(log_->Contains("MobileLoader.UnLoadGameObject->Can't found reference in RefMap"));
  EXPECT_FALSE(stranger->IsDestroyed());
  loader_->UnLoadAssetUnit("");
  EXPECT_TRUE(log_->Contains("MobileLoader.Clear->Empty path"));
}

TEST_F(Loader, RefusedRequestsAreAnsweredAtOnceWithNone) {
  Answers answers;
  Request(answers, 1, "", false);
  EXPECT_TRUE(log_->Contains("MobileLoader.LoadAssetAsync->Empty path"));
  Request(answers, 2, "Nowhere/x.txt", false);  // no bundle
  Request(answers, 3, "Text/none.txt", false);  // the bundle lacks it: the load cannot start
  // No frame has run yet, so these answers came during the calls themselves, unlike those of
  // accepted requests.
  for (int id : {1, 2, 3}) {
    EXPECT_EQ(answers.calls[id], 1) << id;
    EXPECT_EQ(answers.objects[id], nullptr) << id;
  }
  EXPECT_FALSE(loader_->LoadAssetSync(""));
  EXPECT_TRUE(log_->Contains("MobileLoader.LoadAssetSync->Empty path"));
  EXPECT_FALSE(loader_->LoadAssetSync("Text/none.txt"));
  // A refused request must not be answered again from the queue later.
  Tick(2);
  EXPECT_EQ(answers.Served(), 3);
  ExpectAllReleased("end");
}

TEST_F(Loader, LoadThatCompletesWithoutObjectAnswersEveryWaitingRequest) {
  Answers answers;
  // The asset exists but is not of the asked type.
  for (int i = 0; i < 3; ++i) Request(answers, i, "Text/one.txt", false, AssetType::Of<engine::Prefab>());
  // Waits behind the failing load, to show that the queue moves on after a failure.
  Request(answers, 10, "Text/two.txt", false);
  Tick();
  EXPECT_TRUE(log_->Contains("MobileLoader.loadRequestCompleted->Cant load asset : Text/one.txt"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answers.calls[i], 1);
    EXPECT_EQ(answers.objects[i], nullptr);
  }
  EXPECT_FALSE(Registry().FindAssetUnit("Text/one.txt"));  // every request's reference went back
  Tick();
  // The failed load used up the first frame, so this one is answered in the second.
  EXPECT_EQ(answers.calls[10], 1);
  EXPECT_TRUE(answers.objects[10]);
  loader_->UnLoadGameObject(answers.objects[10]);
  ExpectAllReleased("end");
}

TEST_F(Loader, ResetMidLoadAnswersEveryRequestWithNone) {
  Answers answers;
  // An instance still in use when the reset comes; the loader has to drop it without a give-back.
  engine::Object* held = loader_->LoadAssetSync("UI/Panel.prefab", AssetType::Any(), true);
  engine::Ref<engine::Object> heldRef(held);
  for (int i = 0; i < 4; ++i) Request(answers, i, "Text/one.txt", false);
  Request(answers, 10, "A/a.txt", true);
  EXPECT_TRUE(loader_->IsLoading());
  loader_->Reset();
  EXPECT_TRUE(loader_->ResetFlag());
  // Four text requests and one for A/a.txt, all answered inside Reset, whether their load was
  // running or still queued.
  EXPECT_EQ(answers.Served(), 5);
  for (auto& [id, obj] : answers.objects) EXPECT_EQ(obj, nullptr) << id;
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  EXPECT_EQ(loader_->LoadQueueCount(), 0u);
  // The manifest goes as well, so Initialize has to run again before the next load.
  EXPECT_FALSE(Registry().Manifest());
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  // Clears the log so that the error count below covers only what happens after the reset.
  log_->Clear();
  Tick(3);  // the engine's request completes: nobody waits for it
  EXPECT_EQ(answers.Served(), 5);
  // The held instance was destroyed without the test giving it back.
  EXPECT_FALSE(heldRef);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();

  loader_->Initialize();
  EXPECT_FALSE(loader_->ResetFlag());
  Request(answers, 20, "Text/two.txt", false);
  Tick();
  ASSERT_TRUE(answers.objects[20]);
  loader_->UnLoadGameObject(answers.objects[20]);
  ExpectAllReleased("after reset");
}

TEST_F(Loader, DestroyingTheLoaderMidLoadAnswersAndGivesEverythingBack) {
  Answers answers;
  // This hand-out is deliberately not given back by the test; destroying the loader has to return
  // its reference.
  engine::Object* tmpl = loader_->LoadAssetSync("UI/Other.prefab");
  ASSERT_TRUE(tmpl);
  for (int i = 0; i < 3; ++i) Request(answers, i, "A/a.txt", false);
  Request(answers, 5, "UI/Panel.prefab", true);
  // Destroys the loader together with its object, so loader_ must not be used from here on. Three
  // requests for A/a.txt and one for the panel make the four answers expected next.
  engine::Object::DestroyImmediate(loader_->gameObject());
  EXPECT_EQ(answers.Served(), 4);
  for (auto& [id, obj] : answers.objects) EXPECT_EQ(obj, nullptr) << id;
  EXPECT_EQ(GameLoader::Instance(), nullptr);
  Tick(2);
  EXPECT_EQ(answers.Served(), 4);
  // The registry outlives the loader, so its counts can still be checked.
  ExpectAllReleased("end");
}

TEST_F(Loader, TakingAUnitOffTheQueueKeepsWaitingRequestsAnswered) {
  Answers answers;
  Request(answers, 1, "Text/one.txt", false);
  Request(answers, 2, "Text/two.txt", false);
  // Request 2 still waits for this unit, so the call must neither lose the request nor answer it
  // with none.
  loader_->UnLoadAssetUnit("Text/two.txt");  // a released script loader drops its path mid-load
  Tick(3);
  EXPECT_EQ(answers.calls[1], 1);
  EXPECT_EQ(answers.calls[2], 1);
  ASSERT_TRUE(answers.objects[2]);
  // With nothing waiting the unit leaves the queue.
  engine::Object* one = answers.objects[1];
  EXPECT_EQ(loader_->LoadQueueCount(), 0u);
  loader_->UnLoadGameObject(one);
  loader_->UnLoadGameObject(answers.objects[2]);
  ExpectAllReleased("end");
}

TEST_F(Loader, LevelChangeDropsHandOutsOfDestroyedObjects) {
  auto* instance = loader_->LoadAssetSync("UI/Panel.prefab", AssetType::Any(), true);
  engine::Object* tmpl = loader_->LoadAssetSync("UI/Panel.prefab");
  loader_->LoadAssetSync("UI/Panel.prefab");  // template counted twice
  ASSERT_TRUE(instance && tmpl);
  // Destroyed without telling the loader, so its hand-out record and reference stay behind until
  // the clean-up.
  engine::Object::DestroyImmediate(instance);
  // The bundle is unloaded behind the loader's back: the template goes too.
  Registry().FindABUnit("ui.gamepak.bytes")->UnloadBundle();
  log_->Clear();
  loader_->OnLevelChanged();
  // Three references but two messages: one for the instance and one for the template, whose single
  // record has a count of 2.
  EXPECT_EQ(log_->Count("MobileLoader.handleAutoDestroy->资源已经被释放，但是依然保留引用，执行自动清理 : UI/Panel.prefab"), 2);
  EXPECT_TRUE(log_->Contains("DumpRef:>>>>>>>>>>>>>>>>>>>>>>>>>>"));
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  EXPECT_FALSE(Registry().FindAssetUnit("UI/Panel.prefab"));  // all three counts went back
}

TEST_F(Loader, LoadTextSyncGivesTheTextBack) {
  EXPECT_EQ(loader_->LoadTextSync("Text/one.txt"), "one");
  // A prefab is not a text, so the result is empty. The reference taken for the attempt must still
  // go back, which the final check confirms.
  EXPECT_EQ(loader_->LoadTextSync("UI/Panel.prefab"), "");
  EXPECT_EQ(loader_->LoadTextSync(""), "");
  EXPECT_TRUE(log_->Contains("Empty path!!"));
  ExpectAllReleased("end");
}

TEST_F(Loader, DumpAssetMapListsHandOuts) {
  engine::Object* tmpl = loader_->LoadAssetSync("UI/Panel.prefab");
  log_->Clear();
  loader_->DumpAssetMap();
  // The entry holds instance id, name and type, followed by the unit's path and the hand-out
  // count.
  EXPECT_TRUE(log_->Contains(std::to_string(tmpl->GetInstanceID()) + " Panel (engine.Prefab), unit:UI/Panel.prefab, count:1\n"));
  EXPECT_TRUE(log_->Contains("DumpRef:<<<<<<<<<<<<<<<<<<<<<<<<<<"));
  EXPECT_TRUE(log_->Contains("========================DumpAsset========================"));
  loader_->UnLoadGameObject(tmpl);
}

// Random interleavings of requests, synchronous loads, give-backs, queue removals and frames: every
// asynchronous request is answered exactly once, and giving back every hand-out releases everything.
TEST_F(Loader, EveryAsynchronousRequestIsAnsweredExactlyOnce) {
  // The last two paths cannot be loaded, which mixes requests answered with none into the
  // sequence.
  const std::vector<std::string> paths{"A/a.txt",     "B/b.txt",      "C/c.txt",         "D/d.txt",
                                       "Text/one.txt", "Text/two.txt", "UI/Panel.prefab", "UI/Other.prefab",
                                       "Text/none.txt", "Nowhere/x.txt"};
  // The fixed seed repeats the same sequence on each run. The callback draws from the same
  // generator, so a change in answer order also changes the steps that follow.
  std::mt19937 rng(12345);
  for (int round = 0; round < 20; ++round) {
    std::map<int, int> calls;
    std::vector<engine::Object*> handed;
    int next = 0;
    // Captures the round's locals by reference, so the requests must be answered before the round
    // ends.
    auto callback = [&](engine::Object* obj, const std::any& param) {
      ++calls[std::any_cast<int>(param)];
      // A template handed out several times is listed several times, one entry for each give-back
      // owed.
      if (obj) handed.push_back(obj);
      // A callback that asks again now and then.
      if (rng() % 7 == 0) {
        int id = next++;
        calls[id];
        // Asks from inside a callback, while the loader is still serving. Nothing records the
        // object of this request, so the release check holds only if a request without a callback
        // leaves no hand-out behind.
        loader_->LoadAssetASync(paths[rng() % paths.size()], AssetType::Any(), nullptr, false, id);
        calls[id] = 1;  // a request without a callback counts as answered
      }
    };
    for (int step = 0; step < 200; ++step) {
      // Values 0 to 4 request, 5 loads synchronously, 6 gives back, 7 takes a unit off the queue,
      // and 8 and 9 run a frame. A 6 with nothing handed out also runs a frame.
      const int op = static_cast<int>(rng() % 10);
      const std::string& path = paths[rng() % paths.size()];
      if (op < 5) {
        int id = next++;
        // Creates the entry with 0 before the call, because a refused request is answered during
        // it. Without the entry, a request that is never answered would be missing from the final
        // check.
        calls[id];
        loader_->LoadAssetASync(path, AssetType::Any(), callback, rng() % 2 == 0, id);
      } else if (op == 5) {
        if (engine::Object* o = loader_->LoadAssetSync(path, AssetType::Any(), rng() % 2 == 0)) handed.push_back(o);
      } else if (op == 6 && !handed.empty()) {
        size_t i = rng() % handed.size();
        loader_->UnLoadGameObject(handed[i]);
        // Removes just one entry, as the same template may be listed again for another hand-out.
        handed.erase(handed.begin() + static_cast<long>(i));
      } else if (op == 7) {
        // The path is drawn at random, so the unit may be waiting, loaded, already handed out or
        // unknown.
        loader_->UnLoadAssetUnit(path);
      } else {
        Tick();
      }
    }
    // Runs up to 500 frames until the queue is empty and nothing is loading; the checks below rely
    // on the answers having arrived by then.
    ASSERT_TRUE(TickUntil([&] { return loader_->LoadQueueCount() == 0 && !loader_->IsLoading(); }, 500));
    for (auto& [id, c] : calls) ASSERT_EQ(c, 1) << "round " << round << " request " << id;
    for (engine::Object* o : handed) loader_->UnLoadGameObject(o);
    EXPECT_EQ(loader_->RefMapCount(), 0u);
    ExpectAllReleased("round " + std::to_string(round));
    // Lets the instances given back above be destroyed before the next round starts.
    Tick();
  }
}

}  // namespace
