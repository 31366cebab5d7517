// Animator event dispatchers and the timeline helpers: listeners, callback pairs, registry
// references after many dispatchers, track outputs by name, the activation clip, and an animation
// event reaching a script listener.
#include <gtest/gtest.h>

#include "animation/AnimationPlayerLua.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/XTimeline.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;

namespace {

// Runs the dispatcher and timeline components from Lua scripts and engine ticks, then reads back
// what the scripts recorded. Each test has its own Lua state with the engine and animation
// bindings; C++ objects reach the scripts through the _G table, and the scripts leave their
// results in globals. Run hands back the script's error text, empty on success, so it has to be
// asserted before Eval reads a result. The reference tests compare the process-wide LuaRef count
// before and after the dispatchers live.
class EventsAndTimelinesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEngineLua(state);
    RegisterAnimationLua(state);
  }
  void TearDown() override {
    // The state can hold engine objects put into _G, so it closes while the engine is still up.
    state.Close();
    EngineTest::TearDown();
  }
  std::string Run(const std::string& code) { return luatest::RunError(state, code); }
  std::string Eval(const std::string& expr) { return luatest::Eval(state, expr); }
  lua::LuaState state;
};

}  // namespace

TEST_F(EventsAndTimelinesTest, DispatcherListenersAndCallbackPairs) {
  auto* go = engine::GameObject::Create("Door");
  go->AddComponent<AnimatorEventDispatcher>();
  state.GetTable("_G").Set("door", go);
  // Counted after door is stored, so only references made by the script below can change the
  // number.
  const long refs = lua::LuaRef::LiveCount();
  // One event name takes one listener: the second "open" registration is refused with a log line,
  // so "second" never shows up. The first OnEvent records a1nil (name a, one argument, no extra),
  // "nobody" adds nothing, and after unregistering the name is free again for b. Setting a nil
  // function turns OnCallBack into a no-op, so "cb" appears once.
  ASSERT_EQ(Run(R"(
    local D = require("Vorkelgame.AnimatorEventDispatcher")
    d = door:GetComponent("Vorkelgame.AnimatorEventDispatcher")
    got = {}
    local a, b = {name = "a"}, {name = "b"}
    d:RegisterEventListener("open", function(args, extra) got[#got + 1] = args[1].name .. #args .. tostring(extra) end, a)
    d:RegisterEventListener("open", function(t) got[#got + 1] = "second" end, b)
    d:OnEvent("open")
    d:OnEvent("nobody")
    d:UnRegisterEventListener("open")
    d:OnEvent("open")
    d:RegisterEventListener("open", function(args) got[#got + 1] = "again" .. args[1].name end, b)
    d:OnEvent("open")
    d:SetEventCallBackFunc(function(t) got[#got + 1] = "cb" end, nil)
    d:OnCallBack()
    d:SetEventCallBackFunc(nil, {})
    d:OnCallBack()
    d:SetAnimOpenCallBackFunc(function(t) got[#got + 1] = "open" .. t.k end, {k = 1})
    d:OnAnimOpenCallBack()
    result = table.concat(got, ",")
  )"), "");
  EXPECT_EQ(Eval("result"), "a1nil,againb,cb,open1");  // listeners get {table}
  EXPECT_EQ(log_->Count("AnimatorEventDispatcher can't add listener"), 1);
  engine::Object::DestroyImmediate(go);
  // d is a global and would outlive the chunk, so it is cleared and collected before the count.
  ASSERT_EQ(Run("d = nil; collectgarbage()"), "");
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs);  // both pairs and every listener released
}

TEST_F(EventsAndTimelinesTest, RegistryReferencesAfterAHundredDispatchers) {
  // No collection is forced before the final count, so the references must go with the destroyed
  // objects. One leaked reference per dispatcher would leave the count 100 too high.
  const long refs = lua::LuaRef::LiveCount();
  for (int i = 0; i < 100; ++i) {
    auto* go = engine::GameObject::Create("D");
    go->AddComponent<AnimatorEventDispatcher>();
    state.GetTable("_G").Set("go", go);
    ASSERT_EQ(Run(R"(
      local d = go:GetComponent("Vorkelgame.AnimatorEventDispatcher")
      d:RegisterEventListener("hit", function() end, {})
      d:SetEventCallBackFunc(function() end, {})
      d:SetAnimOpenCallBackFunc(function() end, {})
    )"), "");
    engine::Object::DestroyImmediate(go);
  }
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs);
}

TEST_F(EventsAndTimelinesTest, AnAnimationEventReachesOnEvent) {
  auto* clip = engine::AnimationClip::Create("Open", 1.0f, false);
  // The event's function name picks the dispatcher method, and its string argument picks the
  // listener registered under "opened".
  clip->AddEvent({0.5f, "OnEvent", "opened"});
  clip->AddEvent({0.75f, "OnCallBack", ""});
  auto* ctrl = engine::RuntimeAnimatorController::Create("c");
  ctrl->AddState("Open", clip);
  auto* go = engine::GameObject::Create("Chest");
  go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(ctrl);
  go->AddComponent<AnimatorEventDispatcher>();
  state.GetTable("_G").Set("chest", go);
  ASSERT_EQ(Run(R"(
    local d = chest:GetComponent("Vorkelgame.AnimatorEventDispatcher")
    seen = ""
    d:RegisterEventListener("opened", function(args) seen = seen .. args[1].tag end, {tag = "E"})
    d:SetEventCallBackFunc(function(t) seen = seen .. t.tag end, {tag = "C"})
  )"), "");
  // Four steps of 0.25 s cover the whole clip: the mark at 0.5 adds E, then the one at 0.75 adds
  // C.
  Tick(4, 0.25f);
  EXPECT_EQ(Eval("seen"), "EC");
}

TEST_F(EventsAndTimelinesTest, TimelineOutputsBindingsAndActivationClips) {
  auto* lamp = engine::GameObject::Create("Lamp");
  auto* door = engine::GameObject::Create("Door");
  // Both clips hide their object while they run. isActive is the state left behind at the end: the
  // lamp comes back, the door stays hidden.
  auto* showAgain = engine::ObjectStore::New<MyActivationPlayableAsset>();
  showAgain->sourceGameObject.exposedName = "lamp";
  showAgain->isActive = true;
  auto* stayHidden = engine::ObjectStore::New<MyActivationPlayableAsset>();
  stayHidden->sourceGameObject.exposedName = "door";
  stayHidden->isActive = false;
  engine::TrackAsset* first = engine::TrackAsset::Create("Lights");
  first->CreateClip(showAgain, 0.0, 0.5);
  engine::TrackAsset* twin = engine::TrackAsset::Create("Lights");  // a second output of one name
  engine::TrackAsset* doors = engine::TrackAsset::Create("Doors");
  doors->CreateClip(stayHidden, 0.0, 0.5);
  engine::TimelineAsset* tl = engine::TimelineAsset::Create("tl", 1.0);
  tl->AddTrack(first);
  tl->AddTrack(twin);
  tl->AddTrack(doors);

  auto* root = engine::GameObject::Create("Cutscene");
  // Kept inactive while it is built, so XTimeline wakes only once the director below it has its
  // asset and references.
  root->SetActive(false);
  auto* child = engine::GameObject::Create("Director");
  child->transform()->SetParent(root->transform(), false);
  auto* director = child->AddComponent<engine::PlayableDirector>();
  director->set_playOnAwake(false);
  director->set_playableAsset(tl);
  director->SetReferenceValue("lamp", lamp);
  director->SetReferenceValue("door", door);
  auto* x = root->AddComponent<XTimeline>();
  root->SetActive(true);
  EXPECT_EQ(x->Director.get(), director);
  EXPECT_EQ(x->Asset.get(), tl);
  // Three tracks but two names: the second "Lights" is logged and not counted.
  EXPECT_EQ(x->trackCount(), 2u);
  EXPECT_TRUE(log_->Contains("XTimeline.Awake add trackName to trackNamesMap is repeat!Lights"));

  auto* target = engine::GameObject::Create("Target");
  x->SetBinding("Lights", target);
  // An unknown track name is ignored, and reading it back gives null.
  x->SetBinding("Nothing", target);
  EXPECT_EQ(x->GetBinding("Lights"), target);
  EXPECT_EQ(director->GetGenericBinding(first), target);
  EXPECT_EQ(director->GetGenericBinding(twin), nullptr);  // only through the first output
  EXPECT_EQ(x->GetBinding("Nothing"), nullptr);

  state.GetTable("_G").Set("cut", root);
  // Play applies the clips at once: both objects are hidden before the first tick.
  ASSERT_EQ(Run("require('Vorkelgame.XTimeline'); cut:GetComponent('Vorkelgame.XTimeline'):Play()"), "");
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(door->activeSelf());
  // 0.6 s is past the clip end at 0.5 but inside the 1.0 s timeline, so the director's time is
  // still above zero below.
  Tick(1, 0.6f);  // both clips end
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(door->activeSelf());
  EXPECT_EQ(Eval("cut:GetComponent('Vorkelgame.XTimeline').Director.time > 0"), "true");
}
