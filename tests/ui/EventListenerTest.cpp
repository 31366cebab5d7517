// The multicast handler lists, the script event listener and the two event relays, driven by
// injected pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "UiEventsFixture.h"
#include "ui/events/DelegateHandler.h"
#include "ui/events/EventsLua.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/PassEvent.h"
#include "ui/events/UIEventListener.h"

using namespace Vorkelgame;
using engine::ui::PointerEventData;

namespace {

// AddComponent creates a Probe without arguments, so probes reach the running test's vector
// through this pointer. It is set only between SetUp and TearDown.
std::vector<std::string>* gEvents = nullptr;

// Records the events passed to its object.
class Probe : public engine::Behaviour,
              public engine::ui::IPointerDownHandler,
              public engine::ui::IPointerUpHandler,
              public engine::ui::IPointerClickHandler,
              public engine::ui::ISubmitHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Rec("down"); }
  void OnPointerUp(PointerEventData&) override { Rec("up"); }
  void OnPointerClick(PointerEventData&) override { Rec("click"); }
  void OnSubmit(engine::ui::BaseEventData&) override { Rec("submit"); }
  // Entries look like "A:down". All probes append to one vector, which makes the order between
  // objects visible as well.
  void Rec(const std::string& s) { gEvents->push_back(gameObject()->name() + ":" + s); }
};

class EventListenerTest : public uitest::UiEventsTest {
 protected:
  // The base SetUp runs first; the registrations then add the two listener types to its Lua state.
  void SetUp() override {
    UiEventsTest::SetUp();
    gEvents = &events;
    RegisterUIEventListenerLua(state);
    RegisterPanelEventListenerLua(state);
  }
  void TearDown() override {
    // Cleared before the base teardown, since events dies with the fixture and the pointer must
    // not outlive it.
    gEvents = nullptr;
    UiEventsTest::TearDown();
  }
  std::vector<std::string> events;
};

TEST(DelegateHandlerTest, DuplicatesRunTwiceAndLeaveOneOccurrenceAtATime) {
  std::string calls;
  DelegateHandler<int> h;
  // Lambdas cannot be compared with each other, so Make wraps one in a handle that can. The same
  // handle has to be kept in order to remove the handler later.
  auto a = DelegateHandler<int>::Make([&](int v) { calls += "a" + std::to_string(v); });
  auto b = DelegateHandler<int>::Make([&](int v) { calls += "b" + std::to_string(v); });
  h.Execute(0);  // nothing set
  EXPECT_FALSE(h.HasListener());
  h.AddHandle(a);
  h.AddHandle(b);
  h.AddHandle(a);
  h.Execute(1);
  EXPECT_EQ(calls, "a1b1a1");
  // The last a leaves the combined list, the first a leaves the list of added handlers.
  h.RemoveHandle(a);
  // Starting from a, b, a in both lists, dropping the last a leaves a, b here, while dropping the
  // first a leaves b, a in delegates. The two lists may therefore differ in order after a removal.
  EXPECT_EQ(h.eventListener, (std::vector<DelegateHandler<int>::Handler>{a, b}));
  EXPECT_EQ(h.delegates, (std::vector<DelegateHandler<int>::Handler>{b, a}));
  calls.clear();
  h.Execute(2);
  // The calls follow eventListener; by the order of delegates this would read "b2a2".
  EXPECT_EQ(calls, "a2b2");
  h.RemoveHandle(b);
  h.RemoveHandle(b);  // not there any more: nothing happens
  h.RemoveHandle(a);
  EXPECT_FALSE(h.HasListener());
  h.AddHandle(a);
  // Must empty both lists, or a later AddHandle would start from leftovers in one of them.
  h.RemoveAll();
  EXPECT_TRUE(h.delegates.empty());
  EXPECT_FALSE(h.HasListener());

  // The other arities behave alike.
  int n = 0;
  DelegateHandler<> none;
  none.AddHandle(DelegateHandler<>::Make([&] { ++n; }));
  none.Execute();
  DelegateHandler<int, int, int> three;
  three.AddHandle(DelegateHandler<int, int, int>::Make([&](int x, int y, int z) { n += x + y + z; }));
  three.Execute(1, 2, 3);
  // One call without arguments adds 1 and the three-argument call adds 1 + 2 + 3 = 6.
  EXPECT_EQ(n, 7);
}

