// The services of LuaHelper that need the UI root, reached from scripts: holding panel, 3D UI root,
// scene loads with script callbacks, pointer tests, panel clean-up and component lists.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "launcher/UiManager.h"
#include "scripting/LuaHelper.h"
#include "scripting/LuaHelperLua.h"
#include "scripting/LuaPointerButton.h"
#include "scripting/LuaPointerButtonLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "ui/events/TweenController.h"

using namespace Vorkelgame;

namespace {

// A content loader that makes a fresh object for every instantiating request.
class CountingLoader : public GameLoader {
 public:
  void Init() override {}
  // The counter goes up before `inst` is looked at, so a request that does not instantiate counts
  // too, although it gets null back. The object is named like an instantiated clone, which lets a
  // test recognise it by name.
  engine::Object* LoadAssetSync(const std::string& path, const AssetType&, bool inst, bool) override {
    ++loads;
    lastPath = path;
    return inst ? engine::GameObject::Create("UI3DRoot(Clone)") : nullptr;
  }
  // Answers at once with a null asset and hands `param` back untouched. Asynchronous requests do
  // not change `loads` or `lastPath`.
  void LoadAssetASync(const std::string&, const AssetType&, Callback callback, bool, std::any param, bool) override {
    callback(nullptr, param);
  }
  void UnLoadGameObject(engine::Object*) override {}
  void DumpAssetMap() override {}
  void OnLevelChanged() override {}
  void Reset() override {}
  void UnLoadAssetUnit(const std::string&) override {}
  int loads = 0;
  std::string lastPath;
};

// Builds the smallest scene LuaHelper works with: an event system, a root canvas with scaler and
// raycaster, a LuaHelper component and a Lua state with the bindings. Tests drive it through
// script globals and compare the results with the static C++ getters.
class LuaHelperTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::CreateScene("Start", "Assets/Scenes/Start.ostrel", engine::LoadSceneMode::Single);
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::ui::EventSystem>();
    es->AddComponent<engine::ui::StandaloneInputModule>();
    root = engine::ui::CreateUIObject("UIRoot");
    canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution({1280, 720});
    root->AddComponent<engine::ui::GraphicRaycaster>();
    // The root is handed over through the UiManager singleton, so this must happen before a script
    // asks LuaHelper for anything under the UI root.
    UiManager::Instance().UIRoot = engine::Ref<engine::GameObject>(root);
    engine::GameObject::Create("App")->AddComponent<LuaHelper>();
    Tick();

    // Scripts here read only `name` from a GameObject, so this one property is all the binding
    // offers. A test script that needs another member has to have it added here.
    lua::Module(state, "").Class<engine::GameObject>("GameObject").Property("name", [](engine::GameObject& g) {
      return g.name();
    });
    RegisterLuaHelperLua(state);
    RegisterLuaPointerButtonLua(state);
    ASSERT_TRUE(state.DoString("H = Vorkelgame.LuaHelper"));
  }
  // The Lua state closes last, so script handles released during the base teardown still find a
  // live state.
  void TearDown() override {
    EngineTest::TearDown();
    state.Close();
  }

  // An image covering a screen rectangle under `parent`.
  engine::GameObject* Image(const std::string& name, engine::Rect screen, engine::Transform* parent) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    // Anchors and pivot all sit at the lower left corner, so the anchored position must be the
    // distance from the parent's lower left corner. The inverse transform gives a point relative
    // to the parent's pivot, and subtracting the rect's origin moves it to that corner. With an
    // unscaled parent at (100, 100) and pivot 0, screen point (120, 120) becomes (20, 20).
    const engine::Vector3 origin = parent->InverseTransformPoint(engine::Vector3(screen.x, screen.y, 0));
    const engine::Rect pr = dynamic_cast<engine::RectTransform*>(parent)->rect();
    rt->set_anchoredPosition({origin.x - pr.x, origin.y - pr.y});
    // The size is not converted as the position is, so it equals screen units only while the
    // parent's scale is 1.
    rt->set_sizeDelta({screen.width, screen.height});
    go->AddComponent<engine::ui::Image>();
    return go;
  }
  // Makes an engine object visible to scripts as a global. Setting the global pops the pushed
  // value, so the Lua stack stays level.
  template <class T>
  void Publish(const char* name, T* object) {
    lua::LuaValue<T*>::Push(state.L(), object);
    lua_setglobal(state.L(), name);
  }
  // A failing script ends only this helper, not the calling test, which then goes on to its own
  // expectations with globals left unset.
  void Run(const std::string& code) { ASSERT_TRUE(state.DoString(code)) << log_->Dump(); }
  std::string Global(const std::string& name) {
    return state.GetTable("_G").Get<std::string>(name).value_or("<none>");
  }

  engine::GameObject* root = nullptr;
  engine::Canvas* canvas = nullptr;
  lua::LuaState state;
};

