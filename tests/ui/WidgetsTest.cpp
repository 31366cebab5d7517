// Drag, paging and layout widgets: pages and snapping, centred rows, a panned image, draggable
// rectangles and the grid.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "UiEventsFixture.h"
#include "ui/events/CenterOnChild.h"
#include "ui/events/DragComponent.h"
#include "ui/events/MyDrag.h"
#include "ui/events/MyGridLayout.h"
#include "ui/events/RectDragItem.h"

using namespace Vorkelgame;
using engine::Vector2;
using engine::Vector3;
using engine::ui::PointerEventData;

namespace {

// Builds small widget trees, drives the components by calling their pointer and drag handlers
// directly, and compares the resulting positions with hand-worked numbers. The base fixture
// supplies the canvas, the event system, the log and Tick, which runs the frames between setup and
// the checks. MakePages and Drag serve the paging tests; the others build their own rects. Several
// tests carry on from the position the previous step left, so the order of steps within a test
// matters.
class WidgetsTest : public uitest::UiEventsTest {
 protected:
  // A 400 x 300 panel with content w x h holding the paging component.
  DragComponent* MakePages(float w, float h, bool limit = false, Direction dir = Direction::Horizontal,
                           float panelW = 400, float panelH = 300) {
    engine::RectTransform* panel = MakeRect("Panel", nullptr, panelW, panelH);
    engine::RectTransform* c = MakeRect("Content", panel, w, h);
    auto* d = c->gameObject()->AddComponent<DragComponent>();
    // Both settings go in before the Tick, so the page list a test reads right after this returns
    // already reflects them.
    d->isLimitSlideRange = limit;
    d->direciton = dir;
    Tick();
    return d;
  }
  PointerEventData Pointer(Vector2 p) {
    PointerEventData e(eventSystem);
    e.position = p;
    return e;
  }
  void Drag(DragComponent* d, float fromX, float toX) {
    // The y stays at 100 for the whole gesture, so the travel is toX - fromX along x alone. No
    // frame runs in here, so after the call the content is still where the drag released it and
    // the move to targetPos needs a later Tick.
    PointerEventData e = Pointer({fromX, 100});
    d->OnBeginDrag(e);
    e.position = {toX, 100};
    d->OnDrag(e);
    d->OnEndDrag(e);
  }
  float X(DragComponent* d) { return d->rectTrans->anchoredPosition().x; }
};

TEST_F(WidgetsTest, ContentIsCutIntoPagesOfThePanelsWidth) {
  DragComponent* d = MakePages(1000, 300);
  EXPECT_EQ(d->allPageCount, 3);
  // 1000 over a 400 panel needs 3 pages, the last one partly empty. With the limit on, the last
  // page stops at -(1000 - 400) = -600, where the content's right edge meets the panel's. Vertical
  // pages count upwards, hence the positive values.
  EXPECT_EQ(d->listPageValue, (std::vector<float>{0, -400, -800}));
  EXPECT_EQ(d->rectTrans->pivot(), Vector2(0, 1));
  EXPECT_EQ(d->rectTrans->anchorMin(), Vector2(0, 1));
  DragComponent* limited = MakePages(1000, 300, true);
  EXPECT_EQ(limited->listPageValue, (std::vector<float>{0, -400, -600}));
  DragComponent* vertical = MakePages(400, 700, false, Direction::Vertical);
  EXPECT_EQ(vertical->listPageValue, (std::vector<float>{0, 300, 600}));
  // A panel of zero size still has to yield one page at 0, although there is no width to divide
  // by.
  DragComponent* empty = MakePages(1000, 300, false, Direction::Horizontal, 0, 0);
  EXPECT_EQ(empty->allPageCount, 1);
  EXPECT_EQ(empty->listPageValue, (std::vector<float>{0}));
}

TEST_F(WidgetsTest, ADragSnapsToThePageWhoseScaledAnchorIsNearest) {
  DragComponent* d = MakePages(1000, 300);
  Drag(d, 500, 350);  // forward to -150: anchors 0, -200, -400
  // -150 lies 50 from the scaled anchor -200 and 150 from 0, so page 1 wins and the target is its
  // real position, -400. The scaled anchors choose the page; they are not places to stop.
  EXPECT_EQ(d->targetPos, -400.0f);
  EXPECT_EQ(X(d), -150.0f);
  Tick(60);
  EXPECT_NEAR(X(d), -400.0f, 0.5f);
  DragComponent* e = MakePages(1000, 300);
  Drag(e, 500, 410);  // forward to -90: stays on page 0
  EXPECT_EQ(e->targetPos, 0.0f);
  Tick(60);
  EXPECT_NEAR(X(e), 0.0f, 0.5f);
  // Backwards from page 1: anchors scaled by 1.5.
  Drag(d, 300, 500);  // -400 -> -200: anchors 0, -600, -1200
  // -200 is 200 away from anchor 0 and 400 away from -600, so half a page of backward travel is
  // enough to leave page 1.
  EXPECT_EQ(d->targetPos, 0.0f);
}

TEST_F(WidgetsTest, TheSnapFactorIsClampedAndStoredAndLimitedDragsStayInside) {
  DragComponent* d = MakePages(1000, 300, true);
  d->dragRange = 0.05f;
  Drag(d, 500, 470);  // forward to -30: anchors 0, -40, -60 at 0.1
  EXPECT_EQ(d->dragRange, 0.1f);
  // At 0.1, -30 is nearest to -40, which is page 1. An unclamped 0.05 would give anchors 0, -20
  // and -30 and pick the last page instead.
  EXPECT_EQ(d->targetPos, -400.0f);
  Drag(d, 100, 900);  // would pass the start: kept at 0
  EXPECT_EQ(X(d), 0.0f);
  PointerEventData e = Pointer({900, 100});
  d->OnBeginDrag(e);
  e.position = {-900, 100};
  d->OnDrag(e);
  // The drag asks for -1800 and is held at -600, the limited end of the content.
  EXPECT_EQ(X(d), -600.0f);
}

TEST_F(WidgetsTest, ANarrowRowIsCentredAndScrollingSwitchedOff) {
  engine::GameObject* view = MakeImage("View", {0, 0, 600, 100});
  engine::RectTransform* c = MakeRect("Row", view->transform(), 600, 100);
  auto* layout = c->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->set_spacing(10);
  layout->set_childControlWidth(false);  // cells keep their own width
  layout->set_childForceExpandWidth(false);
  engine::ui::RectOffset pad;
  pad.left = 5;
  pad.right = 5;
  layout->set_padding(pad);
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->set_content(c);
  scroll->set_viewport(Rt(view));
  auto* center = view->AddComponent<CenterOnChild>();
  Tick();
  for (int i = 0; i < 3; ++i) MakeRect("Child", c, 100, 100);
  Tick();
  EXPECT_TRUE(center->isInitSucc);
  // Three cells of 100, two gaps of 10 and 5 + 5 padding make 330, leaving (600 - 330) / 2 = 135
  // on the left.
  EXPECT_EQ(c->localPosition().x, 135.0f);
  EXPECT_FALSE(scroll->enabled());
  // Six cells make 600 + 50 + 10 = 660, wider than the 600 view, so the same component must undo
  // the centring and switch scrolling back on.
  for (int i = 0; i < 3; ++i) MakeRect("More", c, 100, 100);
  Tick();
  EXPECT_EQ(c->localPosition().x, 0.0f);  // 660 wide: scrolls from its left end
  EXPECT_TRUE(scroll->enabled());

  // This object has no ScrollRect to work with, and the failed setup is expected to be logged.
  MakeRect("Bare", nullptr, 10, 10)->gameObject()->AddComponent<CenterOnChild>();
  Tick();
  EXPECT_TRUE(log_->Contains("CenterOnChild init fail"));
}

TEST_F(WidgetsTest, APannedImageAlwaysCoversItsRange) {
  engine::RectTransform* root = Rt(canvas->gameObject());
  engine::RectTransform* range = MakeRect("Range", nullptr, 200, 200);
  engine::RectTransform* img = MakeRect("Img", nullptr, 400, 400);
  auto* drag = img->gameObject()->AddComponent<MyDrag>();
  drag->canvas.set(root);
  drag->imgRect.set(img);
  drag->rangeObject.set(range);
  PointerEventData e = Pointer({400, 300});
  drag->OnPointerDown(e);
  e.position = {450, 280};
  drag->OnDrag(e);
  EXPECT_EQ(img->anchoredPosition(), Vector2(50, -20));
  e.position = {700, 300};  // too far right: the left edges meet
  drag->OnDrag(e);
  // The image is 400 wide over a 200 range, so it can shift (400 - 200) / 2 = 100 either way
  // before an edge would uncover the range. The pointer moved 300.
  EXPECT_EQ(img->anchoredPosition().x, 100.0f);
  e.position = {0, 0};  // too far left and down: the far edges meet
  drag->OnDrag(e);
  EXPECT_EQ(img->anchoredPosition(), Vector2(-100, -100));
}

TEST_F(WidgetsTest, RectDragItemStaysInsideOrCoversItsParent) {
  engine::RectTransform* parent = MakeRect("Parent", nullptr, 1000, 600);
  engine::RectTransform* big = MakeRect("Big", parent, 2000, 1200);
  auto* item = big->gameObject()->AddComponent<RectDragItem>();
  item->dragMode = DragMode::Rect;
  Tick();
  // An item twice the parent's width covers it while x is within (2000 - 1000) / 2 = 500 of the
  // centre. The samples lie on both sides of that limit, and z has to pass through untouched.
  for (float x : {-3000.0f, -400.0f, 0.0f, 450.0f, 3000.0f}) {
    const Vector3 p = item->AdjustPos(Vector3(x, 0, 7));
    EXPECT_GE(p.x, -500.0f);
    EXPECT_LE(p.x, 500.0f);
    EXPECT_EQ(p.z, 7.0f);
  }
  EXPECT_EQ(item->AdjustPos(Vector3(-3000, 0, 0)).x, -500.0f);
  EXPECT_EQ(item->AdjustPos(Vector3(200, 0, 0)).x, 200.0f);
  // A drag keeps the grab offset: pressed at the centre, moved 900 to the right, held at 500.
  PointerEventData e = Pointer({400, 300});
  item->OnPointerDown(e);
  e.position = {1300, 300};
  item->OnDrag(e);
  EXPECT_EQ(big->localPosition().x, 500.0f);
  big->set_localPosition(Vector3(-900, 0, 0));
  // The position was set directly, past the limit and without a drag, so this call alone has to
  // bring it back.
  item->AdjustCurPos();
  EXPECT_EQ(big->localPosition().x, -500.0f);

  // Child mode: the pivot follows the pointer inside the parent; the follower moves along.
  engine::RectTransform* small = MakeRect("Small", parent, 100, 100);
  engine::RectTransform* follower = MakeRect("Follower", parent, 10, 10);
  auto* child = small->gameObject()->AddComponent<RectDragItem>();
  child->fllowT.set(follower);
  Tick();
  e.position = {450, 320};
  child->OnDrag(e);
  EXPECT_EQ(small->localPosition(), Vector3(50, 20, 0));
  e.position = {2000, -900};
  child->OnDrag(e);
  // In this mode the whole item stays inside: 500 - 50 = 450 across and -(300 - 50) = -250 down.
  // The follower gets the clamped position, not the pointer's.
  EXPECT_EQ(small->localPosition(), Vector3(450, -250, 0));
  EXPECT_EQ(follower->localPosition(), Vector3(450, -250, 0));
}

TEST_F(WidgetsTest, AGridOfSevenCentresItsLastRow) {
  engine::RectTransform* grid = MakeRect("Grid", nullptr, 400, 400);
  for (int i = 0; i < 8; ++i) MakeRect("Cell" + std::to_string(i), grid, 100, 50);
  grid->GetChild(3)->gameObject()->SetActive(false);  // inactive children take no cell
  auto* layout = grid->gameObject()->AddComponent<MyGridLayout>();
  layout->columnCount = 3;
  layout->CalculatePos();
  auto at = [&](int child) { return Rt(grid->GetChild(child)->gameObject())->anchoredPosition(); };
  EXPECT_EQ(at(0), Vector2(0, 0));
  EXPECT_EQ(at(2), Vector2(200, 0));
  // Child 3 is inactive, so child 4 is the fourth cell and opens the second row.
  EXPECT_EQ(at(4), Vector2(0, -50));
  EXPECT_EQ(at(6), Vector2(200, -50));
  // The seventh cell is alone in its row, centred in the grid's 400 width: (400 - 100) / 2 = 150.
  EXPECT_EQ(at(7), Vector2(150, -100));
  // The list of collected children is left empty after a layout, so nothing carries over into the
  // next CalculatePos.
  EXPECT_TRUE(layout->m_RectChildren.empty());
  // Spacing: full rows spaced, the last row's following items one width plus their share on.
  layout->spacing = {10, 5};
  grid->GetChild(3)->gameObject()->SetActive(true);
  layout->CalculatePos();  // 8 active: rows of 3, 3, 2
  EXPECT_EQ(at(4), Vector2(110, -55));
  // Two cells of 100 start at (400 - 200) / 2 = 100, without counting the spacing; the next is 100
  // + 10 further on, at 210. Each row drops 50 + 5, so the third is at -110.
  EXPECT_EQ(at(6), Vector2(100, -110));
  EXPECT_EQ(at(7), Vector2(210, -110));
  // A column count below 1 moves nothing.
  layout->columnCount = 0;
  Rt(grid->GetChild(0)->gameObject())->set_anchoredPosition({9, 9});
  layout->CalculatePos();
  EXPECT_EQ(at(0), Vector2(9, 9));
  // The exact match also shows that the two earlier layouts reported no error.
  EXPECT_EQ(errors, (std::vector<std::string>{"MyGridLayout: columnCount 0 is below 1"}));
}

}  // namespace
