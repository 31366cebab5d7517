// Named script loaders over a scripted content loader that answers when the test says so.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "content/AssetsLoader.h"
#include "content/AssetsLoaderManager.h"
#include "content/AssetsLoaderManagerLua.h"
#include "content/GameLoader.h"
#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Hands out one object per path and counts hand-outs; asynchronous requests wait for Deliver.
class ScriptedLoader : public GameLoader {
 public:
  // What a request needs to be answered later; it stays queued until Deliver picks it.
  struct Pending {
    std::string path;
    Callback callback;
    std::any param;
  };

  // A path keeps its one object for the whole test, so repeated loads return the same pointer and
  // add up under the same instance id.
  std::map<std::string, engine::GameObject*> objects;
  std::map<int, int> handedOut;  // instance id -> hand-outs not given back
  std::vector<std::string> unloadedUnits;
  std::deque<Pending> pending;
  int givenBack = 0;

  // Creates the object on first use but counts no hand-out, so a check can name an object without
  // changing what it measures.
  engine::GameObject* Object(const std::string& path) {
    auto it = objects.find(path);
    if (it != objects.end()) return it->second;
    return objects[path] = engine::GameObject::Create(path);
  }
  void Init() override {}
  engine::Object* LoadAssetSync(const std::string& assetPath, const AssetType&, bool, bool) override {
    // The path "missing" plays the failed load: null comes back and nothing is counted.
    if (assetPath == "missing") return nullptr;
    engine::GameObject* go = Object(assetPath);
    ++handedOut[go->GetInstanceID()];
    return go;
  }
  // Never answers inside the call, not even for "missing", so a test can release or stop a loader
  // while its request is still open.
  void LoadAssetASync(const std::string& assetPath, const AssetType&, Callback callback, bool, std::any param,
                      bool) override {
    pending.push_back(Pending{assetPath, std::move(callback), std::move(param)});
  }
  // Answers the oldest waiting request for `path` (or the oldest of all).
  void Deliver(const std::string& path = {}) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (!path.empty() && it->path != path) continue;
      // The entry leaves the queue before its callback runs, so a callback that queues another
      // request cannot disturb this iterator; the loop returns right after.
      Pending p = std::move(*it);
      pending.erase(it);
      // Loading through LoadAssetSync makes a delivered object count as a hand-out, just like a
      // synchronous one. The receiver then owes one UnLoadGameObject for it.
      engine::Object* obj = p.path == "missing" ? nullptr : LoadAssetSync(p.path, AssetType::Any(), false, true);
      p.callback(obj, p.param);
      return;
    }
    ADD_FAILURE() << "nothing waits for " << path;
  }
  void UnLoadGameObject(engine::Object* obj) override {
    ++givenBack;
    // The count has no floor: an object given back twice after one hand-out would stand at -1, so
    // checks for 0 catch a double return as well as a leak.
    --handedOut[obj->GetInstanceID()];
  }
  void DumpAssetMap() override {}
  void OnLevelChanged() override {}
  void Reset() override {}
  void UnLoadAssetUnit(const std::string& assetPath) override { unloadedUnits.push_back(assetPath); }
  // An object never handed out reads as 0, because the map lookup inserts a zero entry.
  int Out(const std::string& path) { return handedOut[Object(path)->GetInstanceID()]; }
};

