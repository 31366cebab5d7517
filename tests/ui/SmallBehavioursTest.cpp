// The tab group, the click sound id, the one-shot delayed call, show-by-scale, context values
// and the click-flipped slider.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Slider.h"
#include "UiEventsFixture.h"
#include "ui/BtnAudioComponent.h"
#include "ui/events/InvokeComponent.h"
#include "ui/events/SliderClick.h"
#include "ui/events/UIContext.h"
#include "ui/events/UITabUtil.h"
#include "ui/events/UIUtils.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::Vector3;

namespace {

// Builds tab groups and reads what happened from the journal, in which the entries are separated
// by spaces. The tabs vector keeps creation order and includes inactive tabs, so its indices can
// differ from those of the tab group.
class SmallBehavioursTest : public uitest::UiEventsTest {
 protected:
  // A tab group of `names` in a row, 100 apart, each tab with a "selected" child.
  UITabUtil* MakeTabs(std::initializer_list<const char*> names) {
    GameObject* group = MakeRect("Tabs", nullptr, 400, 100)->gameObject();
    float x = 0;
    for (const char* n : names) {
      engine::RectTransform* tab = MakeRect(n, group->transform(), 100, 100);
      tab->set_localPosition(Vector3(x, 0, 0));
      x += 100;
      MakeRect("selected", tab, 100, 100);
      tabs.push_back(tab->gameObject());
    }
    // The component is added last, when the tabs and their highlights already exist.
    return group->AddComponent<UITabUtil>();
  }
  // Needs the "selected" child: the result of Find is used unchecked, so this must not be called
  // for a tab without one.
  bool Selected(GameObject* tab) { return tab->transform()->Find("selected")->gameObject()->activeSelf(); }
  // Every "PlayClickAudio" notification writes "audio<id>" to the journal.
  void ListenForClickAudio() {
    Run(R"(audio = { name = "audio" }  AudioHook = function(t, id) J("audio" .. id) end)");
    NotificationCenter::Instance().RegisterObserver("PlayClickAudio", state.GetFunction("AudioHook"),
                                                    state.GetTable("audio"));
  }
  std::vector<GameObject*> tabs;
};

TEST_F(SmallBehavioursTest, OnlyActiveChildrenAreTabsAndAClickReportsTheOneBasedIndex) {
  UITabUtil* u = MakeTabs({"A", "B", "C"});
  tabs[1]->SetActive(false);
  ListenForClickAudio();
  Run(R"(tabCall = function(t, i) J(t.name .. i) end)");
  // B is inactive by now and is left out, so C becomes the second tab. That is why the click on C
  // reports 2, not 3.
  u->Init(state.GetFunction("tabCall"), state.GetTable("owner"));
  ASSERT_EQ(u->_tabList.size(), 2u);
  EXPECT_FALSE(Selected(tabs[0]));
  // The fixture put no button on the tab; Init added it.
  tabs[2]->GetComponent<engine::ui::Button>()->onClick().Invoke();
  // The sound request goes out before the callback. A tab without a BtnAudioComponent asks for id
  // -1.
  EXPECT_EQ(Journal(), "audio-1 owner2");
  EXPECT_TRUE(Selected(tabs[2]));
  EXPECT_FALSE(Selected(tabs[0]));
  // Without a table the function gets the index alone; SelectOne asks for no sound.
  ClearJournal();
  Run(R"(plain = function(i) J("plain" .. i) end)");
  u->Init(state.GetFunction("plain"), {});
  // SelectOne counts from 1 and runs the callback like a click would, but leaves out the sound.
  u->SelectOne(1);
  EXPECT_EQ(Journal(), "plain1");
  EXPECT_TRUE(Selected(tabs[0]));
}

TEST_F(SmallBehavioursTest, ClickSoundIdsAndTemplateListenersOfTabButtons) {
  UITabUtil* u = MakeTabs({"A", "B"});
  tabs[0]->AddComponent<BtnAudioComponent>()->audioID = 12;
  auto* b = tabs[1]->AddComponent<engine::ui::Button>();
  int templateCalls = 0, runtimeCalls = 0;
  b->onClick().AddTemplateListener([&] { ++templateCalls; });
  b->onClick().AddListener([&] { ++runtimeCalls; });
  ListenForClickAudio();
  // Init takes over the button that B already has. It clears the run-time listeners before adding
  // its own, so calling Init again does not double the clicks either. Empty handles are accepted:
  // a click still selects and asks for its sound.
  u->Init({}, {});
  EXPECT_EQ(BtnAudioComponent().audioID, -1);
  tabs[0]->GetComponent<engine::ui::Button>()->onClick().Invoke();
  b->onClick().Invoke();
  EXPECT_EQ(Journal(), "audio12 audio-1");
  EXPECT_EQ(templateCalls, 1);  // the template's listener stays
  EXPECT_EQ(runtimeCalls, 0);   // run-time listeners were replaced
  // The field counts from 0, so B, the second tab, is 1 here.
  EXPECT_EQ(u->_currentIndex, 1);
}

TEST_F(SmallBehavioursTest, HidingATabClosesUpTheGapAndDisplayAllRestores) {
  UITabUtil* u = MakeTabs({"A", "B", "C"});
  u->Init({}, {});
  // The index counts from 1, so this hides A. B and C then move one place of 100 to the left.
  u->SetOneVisible(1, false);
  EXPECT_FALSE(tabs[0]->activeSelf());
  EXPECT_EQ(tabs[1]->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(tabs[2]->transform()->localPosition().x, 100.0f);
  u->DisplayAll();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(tabs[i]->activeSelf());
    EXPECT_EQ(tabs[i]->transform()->localPosition().x, 100.0f * i);
  }
  u->HiddenAll();
  EXPECT_FALSE(tabs[2]->activeSelf());
  // The order of the argument decides the places: C takes the first and A the second, even though
  // both are hidden.
  u->SetPos({tabs[2], tabs[0]});
  EXPECT_EQ(tabs[2]->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(tabs[0]->transform()->localPosition().x, 100.0f);
}

TEST_F(SmallBehavioursTest, AddClickFalseWiresNoButtonsButSelectOneStillWorks) {
  UITabUtil* u = MakeTabs({"A", "B", "C"});
  Run(R"(t = { name = "t", addclick = false }  tabCall = function(t, i) J(t.name .. i) end)");
  // The table's addclick field switches off the wiring of buttons. Selection from code and the
  // callback do not depend on it.
  u->Init(state.GetFunction("tabCall"), state.GetTable("t"));
  for (GameObject* tab : tabs) EXPECT_EQ(tab->GetComponent<engine::ui::Button>(), nullptr);
  u->SelectOne(2);
  EXPECT_TRUE(Selected(tabs[1]));
  EXPECT_EQ(Journal(), "t2");
}

TEST_F(SmallBehavioursTest, OutOfRangeIndicesAreRefusedAndTabsWithoutHighlightWork) {
  UITabUtil* u = MakeTabs({"A", "B"});
  // DestroyImmediate takes effect at once, so Init already finds B without its highlight.
  engine::Object::DestroyImmediate(tabs[1]->transform()->Find("selected")->gameObject());
  u->Init({}, {});
  // With two tabs, 0 and 3 are the first values outside on either side; -1 checks that negative
  // numbers do not slip through.
  for (int bad : {0, 3, -1}) {
    try {
      u->SelectOne(bad);
      // Records the failure without leaving the test, so the remaining indices are still tried.
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("outside 1 to 2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(u->SetOneVisible(bad, false), std::out_of_range);
  }
  u->SelectOne(2);  // no "selected" child: chosen without highlight
  EXPECT_EQ(u->_currentIndex, 1);
  EXPECT_FALSE(Selected(tabs[0]));
}

TEST_F(SmallBehavioursTest, InitBeforeWakingLogsAndDisposeAllReleasesThePair) {
  GameObject* sleepy = MakeRect("Sleepy", nullptr, 10, 10)->gameObject();
  // The object is switched off before the component is added, so the component has not woken when
  // Init runs.
  sleepy->SetActive(false);
  auto* u = sleepy->AddComponent<UITabUtil>();
  const long refs = state.RefCount();
  u->Init(state.GetFunction("J"), state.GetTable("owner"));
  EXPECT_EQ(errors, (std::vector<std::string>{"This GameObject(Sleepy) is not activated"}));
  // The error is only logged: Init still keeps both the function and the table, so they count as
  // two references.
  EXPECT_EQ(state.RefCount(), refs + 2);
  u->Init(state.GetFunction("J"), state.GetTable("owner"));  // replaces the pair
  // Still two and not four, as the first pair is released when the second arrives.
  EXPECT_EQ(state.RefCount(), refs + 2);
  u->DisposeAll();
  // The second call finds nothing left to release and must not lower the count further.
  u->DisposeAll();
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(SmallBehavioursTest, ASliderClickFlipsBetweenItsEnds) {
  GameObject* go = MakeImage("Slider", {100, 100, 200, 40});
  auto* slider = go->AddComponent<engine::ui::Slider>();
  go->AddComponent<SliderClick>();
  Tick();
  slider->set_value(0.5f);
  engine::ui::PointerEventData e(eventSystem);
  // The handler is called directly, without a raycast, and the event has no position. The outcome
  // therefore depends on the slider's value and not on where the click lands.
  engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(go, e,
                                                                      engine::ui::ExecuteEvents::pointerClickHandler);
  // From the middle the first click goes to the upper end, and only a click at the upper end goes
  // back to 0.
  EXPECT_EQ(slider->value(), 1.0f);
  engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(go, e,
                                                                      engine::ui::ExecuteEvents::pointerClickHandler);
  EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(SmallBehavioursTest, SetActiveByScaleLeavesTheObjectActiveButUndrawnAndUnhit) {
  GameObject* go = MakeImage("Shown", {100, 100, 200, 100});
  UIUtils::SetActive(go, false);
  // A null object is accepted and ignored. The cast picks the GameObject overload, since a bare
  // nullptr would not say which one is meant.
  UIUtils::SetActive(static_cast<GameObject*>(nullptr), false);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->localScale(), Vector3(0, 0, 0));
  Tick();
  engine::ui::PointerEventData data(eventSystem);
  // The point lies inside the image, which covers 100 to 300 across and 100 to 200 upwards, so
  // only the zero scale can make the raycast miss.
  data.position = {150, 150};
  std::vector<engine::ui::RaycastResult> hits;
  eventSystem->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(go->GetComponent<engine::ui::Image>()->depth(), -1);
  UIUtils::SetActive(go->transform(), true);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
  // There is no tick in between: the object can be hit as soon as its scale is back.
  eventSystem->RaycastAll(data, hits);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SmallBehavioursTest, InvokeComponentCallsOnceCanBeCancelledAndRefusesASecondAssignment) {
  GameObject* go = MakeRect("Invoker", nullptr, 10, 10)->gameObject();
  auto* inv = go->AddComponent<InvokeComponent>();
  Run(R"(call = function(t, obj) J("call:" .. t.name .. ":" .. obj.name) end)");
  const long refs = state.RefCount();
  // The delay is 0.5 s and a tick is 0.25 s, so the first tick must stay silent and the call falls
  // within the next two.
  inv->luaInvoke(state.GetTable("owner"), state.GetFunction("call"), 0.5f);
  Tick(1, 0.25f);
  EXPECT_EQ(Journal(), "");
  Tick(2, 0.25f);
  EXPECT_EQ(Journal(), "call:owner:Invoker");
  // The pair stays: a second assignment is refused and its handles released.
  inv->luaInvoke(state.GetTable("other"), state.GetFunction("call"), 0.1f);
  EXPECT_EQ(errors, (std::vector<std::string>{"InvokeComponent already assignment"}));
  EXPECT_EQ(state.RefCount(), refs + 2);
  Tick(4, 0.25f);
  EXPECT_EQ(Journal(), "call:owner:Invoker");
  inv->Release();
  Tick();
  // The count is read after a tick, so the component has had a frame in which to go away.
  EXPECT_EQ(state.RefCount(), refs);

  // Cancelled before its time: nothing is called.
  auto* cancelled = go->AddComponent<InvokeComponent>();
  cancelled->luaInvoke(state.GetTable("owner"), state.GetFunction("call"), 0.5f);
  cancelled->luaCancelInvoke();
  // One second passes, twice the delay, so a call that was not cancelled would have shown up.
  Tick(4, 0.25f);
  EXPECT_EQ(Journal(), "call:owner:Invoker");
}

TEST_F(SmallBehavioursTest, ContextValuesAttachedToAnObject) {
  GameObject* go = MakeRect("Ctx", nullptr, 10, 10)->gameObject();
  // An object without a context gives an empty result, with or without a key, and no exception.
  EXPECT_FALSE(UIContext::Get(go).has_value());
  EXPECT_FALSE(UIContext::Get<int>(go, "a").has_value());
  UIContext::Attach(go, 42);
  UIContext::Attach(go, "a", std::string("x"));
  // Attaching under the same key replaces the value. The value without a key is stored apart, so
  // 42 is not affected.
  UIContext::Attach(go, "a", std::string("y"));
  UIContext::Attach(go, "empty", std::any());
  EXPECT_EQ(UIContext::Get<int>(go), 42);
  EXPECT_EQ(UIContext::Get<std::string>(go, "a"), "y");
  // An empty std::any under a key reads the same as a missing key.
  EXPECT_FALSE(UIContext::Get<std::string>(go, "empty").has_value());
  EXPECT_FALSE(UIContext::Get<std::string>(go, "none").has_value());
  // The stored type has to match exactly: the int 42 is not converted to float. Asking for the
  // wrong type throws, while a missing value only comes back empty.
  EXPECT_THROW(UIContext::Get<float>(go), std::bad_any_cast);
  EXPECT_THROW(UIContext::Get<int>(go, "a"), std::bad_any_cast);
  UIContext::Dettach(go);
  EXPECT_EQ(go->GetComponent<UIContext>(), nullptr);
  EXPECT_FALSE(UIContext::Get<int>(go).has_value());
}

}  // namespace

namespace {

TEST_F(SmallBehavioursTest, EveryUiEventComponentIsAddedByItsTypeName) {
  GameObject* go = MakeRect("Named", nullptr, 10, 10)->gameObject();
  // The names have to match to the letter, including whether they carry the Vorkelgame prefix;
  // some do and some do not. All the components go onto one object, so they also have to tolerate
  // each other.
  for (const char* name :
       {"Vorkelgame.UIEventListener", "Vorkelgame.PanelEventListener", "PassEvent", "Vorkelgame.Tween.TweenController",
        "Vorkelgame.UITabUtil", "BtnAudioComponent", "Vorkelgame.InvokeComponent", "UIContext", "SliderClick",
        "UIScrollRect", "Vorkelgame.TechScrollRect", "ScrollRectLockDerection", "Vorkelgame.TextScroll",
        "Vorkelgame.DragComponent", "CenterOnChild", "MyDrag", "RectDragItem", "Vorkelgame.MyGridLayout"}) {
    engine::Component* c = go->AddComponent(std::string(name));
    ASSERT_TRUE(c) << name;
    // Catches a name that is registered but leads to a different type.
    EXPECT_STREQ(c->TypeName(), name);
  }
}

}  // namespace