TEST_F(LuaHelperTest, ALayerOutsideTheBuiltOnesIsAScriptError) {
  Publish("panel", engine::ui::CreateUIObject("panel"));
  EXPECT_FALSE(state.DoString("H.AddChild(9, panel)"));
  EXPECT_TRUE(log_->Contains("no UI layer 9")) << log_->Dump();
  Run("H.AddChild(9, nil)");  // a null panel does nothing, before the layer is looked at
}

TEST_F(LuaHelperTest, TheHoldingPanelIsMadeOnceBelowEverything) {
  // A sibling exists before the panel is made, so index 0 below proves that the panel was put in
  // front of it and not merely added as the first child.
  engine::ui::CreateUIObject("Other", root->transform());
  // `rawequal` skips metamethods, so both reads must yield the very same Lua value, not two
  // wrappers that compare equal.
  Run("a = H.CachePanel b = H.CachePanel same = rawequal(a, b) name = a.name");
  EXPECT_EQ(Global("name"), "CacheUIPanel");
  EXPECT_EQ(state.GetTable("_G").Get<bool>("same"), true);
  engine::GameObject* panel = LuaHelper::CachePanel();
  EXPECT_EQ(panel->transform()->parent(), root->transform());
  EXPECT_EQ(panel->transform()->GetSiblingIndex(), 0);
  auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform());
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rt->offsetMin(), engine::Vector2(0, 0));
}

TEST_F(LuaHelperTest, The3DRootIsLoadedAtMostOnce) {
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<CountingLoader>();
  // The loader is initialised before the script runs, so that LuaHelper's request reaches this one
  // and can be counted.
  loader->Initialize();
  // The second call must find the root already there: one load and one log line are expected for
  // two calls.
  Run("H.InitUI3DRoot() H.InitUI3DRoot() name = H.UI3DRoot.name");
  EXPECT_EQ(loader->loads, 1);
  EXPECT_EQ(loader->lastPath, "Prefabs/ui3d/UI3DRoot.prefab");
  EXPECT_EQ(log_->Count("Init UI3DRoot"), 1);
  EXPECT_EQ(Global("name"), "UI3DRoot(Clone)");
  engine::GameObject* ui3d = LuaHelper::UI3DRoot();
  // Living in the persistent scene keeps the root out of the scenes that are loaded and unloaded.
  EXPECT_EQ(ui3d->scene(), engine::SceneManager::Persistent());
  EXPECT_EQ(ui3d->transform()->position(), engine::Vector3(0, 0, 0));
}

