// Engine pieces the UI behaviours build on: the event trigger, collapsed (scale-zero) objects,
// template listeners and the scroll view's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds a tiny 64 x 48 screen with an event system, a mouse input module and one raycasting
// canvas, so tests can name exact pixels for clicks, hit tests and drawing.
class UiHooksTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceProfile p;
    p.screenWidth = 64;
    p.screenHeight = 48;
    // The profile goes in before the canvas exists, and the closing tick lets everything start
    // under that screen size.
    DeviceProfile::Set(p);
    GameObject* es = GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    GameObject* cgo = CreateUIObject("Canvas");
    canvas = cgo->AddComponent<Canvas>();
    cgo->AddComponent<GraphicRaycaster>();
    Tick();
  }
  void TearDown() override {
    // The profile is global, so without this reset the small screen would carry over into later
    // tests.
    DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // An image covering screen pixels [x, x + w) x [y, y + h).
  Image* Place(const std::string& name, Transform* parent, float x, float y, float w, float h, Color c = Color::white()) {
    // The parent must carry a RectTransform, because its rect is read to find its lower left
    // corner.
    GameObject* go = CreateUIObject(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    auto* prt = dynamic_cast<RectTransform*>(parent);
    const Vector3 o = parent->InverseTransformPoint(Vector3(x, y, 0));
    // Anchors and pivot all sit at the lower left, so the anchored position is the distance from
    // the parent's corner to the wanted point. For a child at (12,12) in a panel placed at
    // (10,10), the local point is (2,2), the panel's rect starts at (0,0), and the result is
    // (2,2).
    rt->set_anchoredPosition({o.x - prt->rect().x, o.y - prt->rect().y});
    rt->set_sizeDelta({w, h});
    auto* img = go->AddComponent<Image>();
    img->set_color(c);
    return img;
  }
  // Returns the names of all objects under a screen point in the order RaycastAll gives them,
  // frontmost first.
  std::vector<std::string> Hits(Vector2 p) {
    PointerEventData data(eventSystem);
    data.position = p;
    std::vector<RaycastResult> results;
    eventSystem->RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
  EventSystem* eventSystem = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiHooksTest, EventTriggerReceivesEveryEventKind) {
  Image* img = Place("T", canvas->transform(), 10, 10, 20, 20);
  auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
  std::vector<int> got;
  // Each kind gets its own listener, which captures k by value and so reports the number it was
  // registered for.
  for (int k = 0; k <= static_cast<int>(EventTriggerType::Cancel); ++k)
    trigger->Add(static_cast<EventTriggerType>(k)).AddListener([&got, k](BaseEventData&) { got.push_back(k); });
  GameObject* go = img->gameObject();
  PointerEventData p(eventSystem);
  AxisEventData a(eventSystem);
  // The calls follow the numeric order of the trigger kinds, so the recorded list must come out as
  // 0 to 16 with no gap or repeat. Swapping two of them breaks the comparison below even if each
  // event arrives.
  ExecuteEvents::Execute<IPointerEnterHandler>(go, p, ExecuteEvents::pointerEnterHandler);
  ExecuteEvents::Execute<IPointerExitHandler>(go, p, ExecuteEvents::pointerExitHandler);
  ExecuteEvents::Execute<IPointerDownHandler>(go, p, ExecuteEvents::pointerDownHandler);
  ExecuteEvents::Execute<IPointerUpHandler>(go, p, ExecuteEvents::pointerUpHandler);
  ExecuteEvents::Execute<IPointerClickHandler>(go, p, ExecuteEvents::pointerClickHandler);
  ExecuteEvents::Execute<IDragHandler>(go, p, ExecuteEvents::dragHandler);
  ExecuteEvents::Execute<IDropHandler>(go, p, ExecuteEvents::dropHandler);
  ExecuteEvents::Execute<IScrollHandler>(go, p, ExecuteEvents::scrollHandler);
  ExecuteEvents::Execute<IUpdateSelectedHandler>(go, p, ExecuteEvents::updateSelectedHandler);
  ExecuteEvents::Execute<ISelectHandler>(go, p, ExecuteEvents::selectHandler);
  ExecuteEvents::Execute<IDeselectHandler>(go, p, ExecuteEvents::deselectHandler);
  // A move is sent with axis data, unlike the other kinds here, which all share the pointer data.
  ExecuteEvents::Execute<IMoveHandler>(go, a, ExecuteEvents::moveHandler);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(go, p, ExecuteEvents::initializePotentialDrag);
  ExecuteEvents::Execute<IBeginDragHandler>(go, p, ExecuteEvents::beginDragHandler);
  ExecuteEvents::Execute<IEndDragHandler>(go, p, ExecuteEvents::endDragHandler);
  ExecuteEvents::Execute<ISubmitHandler>(go, p, ExecuteEvents::submitHandler);
  ExecuteEvents::Execute<ICancelHandler>(go, p, ExecuteEvents::cancelHandler);
  std::vector<int> all;
  for (int k = 0; k <= 16; ++k) all.push_back(k);
  EXPECT_EQ(got, all);

  // Driven by the input module: a click on the trigger's object.
  got.clear();
  // The point lies inside the image's [10, 30) square. Press and release each get their own tick,
  // so the module sees the button down in one frame and up in the next.
  Input::InjectMouse({15, 15}, 0, true);
  Tick();
  Input::InjectMouse({15, 15}, 0, false);
  Tick();
  using T = EventTriggerType;
  // Looks only for presence, since the module may send further events and the order is not at
  // issue here.
  auto has = [&](T t) { return std::find(got.begin(), got.end(), static_cast<int>(t)) != got.end(); };
  EXPECT_TRUE(has(T::PointerEnter) && has(T::PointerDown) && has(T::PointerUp) && has(T::PointerClick) &&
              has(T::InitializePotentialDrag));
}

TEST_F(UiHooksTest, AScaleWithXOrYZeroHidesTheObjectAndItsChildrenFromHitsAndDrawing) {
  Image* back = Place("Back", canvas->transform(), 0, 0, 64, 48, Color(0, 0, 1, 1));
  Image* panel = Place("Panel", canvas->transform(), 10, 10, 20, 20, Color(1, 0, 0, 1));
  Image* child = Place("Child", panel->transform(), 12, 12, 4, 4, Color(0, 1, 0, 1));
  (void)back;
  Tick();
  // The child covers [12, 16) on both axes, so (13,13) is inside all three images and shows their
  // full stacking order.
  EXPECT_EQ(Hits({13, 13}), (std::vector<std::string>{"Child", "Panel", "Back"}));
  // Covers x alone, y alone and all axes at zero. One flat axis is enough to collapse the object,
  // even though the other still has size.
  for (Vector3 s : {Vector3(0, 1, 1), Vector3(1, 0, 1), Vector3(0, 0, 0)}) {
    panel->transform()->set_localScale(s);
    Tick();
    EXPECT_EQ(Hits({13, 13}), (std::vector<std::string>{"Back"}));
    // The child's own scale is untouched; a depth of -1 shows it was left out of drawing because
    // of its parent.
    EXPECT_EQ(child->depth(), -1);
    SoftwareRasterizer::RenderScreen();
    const Color32 px(SoftwareRasterizer::ScreenTexture()->GetPixel(13, 13));
    // Blue is the back image's colour. Red or green here would mean the collapsed panel or its
    // child had still been painted.
    EXPECT_TRUE(px == Color32(0, 0, 255, 255)) << int(px.r) << "," << int(px.g) << "," << int(px.b);
  }
  // A zero z keeps it; scale 1 brings it back.
  panel->transform()->set_localScale({1, 1, 0});
  Tick();
  EXPECT_EQ(Hits({13, 13}).front(), "Child");
  // A nested canvas below a collapsed object is collapsed too.
  panel->transform()->set_localScale({0, 0, 0});
  auto* nested = child->gameObject()->AddComponent<Canvas>();
  // A canvas with its own sorting is ordered apart from its parent canvas, yet the collapsed
  // ancestor must still leave it with nothing to draw.
  nested->set_overrideSorting(true);
  Tick();
  EXPECT_TRUE(nested->GetDrawOrder().empty());
}

TEST_F(UiHooksTest, RemovingAllListenersKeepsTheTemplateListeners) {
  GameObject* go = CreateUIObject("B", canvas->transform());
  auto* button = go->AddComponent<Button>();
  std::string calls;
  button->onClick().AddTemplateListener([&] { calls += "T"; });
  button->onClick().AddListener([&] { calls += "r"; });
  button->onClick().Invoke();
  EXPECT_EQ(calls, "Tr");
  // The two kinds are counted apart: the runtime count is 1 although two listeners ran.
  EXPECT_EQ(button->onClick().GetListenerCount(), 1);
  EXPECT_EQ(button->onClick().GetTemplateListenerCount(), 1);
  button->onClick().RemoveAllListeners();
  button->onClick().Invoke();
  // Only the template listener adds to the string on the second call, turning "Tr" into "TrT".
  EXPECT_EQ(calls, "TrT");
  EXPECT_EQ(button->onClick().GetListenerCount(), 0);
  // A template listener can still be removed by its id.
  Event<float> changed;
  // The id returned on adding is the handle for taking out this single listener. It fires once
  // after RemoveAllListeners and not again after RemoveListener, so just one "v" is added.
  const int id = changed.AddTemplateListener([&](float) { calls += "v"; });
  changed.RemoveAllListeners();
  changed.Invoke(1);
  changed.RemoveListener(id);
  changed.Invoke(1);
  EXPECT_EQ(calls, "TrTv");
}

// Records the content positions the scroll view asks for and refuses moves right of x = 0.
class HookedScroll : public ScrollRect {
 public:
  // Holds positions as requested, before the limit is applied, so a test can tell a refused move
  // from one that was never asked for.
  std::vector<Vector2> asked;
  int boundsUpdates = 0;

 protected:
  // The request is stored first, then cut to x = 0 at most and handed to the base class, which
  // does the actual move. Moves to the left pass through unchanged.
  void SetContentAnchoredPosition(Vector2 p) override {
    asked.push_back(p);
    if (p.x > 0) p.x = 0;
    ScrollRect::SetContentAnchoredPosition(p);
  }
  void UpdateBounds() override {
    ++boundsUpdates;
    ScrollRect::UpdateBounds();
  }
};

TEST_F(UiHooksTest, ScrollViewMovesGoThroughTheOverridableHooksAndVelocityIsWritable) {
  Image* view = Place("View", canvas->transform(), 0, 0, 40, 40);
  GameObject* content = CreateUIObject("Content", view->transform());
  auto* crt = dynamic_cast<RectTransform*>(content->transform());
  crt->set_sizeDelta({200, 40});
  auto* scroll = view->gameObject()->AddComponent<HookedScroll>();
  scroll->set_content(crt);
  scroll->set_vertical(false);
  // Without limits from the scroll view itself, the hook is the only thing that can hold the
  // content at x = 0.
  scroll->set_movementType(ScrollRect::MovementType::Unrestricted);
  Tick();
  scroll->set_velocity({300, 0});
  EXPECT_EQ(scroll->velocity().x, 300.0f);
  Tick();
  // Checked before back() is read, which is undefined on an empty vector.
  ASSERT_FALSE(scroll->asked.empty());
  EXPECT_GT(scroll->asked.back().x, 0.0f);  // inertia asked to move right ...
  EXPECT_EQ(crt->anchoredPosition().x, 0.0f);  // ... and the hook refused
  EXPECT_GT(scroll->boundsUpdates, 0);
  // The same speed the other way gets past the hook, which shows that the content stood still
  // because of the refusal and not because inertia was off.
  scroll->set_velocity({-300, 0});
  Tick();
  EXPECT_LT(crt->anchoredPosition().x, 0.0f);
}

}  // namespace
