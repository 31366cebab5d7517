// Scroll view extensions: the movement-end report, pinch zoom and bounds, the axis lock and the
// marquee, driven by pointer events, injected touches and fixed-step ticks.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "UiEventsFixture.h"
#include "ui/events/ScrollRectLockDerection.h"
#include "ui/events/TechScrollRect.h"
#include "ui/events/TextScroll.h"
#include "ui/events/UIScrollRect.h"

using namespace Vorkelgame;
using engine::Vector2;
using engine::ui::PointerEventData;

namespace {

// Exposes the content-position setter the scroll view calls.
class OpenTechScrollRect : public TechScrollRect {
 public:
  using TechScrollRect::SetContentAnchoredPosition;
};

// Drives the scroll views by calling their drag handlers directly. MakeScroll has to come first in
// a test that uses the content member, since that is where it is set.
class ScrollViewTest : public uitest::UiEventsTest {
 protected:
  // A scroll view of 200 x 200 at (100, 100) whose content is w x h, pinned at the top left.
  template <class S>
  S* MakeScroll(float w, float h) {
    // The view covers 100 to 300 on both axes, so the pointer at (200, 200) used below is its
    // centre.
    engine::GameObject* view = MakeImage("View", {100, 100, 200, 200});
    engine::RectTransform* content = MakeRect("Content", view->transform(), w, h);
    content->set_anchorMin({0, 1});
    content->set_anchorMax({0, 1});
    content->set_pivot({0, 1});
    content->set_anchoredPosition({0, 0});
    auto* s = view->AddComponent<S>();
    s->set_content(content);
    // The local variable hides the member of the same name, hence the explicit this.
    this->content = content;
    Tick();
    return s;
  }
  // Press and current position start out equal. Tests then change only position, so the distance
  // dragged is the difference between the two.
  PointerEventData Pointer(Vector2 p) {
    PointerEventData e(eventSystem);
    e.position = p;
    e.pressPosition = p;
    return e;
  }
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, AMovementEndIsRaisedOncePerDragWithoutAFling) {
  auto* s = MakeScroll<UIScrollRect>(200, 1000);
  s->set_horizontal(false);
  std::vector<Vector2> ends;
  s->onConentMovementEnd().AddListener([&](Vector2 p) { ends.push_back(p); });
  PointerEventData e = Pointer({200, 200});
  // The pointer goes up by 60 and the content follows, which gives the y of 60 checked below.
  // Horizontal scrolling is off, so x plays no part.
  s->OnBeginDrag(e);
  e.position = {200, 260};
  s->OnDrag(e);
  EXPECT_TRUE(ends.empty());
  // A drag leaves a speed behind. Zeroing it before OnEndDrag makes this an end without a fling,
  // and the report then comes from inside OnEndDrag.
  s->set_velocity({0, 0});
  s->OnEndDrag(e);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], content->anchoredPosition());
  EXPECT_EQ(ends[0].y, 60.0f);
  EXPECT_TRUE(log_->Contains("m_OnEventCallback"));
  // The ticks would bring out a second report if the view stayed armed after the first.
  Tick(30);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScrollViewTest, AFlungViewReportsOnceWhenItHasSlowedDown) {
  auto* s = MakeScroll<UIScrollRect>(200, 3000);
  s->set_horizontal(false);
  // Without limits the content is not pulled back at an edge, so only the slowing down ends the
  // movement.
  s->set_movementType(engine::ui::ScrollRect::MovementType::Unrestricted);
  std::vector<Vector2> ends;
  s->onConentMovementEnd().AddListener([&](Vector2 p) { ends.push_back(p); });
  PointerEventData e = Pointer({200, 200});
  s->OnBeginDrag(e);
  e.position = {200, 300};
  s->OnDrag(e);
  // The speed is set after OnDrag, so that the drag cannot overwrite it, and before OnEndDrag,
  // which decides whether to report now or to arm the view for later.
  s->set_velocity({0, 800});
  s->OnEndDrag(e);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(s->armed());
  Tick(300);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(s->armed());
  // The view stops the remaining creep itself: the speed is exactly zero once it has reported.
  EXPECT_EQ(s->velocity(), Vector2(0, 0));
  // The drag alone accounts for 100, so anything above that was covered by the glide.
  EXPECT_GT(ends[0].y, 100.0f);  // it glided on before it settled
  // A second drag reports again.
  s->OnBeginDrag(e);
  e.position = {200, 320};
  s->OnDrag(e);
  s->set_velocity({0, 0});
  s->OnEndDrag(e);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ScrollViewTest, PinchScalesTheContentWithinTheOpenRange) {
  auto* s = MakeScroll<TechScrollRect>(600, 600);
  // The tick after Began lets both fingers register before they move, and the ticks after Ended
  // clear them for the next pinch. The gap grows from 100 to 120 across and from 50 to 60 upwards.
  auto pinch = [&] {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {100, 100});
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, {200, 150});
    Tick();
    // 20 px further apart horizontally, 10 px vertically, both fingers moving.
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {90, 95});
    engine::Input::InjectTouch(1, engine::TouchPhase::Moved, {210, 155});
    Tick();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {90, 95});
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, {210, 155});
    Tick(2);
  };
  pinch();  // default range (1, 1): never changes
  EXPECT_EQ(content->localScale().x, 1.0f);
  s->set_MaxScale(2.0f);
  s->set_MinScale(0.5f);
  pinch();
  // One pinch adds 0.1 on both axes alike, although the fingers moved twice as far horizontally.
  EXPECT_NEAR(content->localScale().x, 1.1f, 1e-5f);
  EXPECT_NEAR(content->localScale().y, 1.1f, 1e-5f);
  // A pinch that takes effect leaves z at 0.
  EXPECT_EQ(content->localScale().z, 0.0f);
  // Beyond the range the scale stays.
  s->set_MaxScale(1.15f);
  pinch();
  EXPECT_NEAR(content->localScale().x, 1.1f, 1e-5f);
}