class AssetsLoaderTest : public testsupport::EngineTest {
 protected:
  // Builds the loader and the bindings before the script runs, since the script fetches the
  // manager's Instance at once. M, answers, owner and answer stay globals for the tests' own
  // scripts. Each call of answer appends "self object tag", with nil for an absent part: a.prefab
  // asked for by owner with tag A gives "owner a.prefab A".
  void SetUp() override {
    EngineTest::SetUp();
    content = engine::GameObject::Create("loader")->AddComponent<ScriptedLoader>();
    content->Initialize();
    // The answer function below reads obj.name, so the state needs this property on
    // engine::Object.
    lua::Module(state, "engine").Class<engine::Object>("Object").Property("name", [](engine::Object& o) {
      return o.name();
    });
    RegisterAssetsLoaderManager(state);
    ASSERT_TRUE(state.DoString(R"(
      M = Vorkelgame.Asset.Runtime.AssetsLoaderManager.Instance
      answers = {}
      owner = { name = "owner" }
      function answer(self, obj, param)
        answers[#answers + 1] = (self and self.name or "nil") .. " " .. (obj and obj.name or "nil") .. " " .. tostring(param and param.tag)
      end
    )")) << log_->Dump();
  }
  void TearDown() override {
    // The state closes while the engine is still up, because script values refer to loaders and
    // engine objects.
    state.Close();
    EngineTest::TearDown();
  }
  // Passes the value through the global RESULT after tostring, so a boolean, number or nil
  // compares as text such as "true", "0" or "nil".
  std::string Eval(const std::string& expr) {
    EXPECT_TRUE(state.DoString("RESULT = tostring(" + expr + ")")) << expr;
    return state.GetTable("_G").Get<std::string>("RESULT").value_or("<none>");
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> out;
    lua::LuaTable t = state.GetTable("answers");
    // Lua arrays start at 1; an entry that is not a string shows as "?" and fails the comparison
    // instead of being skipped.
    for (size_t i = 1; i <= t.Length(); ++i) out.push_back(t.Get<std::string>(static_cast<int>(i)).value_or("?"));
    return out;
  }

  ScriptedLoader* content = nullptr;
  lua::LuaState state;
};

TEST_F(AssetsLoaderTest, LoadersByName) {
  AssetsLoaderManager& m = AssetsLoaderManager::Instance();
  EXPECT_EQ(m.GetLoader(""), nullptr);
  EXPECT_TRUE(log_->Contains("Loader name can't be empty!!"));
  AssetsLoader* a = m.GetLoader("panel");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m.GetLoader("panel"), a);
  EXPECT_TRUE(m.HasLoader("panel"));
  EXPECT_TRUE(a->LoaderAlive);
  EXPECT_EQ(a->LoaderName, "panel");
  EXPECT_TRUE(log_->Contains("------------------Create Assets Loader panel------------------"));
  EXPECT_FALSE(m.ReleaseLoader(""));
  // The cast selects the overload that takes a loader, as against the release by name above.
  EXPECT_FALSE(m.ReleaseLoader(static_cast<AssetsLoader*>(nullptr)));
  EXPECT_TRUE(log_->Contains("Loader is null!!"));
  EXPECT_TRUE(m.ReleaseLoader("panel"));
  EXPECT_TRUE(log_->Contains("------------------Release Assets Loader panel------------------"));
  EXPECT_FALSE(m.HasLoader("panel"));
  // The pointer is still usable here because a release returns the object to the pool rather than
  // destroying it.
  EXPECT_FALSE(m.ReleaseLoader(a));
  EXPECT_TRUE(log_->Contains("------------------Loader already release------------------"));
  // A released loader answers with the error and neutral values until the pool hands it out again.
  EXPECT_EQ(a->LoadAssetSync("x", false, true), nullptr);
  // The expected message has nothing where the name would stand, although this loader was called
  // "panel" until its release.
  EXPECT_TRUE(log_->Contains("加载器 :  已经被释放!!"));
  // A pointer kept across a release can therefore come to mean a different, live loader.
  EXPECT_EQ(m.GetLoader("next"), a);  // the same object, fresh
  EXPECT_TRUE(a->LoaderAlive);
}

TEST_F(AssetsLoaderTest, CountsAndBulkRelease) {
  ASSERT_TRUE(state.DoString(R"(
    L = M:GetLoader("panel")
    o1 = L:LoadAssetSync("ui/icon.prefab", false)
    o2 = L:LoadAssetSync("ui/icon.prefab", false)
    L:LoadSpriteSync("ui/other.png")
    EMPTY = L:LoadAssetSync("", false)
    MISSING = L:LoadAssetSync("missing", false)
  )")) << log_->Dump();
  // Both loads yield the same Lua value, not merely two wrappers around one object.
  EXPECT_EQ(Eval("rawequal(o1, o2)"), "true");
  EXPECT_EQ(Eval("EMPTY"), "nil");
  EXPECT_TRUE(log_->Contains("使用加载器 : panel 同步加载时发生错误，资源路径为空!! "));
  // Asking for the name again returns the loader the script made, so C++ and Lua look at the same
  // counts.
  AssetsLoader* loader = AssetsLoaderManager::Instance().GetLoader("panel");
  EXPECT_EQ(loader->HandOutCount(content->Object("ui/icon.prefab")), 2);
  EXPECT_EQ(content->Out("ui/icon.prefab"), 2);

  // A scene object the loader handed out is detached from its parent when the loader goes.
  engine::GameObject* parent = engine::GameObject::Create("parent");
  content->Object("ui/icon.prefab")->transform()->SetParent(parent->transform());

  ASSERT_TRUE(state.DoString("L:UnLoadAsset(o1)")) << log_->Dump();
  EXPECT_EQ(content->Out("ui/icon.prefab"), 1);
  ASSERT_TRUE(state.DoString("L:PrintInfo()")) << log_->Dump();
  // The count of 1 for the icon reflects the unload just before. The empty and missing paths were
  // never handed out, so they have no line.
  EXPECT_TRUE(log_->Contains("------------------Assets Loader Info------------------\npanel\n"
                             "---------------------------------------\nAlready loaded assets : \nui/icon.prefab, 1\n"
                             "ui/other.png, 1\n"));

  // Another loader's object changes neither loader.
  ASSERT_TRUE(state.DoString("O = M:GetLoader('other') theirs = O:LoadAssetSync('ui/theirs.prefab') L:UnLoadAsset(theirs)")) << log_->Dump();
  // The object belongs to O, so L's unload must not give it back: O's hand-out stays at 1 and L's
  // count stays at 0. The attempt is still logged.
  EXPECT_EQ(content->Out("ui/theirs.prefab"), 1);
  EXPECT_EQ(loader->HandOutCount(content->Object("ui/theirs.prefab")), 0);
  EXPECT_TRUE(log_->Contains("使用加载器 : panel 卸载资源 ui/theirs.prefab"));

  EXPECT_EQ(Eval("M:ReleaseLoader(L)"), "true");
  EXPECT_EQ(content->Out("ui/icon.prefab"), 0);
  EXPECT_EQ(content->Out("ui/other.png"), 0);
  // The bulk release covers only what this loader holds; the other loader keeps its object.
  EXPECT_EQ(content->Out("ui/theirs.prefab"), 1);
  EXPECT_EQ(content->Object("ui/icon.prefab")->transform()->parent(), nullptr);
  EXPECT_EQ(Eval("M:ReleaseLoader('panel')"), "false");
}

TEST_F(AssetsLoaderTest, AsynchronousRequestsAreAnsweredOnce) {
  ASSERT_TRUE(state.DoString(R"(
    L = M:GetLoader("panel")
    ids = {}
    ids[1] = L:LoadAssetASync("a.prefab", owner, answer, { tag = "A" }, false)
    ids[2] = L:LoadAssetASync("", owner, answer, { tag = "empty" }, false)
    ids[3] = L:LoadAssetASync("b.prefab", nil, answer, { tag = "B" }, false)
    ids[4] = L:LoadSpriteASync("c.png", owner, answer, nil)
    ids[5] = L:LoadAssetASync("missing", owner, answer, { tag = "M" }, false)
  )")) << log_->Dump();
  // Accepted requests number from 0 and a refused one uses up no number: a.prefab gets 0, the
  // empty path -2, then b.prefab 1, c.png 2 and missing 3. An unloadable path is accepted, since
  // its failure is only known with the answer.
  EXPECT_EQ(Eval("table.concat(ids, ',')"), "0,-2,1,2,3");
  // The refused request was answered at once, the self table first.
  EXPECT_EQ(Answers(), std::vector<std::string>{"owner nil empty"});
  // Delivered in a different order from the requests, to show that each answer finds its own self
  // table and parameter. A nil self still takes the first argument's place, hence "nil b.prefab
  // B".
  content->Deliver("b.prefab");
  content->Deliver("a.prefab");
  content->Deliver("missing");
  content->Deliver("c.png");
  EXPECT_EQ(Answers(), (std::vector<std::string>{"owner nil empty", "nil b.prefab B", "owner a.prefab A",
                                                 "owner nil M", "owner c.png nil"}));
  AssetsLoader* loader = AssetsLoaderManager::Instance().GetLoader("panel");
  EXPECT_EQ(loader->HandOutCount(content->Object("a.prefab")), 1);
  // The failed load must leave the pending list too, though it brought no object.
  EXPECT_EQ(loader->PendingCount(), 0u);

  // Stopped: the answer is not passed on and its object goes back.
  ASSERT_TRUE(state.DoString("answers = {} ID = L:LoadAssetASync('d.prefab', owner, answer, nil, false) L:StopAsyncLoad(ID)")) << log_->Dump();
  // StopAsyncLoad leaves the request waiting in the content loader, or Deliver would report a
  // failure. The late object is counted to 1 on delivery and brought back to 0 by the loader.
  content->Deliver("d.prefab");
  EXPECT_TRUE(Answers().empty());
  EXPECT_EQ(content->Out("d.prefab"), 0);
  // Two different complaints: -4 can never be a request id, while 4 was a real one that is already
  // gone.
  ASSERT_TRUE(state.DoString("L:StopAsyncLoad(-4) L:StopAsyncLoad(ID)")) << log_->Dump();
  EXPECT_TRUE(log_->Contains("异步加载过程ID -4 非法!! "));
  EXPECT_TRUE(log_->Contains("异步加载过程ID 4 不存在"));

  // A released loader refuses with -1 and answers at once in the usual order.
  ASSERT_TRUE(state.DoString("M:ReleaseLoader(L) R = L:LoadAssetASync('e.prefab', owner, answer, { tag = 'late' }, false)")) << log_->Dump();
  // -1 tells a released loader apart from -2, the refusal of an empty path.
  EXPECT_EQ(Eval("R"), "-1");
  EXPECT_EQ(Answers(), std::vector<std::string>{"owner nil late"});
}

// Two loaders wait for the same path when one is released and its object is reused under a new
// name. A stale answer must not reach the new user, even though both the loader's address and the
// request id match the old ones.
TEST_F(AssetsLoaderTest, ReleasingOneLoaderMidLoadLeavesTheOthersAnswered) {
  ASSERT_TRUE(state.DoString(R"(
    A = M:GetLoader("a")
    B = M:GetLoader("b")
    A:LoadAssetASync("shared.prefab", { name = "A" }, answer, nil, false)
    B:LoadAssetASync("shared.prefab", { name = "B" }, answer, nil, false)
  )")) << log_->Dump();
  AssetsLoader* a = AssetsLoaderManager::Instance().GetLoader("a");
  ASSERT_TRUE(state.DoString(R"(
    M:ReleaseLoader(A)
    -- The pool hands A's object out again: its new first request also has id 0.
    C = M:GetLoader("c")
    C_ID = C:LoadAssetASync("own.prefab", { name = "C" }, answer, nil, false)
  )")) << log_->Dump();
  // Confirms the reuse this test depends on; without it the stale answer would have no new user to
  // be confused with.
  EXPECT_EQ(AssetsLoaderManager::Instance().GetLoader("c"), a);
  EXPECT_EQ(Eval("C_ID"), "0");
  // Releasing A reports the path it was still waiting for, once, and B's request for that path
  // survives.
  EXPECT_EQ(content->unloadedUnits, std::vector<std::string>{"shared.prefab"});
  content->Deliver("shared.prefab");  // A's answer: stale, given back
  content->Deliver("shared.prefab");  // B's answer
  content->Deliver("own.prefab");
  // The queue holds A's, B's and C's requests in that order. The first delivery produces no line
  // at all, so exactly two answers remain.
  EXPECT_EQ(Answers(), (std::vector<std::string>{"B shared.prefab nil", "C own.prefab nil"}));
  EXPECT_EQ(content->Out("shared.prefab"), 1);  // only B holds it
  // The reused loader must not inherit the object that came for its former name.
  EXPECT_EQ(AssetsLoaderManager::Instance().GetLoader("c")->HandOutCount(content->Object("shared.prefab")), 0);

  // A loader that goes away entirely: its late answer is given back too.
  ASSERT_TRUE(state.DoString("D = Vorkelgame.Asset.Runtime.AssetsLoader.New() D:Init('mine') "
                             "D:LoadAssetASync('x.prefab', nil, answer, nil, false) D = nil collectgarbage()")) << log_->Dump();
  // Only the script held D, so the collection destroys it while its request is still queued. The
  // callback therefore has to cope without its loader: the object is counted to 1 and returned to
  // 0, and no third answer appears.
  content->Deliver("x.prefab");
  EXPECT_EQ(content->Out("x.prefab"), 0);
  EXPECT_EQ(Answers().size(), 2u);
}

// The same over the real content loader and bundles.
class AssetsLoaderOverBundles : public contenttest::ContentTest {
 protected:
  // The content is added and packed first, so the loader starts with bundles to read. The name
  // property is left out here because the script only tests whether obj is nil.
  void SetUp() override {
    ContentTest::SetUp();
    AddDefaultContent();
    Pack();
    loader_ = engine::GameObject::Create("Launcher")->AddComponent<MobileLoader>();
    loader_->Initialize();
    lua::Module(state, "engine").Class<engine::Object>("Object");
    RegisterAssetsLoaderManager(state);
  }
  void TearDown() override {
    // Closed before the base tear-down for the same reason as in AssetsLoaderTest.
    state.Close();
    ContentTest::TearDown();
  }
  MobileLoader* loader_ = nullptr;
  lua::LuaState state;
};

// Repeats the mid-load release with real bundles: A is released while both loaders wait for the
// same panel, and B must still get it. B also holds one text twice, so its release has both a
// repeated object and an asynchronous one to give back.
TEST_F(AssetsLoaderOverBundles, ReleaseMidLoadAndBulkRelease) {
  ASSERT_TRUE(state.DoString(R"(
    M = Vorkelgame.Asset.Runtime.AssetsLoaderManager.Instance
    got = { A = 0, B = 0 }
    local function count(self, obj) if obj then got[self.name] = got[self.name] + 1 end end
    A = M:GetLoader("a")
    B = M:GetLoader("b")
    A:LoadAssetASync("UI/Panel.prefab", { name = "A" }, count, nil, false)
    B:LoadAssetASync("UI/Panel.prefab", { name = "B" }, count, nil, false)
    T1 = B:LoadAssetSync("Text/one.txt", false)
    T2 = B:LoadAssetSync("Text/one.txt", false)
    M:ReleaseLoader(A)
  )")) << log_->Dump();
  // The number of frames a real load takes is not fixed, so this ticks until B is answered, at
  // most 30 times.
  for (int i = 0; i < 30 && state.GetTable("got").Get<int>("B").value_or(0) == 0; ++i) Tick();
  // Extra frames give a wrong answer to A, or a second one to B, time to show up before the counts
  // are read.
  Tick(3);
  EXPECT_EQ(state.GetTable("got").Get<int>("B"), 1);
  EXPECT_EQ(state.GetTable("got").Get<int>("A"), 0);
  AssetsLoader* b = AssetsLoaderManager::Instance().GetLoader("b");
  // Gives back one of the two hand-outs of Text/one.txt; the other one and the panel are left for
  // ReleaseLoader.
  ASSERT_TRUE(state.DoString("B:UnLoadAsset(T1)")) << log_->Dump();
  EXPECT_EQ(b->PendingCount(), 0u);
  EXPECT_TRUE(AssetsLoaderManager::Instance().ReleaseLoader("b"));
  // A single hand-out still held by either loader, A's abandoned request included, would show
  // here.
  ExpectAllReleased("after both loaders");
}

}  // namespace
