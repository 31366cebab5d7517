// The recycled list view: rows bounded by the viewport, re-bound on refresh and scroll, the list
// held by reference, row selection.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Counts how often a row is bound, which the bound value alone can't show when a refresh binds the
// same value again. The base call stays first, so the row otherwise binds like a plain item.
class CountingRow : public RecycledListItem {
  ENGINE_TYPE("test.CountingRow")
 public:
  void OnRenderer(int index, const std::any& data) override {
    RecycledListItem::OnRenderer(index, data);
    ++binds;
  }
  int binds = 0;
};

// Builds a list 100 units high with a content object anchored to its top edge and one row template
// of 20 units under it. Init() is left to the tests, since its result is part of what they check.
class RecycledListViewTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<CountingRow>();
    GameObject* go = CreateUIObject("List");
    dynamic_cast<RectTransform*>(go->transform())->set_sizeDelta({200, 100});
    scroll = go->AddComponent<ScrollRect>();
    GameObject* contentGo = CreateUIObject("Content", go->transform());
    content = dynamic_cast<RectTransform*>(contentGo->transform());
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    // With anchors and pivot at the top, the content grows downwards, and a positive anchored y
    // moves it up, which is the same as scrolling down by that amount.
    content->set_pivot({0.5f, 1});
    scroll->set_content(content);
    scroll->set_horizontal(false);
    // Unrestricted movement lets a test put the content at any offset without the scroll view
    // pulling it back.
    scroll->set_movementType(ScrollRect::MovementType::Unrestricted);
    GameObject* row = CreateUIObject("Row", contentGo->transform());
    auto* r = dynamic_cast<RectTransform*>(row->transform());
    r->set_anchorMin({0, 1});
    r->set_anchorMax({1, 1});
    r->set_pivot({0.5f, 1});
    r->set_sizeDelta({0, 20});
    row->AddComponent<CountingRow>();
    view = go->AddComponent<RecycledListView>();
  }
  // Returns the bound values, not the row positions. Each visible row must hold an int: the
  // pointer from DataAs() is dereferenced unchecked.
  static std::vector<int> Indices(const RecycledListView* v) {
    std::vector<int> out;
    for (RecycledListItem* i : v->visibleItems()) out.push_back(*i->DataAs<int>());
    return out;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  RecycledListView* view = nullptr;
};

TEST_F(RecycledListViewTest, BindsOnlyTheVisibleRowsAndFollowsTheListByReference) {
  RecycledListItem* picked = nullptr;
  ASSERT_TRUE(view->Init([&](RecycledListItem* item) { picked = item; }));
  auto list = std::make_shared<std::vector<int>>();
  // Values start at 1000 so that a value can't be mistaken for a row index.
  for (int i = 0; i < 100; ++i) list->push_back(1000 + i);
  view->SetDatas(list);
  view->Refresh();
  EXPECT_FLOAT_EQ(view->itemHeight(), 20.0f);
  // 100 rows of 20 units each; the height covers the whole list although just six row objects
  // exist.
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 2000.0f);
  EXPECT_EQ(view->pooledItems(), 6u);  // 100 / 20 + 1, not 100
  EXPECT_EQ(Indices(view), std::vector<int>({1000, 1001, 1002, 1003, 1004, 1005}));
  RecycledListItem* second = view->visibleItems()[1];
  EXPECT_EQ(second->index(), 1);
  EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(second->transform())->anchoredPosition().y, -20.0f);

  // Scrolling down by 10 rows re-binds the same row objects.
  content->set_anchoredPosition({0, 200});
  // The event is raised by hand. Its argument is {0, 0} both here and after scrolling back, yet
  // the rows differ, so the view works from the content's position: 200 / 20 = 10 makes row 10,
  // value 1010, the first.
  scroll->onValueChanged().Invoke({0, 0});
  EXPECT_EQ(Indices(view), std::vector<int>({1010, 1011, 1012, 1013, 1014, 1015}));
  EXPECT_EQ(view->pooledItems(), 6u);
  content->set_anchoredPosition({0, 0});
  scroll->onValueChanged().Invoke({0, 0});

  // The view holds the list itself: changes show at the next refresh, not before.
  list->erase(list->begin());
  // Leaves 1001, 1002 and 1003. The first row still shows 1000 until the refresh, so a row keeps
  // its own copy of the value it was bound to.
  list->resize(3);
  EXPECT_EQ(Indices(view)[0], 1000);
  view->Refresh();
  EXPECT_EQ(Indices(view), std::vector<int>({1001, 1002, 1003}));
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 60.0f);
  // Three rows are enough now, but the other three stay in the pool instead of being destroyed.
  EXPECT_EQ(view->pooledItems(), 6u);

  // A refresh re-binds every visible row even when its index stays.
  auto* row = dynamic_cast<CountingRow*>(view->visibleItems()[0]);
  const int binds = row->binds;
  (*list)[0] = 7;
  view->Refresh();
  // Exactly one more: a refresh binds a row once, not several times.
  EXPECT_EQ(row->binds, binds + 1);
  EXPECT_EQ(*row->DataAs<int>(), 7);
  // Asking for a type other than the bound one gives null, not a converted value.
  EXPECT_FALSE(row->DataAs<std::string>());

  // A row raises the select callback with itself.
  view->visibleItems()[2]->Select();
  ASSERT_TRUE(picked);
  // The list is now 7, 1002, 1003, so the third visible row carries 1003.
  EXPECT_EQ(*picked->DataAs<int>(), 1003);

  // An empty list hides every row; selecting a hidden row does nothing.
  RecycledListItem* hidden = view->visibleItems()[0];
  // The row pointer is taken before the clear because visibleItems() is empty afterwards, while
  // the pooled row object itself lives on.
  list->clear();
  view->Refresh();
  EXPECT_TRUE(view->visibleItems().empty());
  picked = nullptr;
  hidden->Select();
  EXPECT_FALSE(picked);
}

TEST_F(RecycledListViewTest, InitFailsWithoutAScrollViewOrRowTemplate) {
  GameObject* bare = CreateUIObject("Bare");
  EXPECT_FALSE(bare->AddComponent<RecycledListView>()->Init(nullptr));
  // Has the scroll view and its content but no child to serve as row template, so this failure has
  // a different cause from the one above.
  GameObject* empty = CreateUIObject("Empty");
  auto* s = empty->AddComponent<ScrollRect>();
  s->set_content(dynamic_cast<RectTransform*>(CreateUIObject("Content", empty->transform())->transform()));
  auto* v = empty->AddComponent<RecycledListView>();
  EXPECT_FALSE(v->Init(nullptr));
  v->Refresh();  // harmless before a successful Init
  EXPECT_EQ(v->pooledItems(), 0u);
}

}  // namespace