TEST_F(ScrollViewTest, BoundsKeepEachAxisOnItsOwn) {
  engine::GameObject* view = MakeImage("View", {100, 100, 200, 200});
  engine::RectTransform* c = MakeRect("Content", view->transform(), 600, 600);
  auto* s = view->AddComponent<OpenTechScrollRect>();
  s->set_content(c);
  // The arguments are the lowest and highest x, then the lowest and highest y, as the values below
  // show.
  s->SetBounds(-100, 0, -50, 50);
  s->SetDragLimit(true);
  s->SetContentAnchoredPosition({20, 30});  // x out of bounds: kept; y follows
  EXPECT_EQ(c->anchoredPosition(), Vector2(0, 30));
  // 80 lies above the y limit of 50. The axis keeps its old 30 and is not moved to 50, while x =
  // -60 is inside and is taken.
  s->SetContentAnchoredPosition({-60, 80});
  EXPECT_EQ(c->anchoredPosition(), Vector2(-60, 30));
  s->SetDragLimit(false);
  s->SetContentAnchoredPosition({20, 80});
  EXPECT_EQ(c->anchoredPosition(), Vector2(20, 80));
  // An axis switched off keeps its value even with the drag limit off: y stays 80.
  s->set_vertical(false);
  s->SetContentAnchoredPosition({10, -5});
  EXPECT_EQ(c->anchoredPosition(), Vector2(10, 80));
  // A drag with two fingers down is a pinch: the content does not follow.
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, {150, 150});
  engine::Input::InjectTouch(1, engine::TouchPhase::Began, {160, 160});
  // The touches count only after a tick, so it has to come before the drag begins.
  Tick();
  PointerEventData e = Pointer({150, 150});
  s->OnBeginDrag(e);
  EXPECT_TRUE(s->isMove);
  EXPECT_FALSE(s->dragging());
}

TEST_F(ScrollViewTest, TheFirstAxisToMoveLocksTheDrag) {
  auto* s = MakeScroll<engine::ui::ScrollRect>(1000, 1000);
  auto* lock = s->gameObject()->AddComponent<ScrollRectLockDerection>();
  Tick();
  PointerEventData e = Pointer({200, 200});
  lock->OnBeginDrag(e);
  const float x = lock->x, y = lock->y;
  // The event is raised by hand, so no real scrolling is needed. A change of 0.002 is enough to
  // choose an axis, and the 0.0005 on the other one does not compete.
  s->onValueChanged().Invoke({x + 0.002f, y + 0.0005f});
  EXPECT_TRUE(s->horizontal());
  EXPECT_FALSE(s->vertical());
  s->onValueChanged().Invoke({x, y + 0.5f});  // chosen: stays horizontal
  EXPECT_FALSE(s->vertical());
  lock->OnEndDrag(e);
  EXPECT_TRUE(s->horizontal() && s->vertical());
  lock->OnBeginDrag(e);
  s->onValueChanged().Invoke({lock->x + 0.0005f, lock->y + 0.002f});
  EXPECT_FALSE(s->horizontal());
  EXPECT_TRUE(s->vertical());
  lock->OnEndDrag(e);
  // Changes while no drag is under way choose nothing.
  s->onValueChanged().Invoke({0.9f, 0.1f});
  EXPECT_TRUE(s->horizontal() && s->vertical());
}

TEST_F(ScrollViewTest, TheMarqueeScrollsTenSecondsPausesFiveAndStartsAgain) {
  auto* s = MakeScroll<engine::ui::ScrollRect>(1000, 200);
  // Without limits the scroll view does not pull back the position the marquee sets.
  s->set_movementType(engine::ui::ScrollRect::MovementType::Unrestricted);
  auto* marquee = s->gameObject()->AddComponent<TextScroll>();
  Tick(1, 0.25f);
  // Together with the tick before it this makes 38 steps of 0.25 s. The step is exact in binary,
  // so the sums do not drift around the 10 s mark.
  Tick(37, 0.25f);  // 9.5 s
  EXPECT_TRUE(marquee->isScroll);
  EXPECT_LT(s->horizontalNormalizedPosition(), 1.0f);
  EXPECT_GT(s->horizontalNormalizedPosition(), 0.9f);
  // Four more steps reach 10.5 s, past the ten seconds of scrolling.
  Tick(4, 0.25f);  // past the end: pausing
  EXPECT_FALSE(marquee->isScroll);
  const float end = s->horizontalNormalizedPosition();
  Tick(16, 0.25f);  // 4 s of the pause
  EXPECT_EQ(s->horizontalNormalizedPosition(), end);
  // The steps now add up to 15.75 s. Scrolling and pause take 15 s, so the second run is about
  // 0.75 s old and still near the start.
  Tick(5, 0.25f);
  EXPECT_TRUE(marquee->isScroll);
  EXPECT_LT(s->horizontalNormalizedPosition(), 0.2f);
  const float restarted = s->horizontalNormalizedPosition();
  Tick(4, 0.25f);
  EXPECT_GT(s->horizontalNormalizedPosition(), restarted);
}

}  // namespace
