/*
 * Feeds mouse and touch input to a small UI scene and checks which objects are hit and how
 * buttons, sliders, toggles and scroll views respond. The fixture builds an event system and a
 * canvas before each test; tests then place images by screen rectangle, inject input and call Tick
 * so that the input module handles it in that frame. PointerProbe writes the events it gets to the
 * fixture's log through the global gLog, so tests can compare their order as plain strings. A
 * press and its release are normally injected in separate frames, as Click does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Points at the running fixture's log. Probes are created through AddComponent, which gives them
// no log of their own, so they reach it through this global. It is null outside SetUp and
// TearDown, and Rec then drops the event.
std::vector<std::string>* gLog = nullptr;

// Records the pointer events it receives.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Rec("down"); }
  void OnPointerUp(PointerEventData&) override { Rec("up"); }
  // The click count is part of the entry, so a second quick click reads "click2".
  void OnPointerClick(PointerEventData& e) override { Rec("click" + std::to_string(e.clickCount)); }
  void OnPointerEnter(PointerEventData&) override { Rec("enter"); }
  void OnPointerExit(PointerEventData&) override { Rec("exit"); }
  void OnBeginDrag(PointerEventData&) override { Rec("begin"); }
  // Records only the horizontal movement since the last event, cut to a whole number: a move from
  // x 115 to x 125 reads "drag10".
  void OnDrag(PointerEventData& e) override { Rec("drag" + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Rec("end"); }
  void Rec(const std::string& s) {
    // The object's name comes first, so one log can hold the events of several probes, as in
    // "Outer:enter" and "Inner:enter".
    if (gLog) gLog->push_back(gameObject()->name() + ":" + s);
  }
};

class UiEventTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
    GameObject* es = GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    GameObject* cgo = CreateUIObject("Canvas");
    canvas = cgo->AddComponent<Canvas>();
    cgo->AddComponent<GraphicRaycaster>();
    // Runs one frame so that the new components have been through an update before a test injects
    // input.
    Tick();
  }
  void TearDown() override {
    // Cleared before the base teardown, so an event sent while the scene is taken down is not
    // recorded.
    gLog = nullptr;
    EngineTest::TearDown();
  }

  // An image at a screen rectangle (the overlay canvas covers the screen from its lower left).
  Image* MakeImage(const std::string& name, Transform* parent, Rect screen) {
    // The parent must have a RectTransform, because its rectangle is read below without a check.
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    // Converts the screen corner to the parent's local space, whose origin is the parent's pivot.
    // Both anchors sit at the parent's lower left, so the position must be counted from there, and
    // the rectangle's own corner is subtracted. Example: for an unscaled parent 400 wide, starting
    // at screen x 0 with a centred pivot, screen x 100 is local -100, the rectangle starts at
    // -200, and the anchored x is 100.
    const Vector3 origin = parent->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    auto* prt = dynamic_cast<RectTransform*>(parent);
    const Rect pr = prt->rect();
    rt->set_anchoredPosition({origin.x - pr.x, origin.y - pr.y});
    // With both anchors on one point, sizeDelta is the full size and does not depend on the
    // parent's.
    rt->set_sizeDelta({screen.width, screen.height});
    return go->AddComponent<Image>();
  }

  // Press and release get a frame each, so the input module sees two separate changes of the
  // button.
  void Click(Vector2 p) {
    Input::InjectMouse(p, 0, true);
    Tick();
    Input::InjectMouse(p, 0, false);
    Tick();
  }

  // Asks the event system directly, without injected input or a frame, and returns the names in
  // the order of the results, front first.
  std::vector<std::string> Hits(Vector2 p) {
    PointerEventData data(eventSystem);
    data.position = p;
    std::vector<RaycastResult> results;
    eventSystem->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }

  std::vector<std::string> log;
  EventSystem* eventSystem = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiEventTest, MouseAndTouchClicksReachTheButtonListener) {
  Image* img = MakeImage("Ok", canvas->transform(), {100, 100, 200, 80});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });

  // Inside the button, which covers x 100 to 300 and y 100 to 180.
  Click({150, 120});
  EXPECT_EQ(clicks, 1);
  Click({50, 50});  // outside
  EXPECT_EQ(clicks, 1);

  Input::InjectTouch(3, TouchPhase::Began, {200, 150});
  Input::InjectTouch(3, TouchPhase::Ended, {200, 150});  // same frame: ends on the next one
  // The first frame takes the touch's start and the second its end, which completes the click.
  Tick(2);
  EXPECT_EQ(clicks, 2);

  button->set_interactable(false);
  Click({150, 120});
  EXPECT_EQ(clicks, 2);
  // The image of a disabled button still takes the hit: the listener is not called, yet the
  // pointer counts as being over the UI.
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(-1));
}

// One row of the removal table: three listeners are called twice, and removals happen during the
// first call only.
struct RemovalCase {
  const char* name;
  // During the first dispatch: listener index -> listener it removes (-1 none).
  int removes[3];
  // Listener indices in the order they ran. A listener removed before its turn is already missing
  // here, as in "first removes the last", which gives 0, 1.
  std::vector<int> firstCalls;
  // What is left for the next call. In "last removes the first" listener 0 had already run, so its
  // removal shows only here.
  std::vector<int> secondCalls;
};

TEST_F(UiEventTest, ListenersRemovedDuringDispatchDoNotBreakIt) {
  const RemovalCase cases[] = {
      {"none", {-1, -1, -1}, {0, 1, 2}, {0, 1, 2}},
      {"first removes itself", {0, -1, -1}, {0, 1, 2}, {1, 2}},
      {"middle removes itself", {-1, 1, -1}, {0, 1, 2}, {0, 2}},
      {"first removes the last", {2, -1, -1}, {0, 1}, {0, 1}},
      {"last removes the first", {-1, -1, 0}, {0, 1, 2}, {1, 2}},
      {"each removes itself", {0, 1, 2}, {0, 1, 2}, {}},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Button::ButtonClickedEvent ev;
    std::vector<int> calls;
    // The listeners read these ids when they run, not when they are added. By then all three are
    // filled in, so listener 0 can remove listener 2.
    int ids[3] = {0, 0, 0};
    bool first = true;
    // The index is captured by value because the loop variable changes; the rest is captured by
    // reference and outlives both calls.
    for (int i = 0; i < 3; ++i)
      ids[i] = ev.AddListener([&, i] {
        calls.push_back(i);
        if (first && c.removes[i] >= 0) ev.RemoveListener(ids[c.removes[i]]);
      });
    ev.Invoke();
    EXPECT_EQ(calls, c.firstCalls);
    // Stops further removals, so the second call shows just the effect of the first.
    first = false;
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, c.secondCalls);
  }
}

TEST_F(UiEventTest, ButtonListenerRemovingItselfThroughAClick) {
  Image* img = MakeImage("Once", canvas->transform(), {0, 0, 100, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int a = 0, b = 0, id = 0;
  // The id is known only after AddListener returns, so the listener captures the variable by
  // reference and reads it at the first click.
  id = button->onClick().AddListener([&] {
    ++a;
    button->onClick().RemoveListener(id);
  });
  button->onClick().AddListener([&] {
    ++b;
    // An exception in one listener must not keep the next one from running; it ends up in the log
    // instead.
    throw std::runtime_error("listener failure");
  });
  button->onClick().AddListener([&] { ++b; });
  Click({50, 50});
  Click({50, 50});
  EXPECT_EQ(a, 1);
  // Two listeners add to b on each of two clicks, the throwing one included, which makes 4.
  EXPECT_EQ(b, 4);
  EXPECT_TRUE(log_->Contains("listener failure"));
}

// One pointer gesture that starts on the button, with the events the panel around it should see.
struct DragCase {
  const char* name;
  std::vector<Vector2> moves;  // pointer positions after the press at (100, 100), one per frame
  std::vector<std::string> panel;  // what the draggable panel receives
  int clicks;                      // clicks of the button pressed inside it
};

TEST_F(UiEventTest, DragBeginsPastTheThresholdAndTakesThePressAway) {
  Image* panel = MakeImage("Panel", canvas->transform(), {0, 0, 400, 400});
  panel->gameObject()->AddComponent<PointerProbe>();
  // The button is a child of the panel and has no drag handler of its own here, so the press lands
  // on the button while the drag goes to the panel.
  auto* button = MakeImage("Btn", panel->transform(), {50, 50, 100, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // Distances count from the press at x 100: 9 pixels at x 109 start nothing, 15 at x 115 start
  // the drag. "begin" and the first "drag" come in the same frame, and that drag holds the last
  // frame's movement, 115 - 105 = 10. The pointer stays inside the button, which ends at x 150, so
  // the missing click comes from the drag and not from leaving the button.
  const DragCase cases[] = {
      {"still", {}, {}, 1},
      {"below threshold", {{105, 100}, {109, 100}}, {}, 1},
      {"past threshold", {{105, 100}, {115, 100}, {125, 100}}, {"begin", "drag10", "drag10", "end"}, 0},
      {"one long move", {{140, 100}}, {"begin", "drag40", "end"}, 0},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    Input::InjectMouse({100, 100}, 0, true);
    Tick();
    for (Vector2 p : c.moves) {
      Input::InjectMousePosition(p);
      Tick();
    }
    Input::InjectMouseButton(0, false);
    Tick();
    std::vector<std::string> got;
    // Enter and exit depend on where the previous case left the pointer, so they are left out.
    // substr(6) cuts off "Panel:", the prefix of each entry, since only the panel has a probe.
    for (auto& s : log)
      if (s != "Panel:enter" && s != "Panel:exit") got.push_back(s.substr(6));
    EXPECT_EQ(got, c.panel);
    EXPECT_EQ(clicks, c.clicks);
    // The press selects the button even when a drag takes the click, and the release must not
    // leave it looking pressed.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    // The cases share one scene, so the log starts empty for the next one.
    log.clear();
  }
}

TEST_F(UiEventTest, RepeatedPressesCountClicksOnTheSameObject) {
  MakeImage("Panel", canvas->transform(), {0, 0, 400, 400})->gameObject()->AddComponent<PointerProbe>();
  Click({10, 10});
  Click({10, 10});
  // Lets enough frames pass for the run of clicks to lapse, so the next click counts as 1 again.
  Tick(20);
  Click({10, 10});
  std::vector<std::string> clicks;
  for (auto& s : log)
    if (s.find("click") != std::string::npos) clicks.push_back(s);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Panel:click1", "Panel:click2", "Panel:click1"}));
}

TEST_F(UiEventTest, RaycastFrontFirstHonouringMasksGroupsAndSorting) {
  Image* back = MakeImage("Back", canvas->transform(), {0, 0, 300, 300});
  Image* front = MakeImage("Front", canvas->transform(), {100, 100, 300, 300});
  // The point lies in both rectangles, and the later sibling is in front.
  EXPECT_EQ(Hits({150, 150}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"Back"}));

  front->set_raycastTarget(false);
  EXPECT_EQ(Hits({150, 150}), (std::vector<std::string>{"Back"}));
  front->set_raycastTarget(true);

  // A masked child only receives hits inside the mask.
  Image* viewport = MakeImage("Viewport", canvas->transform(), {500, 0, 100, 100});
  viewport->gameObject()->AddComponent<Mask>();
  MakeImage("Item", viewport->transform(), {500, 0, 300, 50});
  EXPECT_EQ(Hits({550, 25}), (std::vector<std::string>{"Item", "Viewport"}));
  // x 700 is inside the item, which reaches x 800, but outside the viewport, which ends at 600.
  EXPECT_TRUE(Hits({700, 25}).empty());

  // A canvas group that does not block ray casts hides the tree below it.
  auto* group = back->gameObject()->AddComponent<CanvasGroup>();
  group->set_blocksRaycasts(false);
  EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{}));
  group->set_blocksRaycasts(true);

  // A nested canvas sorted above wins although it comes first in the hierarchy.
  GameObject* popup = CreateUIObject("Popup", canvas->transform());
  // Placed first, the popup would be behind its siblings by hierarchy alone, so its sorting order
  // must be what brings it forward.
  popup->transform()->SetAsFirstSibling();
  auto* popupRt = dynamic_cast<RectTransform*>(popup->transform());
  popupRt->set_anchorMin({0, 0});
  popupRt->set_anchorMax({1, 1});
  popupRt->set_sizeDelta({0, 0});
  auto* nested = popup->AddComponent<Canvas>();
  popup->AddComponent<GraphicRaycaster>();
  MakeImage("Dialog", popup->transform(), {120, 120, 50, 50});
  // Lets the nested canvas use its own sorting order instead of following the canvas around it.
  nested->set_overrideSorting(true);
  nested->set_sortingOrder(5);
  EXPECT_EQ(Hits({130, 130}), (std::vector<std::string>{"Dialog", "Front", "Back"}));
  // Below the root canvas the dialog is still hit, but comes last.
  nested->set_sortingOrder(-5);
  EXPECT_EQ(Hits({130, 130}), (std::vector<std::string>{"Front", "Back", "Dialog"}));
}

TEST_F(UiEventTest, EnterAndExitFollowTheHoveredHierarchy) {
  Image* outer = MakeImage("Outer", canvas->transform(), {0, 0, 400, 400});
  outer->gameObject()->AddComponent<PointerProbe>();
  Image* inner = MakeImage("Inner", outer->transform(), {0, 0, 100, 100});
  inner->gameObject()->AddComponent<PointerProbe>();
  Input::InjectMousePosition({300, 300});
  Tick();
  // Moving onto the child does not exit the outer image, because a parent stays hovered while the
  // pointer is over its child. Going back therefore gives "Inner:exit" without a second
  // "Outer:enter".
  Input::InjectMousePosition({50, 50});
  Tick();
  Input::InjectMousePosition({300, 300});
  Tick();
  Input::InjectMousePosition({900, 900});
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"Outer:enter", "Inner:enter", "Inner:exit", "Outer:exit"}));
}

TEST_F(UiEventTest, SliderToggleGroupAndScrollViewFollowThePointer) {
  // Slider: a 200-pixel track from x 100; pressing at 150 gives a quarter of the range.
  Image* track = MakeImage("Track", canvas->transform(), {100, 300, 200, 20});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  GameObject* fillArea = CreateUIObject("Fill Area", track->transform());
  auto* fillAreaRt = dynamic_cast<RectTransform*>(fillArea->transform());
  fillAreaRt->set_anchorMin({0, 0});
  fillAreaRt->set_anchorMax({1, 1});
  fillAreaRt->set_sizeDelta({0, 0});
  auto* fill = dynamic_cast<RectTransform*>(CreateUIObject("Fill", fillArea->transform())->transform());
  slider->set_fillRect(fill);
  slider->set_minValue(0);
  slider->set_maxValue(10);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  Input::InjectMouse({150, 310}, 0, true);
  Tick();
  // The release arrives at x 250, yet the fill below is still at a quarter: a move in the same
  // frame as the release does not drag the value along.
  Input::InjectMouse({250, 310}, 0, false);
  Tick();
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.front(), 2.5f, 1e-3f);
  EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-3f);
  // Whole numbers round 7.6 to 8, and a value past the maximum, 42, is clamped to 10.
  slider->set_wholeNumbers(true);
  slider->set_value(7.6f);
  EXPECT_EQ(slider->value(), 8.0f);
  slider->set_value(42);
  EXPECT_EQ(slider->value(), 10.0f);

  // Toggles in a group: turning one on turns the other off.
  GameObject* groupGo = CreateUIObject("Group", canvas->transform());
  auto* group = groupGo->AddComponent<ToggleGroup>();
  auto* a = MakeImage("A", canvas->transform(), {400, 300, 50, 50})->gameObject()->AddComponent<Toggle>();
  auto* b = MakeImage("B", canvas->transform(), {460, 300, 50, 50})->gameObject()->AddComponent<Toggle>();
  a->set_group(group);
  // Switched off before it joins, so the group starts with a as its one active toggle.
  b->SetIsOnWithoutNotify(false);
  b->set_group(group);
  EXPECT_TRUE(a->isOn());
  Click({480, 320});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  Click({480, 320});  // switching off is not allowed in the group
  EXPECT_TRUE(b->isOn());

  // Scroll view: a 100-high viewport over 400-high content.
  Image* view = MakeImage("View", canvas->transform(), {600, 0, 100, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  auto* content = dynamic_cast<RectTransform*>(CreateUIObject("Content", view->transform())->transform());
  // Anchored to the viewport's top edge with the pivot at its own top, the content has y 0 when
  // scrolled to the start and y 400 - 100 = 300 at the end. The normalized position runs the other
  // way, from 1 at the top to 0 at the bottom.
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_sizeDelta({0, 400});
  scroll->set_content(content);
  scroll->set_horizontal(false);
  Tick();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
  Input::InjectMouse({650, 20}, 0, true);
  Tick();
  // The press is at y 20 and the drag begins at y 40, so the content moves by 80 - 40 = 40 and not
  // by the 60 since the press.
  for (float y : {40.f, 60.f, 80.f}) {
    Input::InjectMousePosition({650, y});
    Tick();
  }
  EXPECT_TRUE(scroll->dragging());
  EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);  // follows the pointer from where the drag began
  Input::InjectMouseButton(0, false);
  Tick();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_GT(scroll->velocity().y, 0.0f);
  // Gives the inertia time to act; the content may coast on, but not past its end at 300.
  Tick(60);
  EXPECT_GT(content->anchoredPosition().y, 40.0f);  // inertia carried it on
  EXPECT_LE(content->anchoredPosition().y, 300.0f + 1e-3f);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->set_verticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-2f);
}

}  // namespace