TEST_F(EventListenerTest, ClickListenersRunInOrderWithTheirTablesUntilCleared) {
  engine::GameObject* btn = MakeImage("Btn", {100, 100, 200, 100});
  auto* l = btn->AddComponent<UIEventListener>();
  Publish("l", l);
  // The baseline is taken after Publish, so what publishing itself holds does not count as a leak
  // later.
  const long refs = state.RefCount();
  // A listener receives its own table first, then the object and the event data. The third one is
  // registered without a table and must see nil, not the table of the listener before it.
  Run(R"(
    l:AddClickListener(function(t, obj, data) J("f1:" .. t.name .. ":" .. obj.name .. ":" .. data.position.x) end, owner)
    l:AddClickListener(function(t, obj, data) J("f2:" .. t.name .. ":" .. obj.name) end, other)
    l:AddClickListener(function(t, obj) J("f3:" .. tostring(t)) end)
  )");
  // One entry is kept per registration, even though all three belong to the same click event.
  EXPECT_EQ(l->interactives.size(), 3u);
  Click({150, 150});
  EXPECT_EQ(Journal(), "f1:owner:Btn:150 f2:other:Btn f3:nil");
  // Cleared: every handle released, the list stays and runs nothing, nothing is logged.
  l->ClearClick();
  EXPECT_EQ(state.RefCount(), refs);
  ASSERT_TRUE(l->onClickHandler);
  EXPECT_FALSE(l->onClickHandler->HasListener());
  ClearJournal();
  errors.clear();
  Click({150, 150});
  EXPECT_EQ(Journal(), "");
  EXPECT_TRUE(errors.empty());
  // Registrations may follow again; destruction releases them.
  Run(R"(l:AddClickListener(function() J("again") end, owner))");
  Click({150, 150});
  EXPECT_EQ(Journal(), "again");
  // The "again" registration still holds its function and table at this point, so the count can
  // return to the baseline only if destroying the component lets go of them.
  engine::Object::DestroyImmediate(l);
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(EventListenerTest, ARegistrationWithoutAFunctionLogsAndReleasesItsTable) {
  auto* l = MakeImage("Btn", {100, 100, 200, 100})->AddComponent<UIEventListener>();
  Publish("l", l);
  const long refs = state.RefCount();
  Run("l:AddUpListener(nil, owner)");
  // The mistake goes to the error log and the script runs on, so Run itself does not fail.
  EXPECT_EQ(errors, (std::vector<std::string>{"luafunc is null"}));
  EXPECT_TRUE(l->onUp);  // the list exists, empty
  EXPECT_FALSE(l->onUp->HasListener());
  EXPECT_TRUE(l->interactives.empty());
  // The owner table was passed along with the missing function; an unchanged count shows that no
  // reference to it stays behind.
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(EventListenerTest, EachEventHandsItsOwnObjectAndPointerUpWithoutADragPassesNil) {
  engine::GameObject* box = MakeImage("Box", {100, 100, 200, 100});
  auto* l = box->AddComponent<UIEventListener>();
  Publish("l", l);
  // rec builds a closure per event name and prints "nil" for a missing object, which makes the
  // events that pass no object visible in the journal.
  Run(R"(
    local function rec(tag) return function(t, obj) J(tag .. "=" .. (obj and obj.name or "nil")) end end
    l:AddDownListener(rec("down"), owner)
    l:AddUpListener(rec("up"), owner)
    l:AddEnterListener(rec("enter"), owner)
    l:AddExitListener(rec("exit"), owner)
    l:AddInitListener(rec("init"), owner)
    l:AddBeginDragListener(rec("begin"), owner)
    l:AddDragListener(rec("drag"), owner)
    l:AddEndDragListener(rec("end"), owner)
    l:AddClickListener(rec("click"), owner)
  )");
  engine::Input::InjectMousePosition({150, 150});  // hover first: a press in the entering frame has no enter object
  Tick();
  Click({150, 150});
  // The enter entry stems from the hover before the click. Without a drag there is no dragged
  // object to hand to the up listener, hence up=nil.
  EXPECT_EQ(Journal(), "enter=Box down=Box init=Box up=nil click=Box");
  ClearJournal();
  engine::Input::InjectMouse({150, 150}, 0, true);
  Tick();
  // Moving 50 units with the button held starts the drag, and begin and drag both arrive from this
  // one move.
  engine::Input::InjectMousePosition({200, 150});
  Tick();
  engine::Input::InjectMouse({220, 150}, 0, false);
  Tick();
  // Up during a drag hands the dragged object; the press is over when the drag ends.
  EXPECT_EQ(Journal(), "down=Box init=Box begin=Box drag=Box up=Box click=Box end=nil");
}

TEST_F(EventListenerTest, SelectionWithoutPointerDataRunsNoScript) {
  engine::GameObject* box = MakeImage("Box", {100, 100, 200, 100});
  auto* l = box->AddComponent<UIEventListener>();
  Publish("l", l);
  Run(R"(l:AddSelectListener(function(t, obj) J("select=" .. obj.name) end, owner))");
  eventSystem->SetSelectedGameObject(box);  // from code: base event data
  EXPECT_EQ(Journal(), "");
  // Deselecting first makes the next selection a real change; selecting the object already
  // selected would raise no event.
  eventSystem->SetSelectedGameObject(nullptr);
  PointerEventData data(eventSystem);
  // The same selection, now carrying pointer data, reaches the script.
  eventSystem->SetSelectedGameObject(box, &data);
  EXPECT_EQ(Journal(), "select=Box");
}

TEST_F(EventListenerTest, PassEventHandsPressReleaseAndClickToEveryElementBelow) {
  // C at the bottom, B above it, A on top with the pass-through.
  engine::GameObject* c = MakeImage("C", {100, 100, 200, 200});
  engine::GameObject* b = MakeImage("B", {100, 100, 200, 200});
  engine::GameObject* a = MakeImage("A", {100, 100, 200, 200});
  // The probes on B and C show what is passed on, and the one on A shows that the top element
  // still gets its own events.
  for (auto* go : {a, b, c}) go->AddComponent<Probe>();
  a->AddComponent<PassEvent>();
  Click({150, 150});
  // Press and release go down element by element from the top. A click is passed on in two rounds,
  // first a submit to B and C and then a click to both, so the lower elements see submit before
  // click.
  EXPECT_EQ(events, (std::vector<std::string>{"A:down", "B:down", "C:down", "A:up", "B:up", "C:up", "A:click",
                                              "B:submit", "C:submit", "B:click", "C:click"}));
  // The message appears once per click, not once per element the click is passed to.
  EXPECT_EQ(InfoCount("******************I点击***********************"), 1);
}

TEST_F(EventListenerTest, PanelListenerRelaysDragsAndOnlyLogsScrollAndSelect) {
  engine::GameObject* panel = MakeImage("Panel", {100, 100, 200, 200});
  auto* p = panel->AddComponent<PanelEventListener>();
  std::vector<std::string> got;
  p->beginDragHandler = [&](engine::GameObject* obj, std::shared_ptr<PointerEventData> d) {
    got.push_back("begin:" + obj->name() + ":" + std::to_string(static_cast<int>(d->position.x)));
  };
  p->endDragHandler = [&](engine::GameObject* obj, std::shared_ptr<PointerEventData>) { got.push_back("end"); };
  engine::Input::InjectMouse({150, 150}, 0, true);
  Tick();
  engine::Input::InjectMousePosition({200, 150});
  Tick();
  engine::Input::InjectMouse({200, 150}, 0, false);
  Tick();
  // The begin entry carries 200, the position at which the drag started, not the press position of
  // 150. With dragHandler unset the move itself is skipped without stopping the end event.
  EXPECT_EQ(got, (std::vector<std::string>{"begin:Panel:200", "end"}));  // no drag handler set
  // A scroll over it reaches no script; the script-visible operation only logs.
  Publish("p", p);
  // Setting the handler from Lua gives the journal something to show if a scroll were wrongly
  // relayed as a drag.
  Run(R"(p.dragHandler = function() J("drag") end)");
  engine::Input::InjectMouseScroll({0, 1});
  Tick();
  EXPECT_EQ(InfoCount("OnScroll"), 0);
  // Both operations accept nil as event data, and each adds exactly one message to the counts,
  // with OnScroll going from 0 to 1.
  Run("p:OnScroll(nil) p:OnSelect(nil)");
  EXPECT_EQ(InfoCount("OnScroll"), 1);
  EXPECT_EQ(InfoCount("OnSelect"), 1);
  EXPECT_EQ(Journal(), "");
}

}  // namespace