TEST_F(LuaHelperTest, SceneCallbacksReachTheScriptOnceOrAreReleased) {
  GameSceneManager::Instance().Init();
  // The three calls cover a load that succeeds, a load of an unknown scene and an unload of an
  // unknown scene. The answers are joined in the same chunk, so the first callback must have run
  // before its call returned. Had either of the others run, "never" would show up in the summary.
  Run(R"(
    owner = { name = "owner" }
    answers = {}
    op = H.LoadLevelASync("Scenes/Start", true, owner, function(t) answers[#answers + 1] = "loaded:" .. t.name end)
    op2 = H.LoadLevelASync("Scenes/Missing/Nope", false, owner, function(t) answers[#answers + 1] = "never" end)
    op3 = H.UnLoadLevelASync("Scenes/Never/Known", owner, function(t) answers[#answers + 1] = "never" end)
    summary = table.concat(answers, " ") .. " " .. tostring(op) .. tostring(op2) .. tostring(op3)
  )");
  // The owner table arrives as the callback's first argument, and each of the three calls returns
  // nil.
  EXPECT_EQ(Global("summary"), "loaded:owner nilnilnil");
  EXPECT_EQ(state.RefCount(), 0);  // every pooled callback gave both handles back
}

TEST_F(LuaHelperTest, PointerTestsSeeTheObjectsHitButNotTheirParents) {
  // Button covers x 100 to 300 and y 100 to 200, Icon x 120 to 160 and y 120 to 160. So (130, 130)
  // lies on both, (250, 150) on Button alone and (900, 600) on no image.
  engine::GameObject* button = Image("Button", {100, 100, 200, 100}, root->transform());
  engine::GameObject* icon = Image("Icon", {120, 120, 40, 40}, button->transform());
  Image("Far", {600, 400, 50, 50}, root->transform());
  Publish("button", button);
  Publish("icon", icon);
  Tick();
  Run(R"(
    over = tostring(H.IsPointerOverUIObject(130, 130)) .. tostring(H.IsPointerOverUIObject(900, 600))
    onButton = tostring(H.IsPointerOverUIObjectExpectElse(250, 150, button))
    childOnly = tostring(H.IsPointerOverUIObjectExpectElse(250, 150, icon))
    nilObj = tostring(H.IsPointerOverUIObjectExpectElse(130, 130, nil))
    list = tostring(H.IsPointerOverUIObjectsExpectElse(130, 130, { icon }))
    empty = tostring(H.IsPointerOverUIObjectsExpectElse(130, 130, {})) .. tostring(H.IsPointerOverUIObjectsExpectElse(130, 130, nil))
  )");
  EXPECT_EQ(Global("over"), "truefalse");
  EXPECT_EQ(Global("onButton"), "true");
  EXPECT_EQ(Global("childOnly"), "false");  // the pointer is over the button, not its child
  // The pointer is over Icon here, so the false comes from the nil object and not from a miss. The
  // empty and nil lists are tried at the same point for the same reason.
  EXPECT_EQ(Global("nilObj"), "false");
  EXPECT_EQ(Global("list"), "true");
  EXPECT_EQ(Global("empty"), "falsefalse");
}

TEST_F(LuaHelperTest, ResettingAPanelReleasesEveryScriptHandleBelowIt) {
  engine::GameObject* panel = engine::ui::CreateUIObject("Panel", root->transform());
  engine::GameObject* row = engine::ui::CreateUIObject("Row", panel->transform());
  auto* button = row->AddComponent<LuaPointerButton>();
  engine::GameObject* cell = engine::ui::CreateUIObject("Cell", row->transform());
  // The cell is inactive and two levels below the panel, so its handles are released only if the
  // clean-up walks the whole tree and includes inactive objects.
  cell->SetActive(false);
  auto* tween = cell->AddComponent<Tween::TweenController>();
  Publish("pbtn", button);
  Run(R"(pbtn:AddPointerClick({}, function() end, function() end) pbtn:AddClick(nil, function() end))");
  ASSERT_TRUE(state.DoString("fn = function() end self = {}"));
  tween->LuaCallBackFunc = state.GetFunction("fn");
  tween->luaSelf = state.GetTable("self");
  // Guards the zero expected later: without live handles at this point the release check would
  // pass for nothing.
  EXPECT_GT(state.RefCount(), 0);
  Publish("panel", panel);
  Run("H.ResetAllBehaviour(panel) H.ResetAllBehaviour(nil)");
  EXPECT_EQ(state.RefCount(), 0);
  EXPECT_FALSE(button->m_LuaPointerClickCallback);
}

TEST_F(LuaHelperTest, ComponentListsIncludeInactiveObjectsAndTheTableIsReleased) {
  engine::GameObject* panel = engine::ui::CreateUIObject("Panel", root->transform());
  panel->AddComponent<LuaPointerButton>();
  engine::GameObject* hidden = engine::ui::CreateUIObject("Hidden", panel->transform());
  hidden->AddComponent<LuaPointerButton>();
  hidden->SetActive(false);
  Publish("panel", panel);
  Run(R"(
    found = {}
    H.GetComponents(panel, "LuaPointerButton", found)
    H.GetComponents(nil, "LuaPointerButton", found)
    count = tostring(#found) .. tostring(found[1] ~= found[2])
  )");
  EXPECT_EQ(Global("count"), "2true");
  EXPECT_EQ(state.RefCount(), 0);
}

TEST_F(LuaHelperTest, UnloadingDestroysEngineObjectsOnlyAndSmallValuesReadTheRoot) {
  engine::GameObject* go = engine::GameObject::Create("Doomed");
  engine::Ref<engine::GameObject> ref(go);
  Publish("go", go);
  // A number, a table and nil must pass without a script error, since `Run` fails on one.
  Run("H.UnLoadGameObj(go) H.UnLoadGameObj(42) H.UnLoadGameObj({}) H.UnLoadGameObj(nil) H.GC()");
  // The reference is checked only after a frame, which leaves room for destruction that is
  // deferred to the frame's end.
  Tick();
  EXPECT_FALSE(ref);

  auto* cam = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  // The camera is the one assigned to the root canvas, and the resolution is the scaler's
  // reference value from `SetUp`.
  EXPECT_EQ(LuaHelper::UICamera(), cam);
  EXPECT_EQ(LuaHelper::CanvasRectTransform(), canvas->rectTransform());
  EXPECT_EQ(LuaHelper::Resolution(), engine::Vector2(1280, 720));
  EXPECT_EQ(LuaHelper::UIRoot(), root);

  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double unixSeconds = std::chrono::duration<double>(now).count();
  // Subtracting the constant moves the zero point to the Unix epoch, and 1e7 ticks make one
  // second. The subtraction is done in integers first, because a double cannot hold every tick
  // count of this size exactly.
  const double tickSeconds = static_cast<double>(LuaHelper::CurrentTicks() - 621355968000000000LL) / 1e7;
  EXPECT_LT(std::abs(tickSeconds - unixSeconds), 15 * 3600.0);  // local time: within a day's offsets
}

}  // namespace
