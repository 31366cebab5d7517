/*
 * Checks a paged list that turns the end of a drag into a page change, glides to that page and
 * marks it among the navigation icons. SetUp builds a view exactly one page wide and runs Init;
 * ShowList then computes the page positions, which are normalized scroll positions from 0 to 1.
 * DragTo plays a whole drag, and the script's page callback appends the reported page to the Lua
 * table pages, which Pages reads back. Reported pages and SetToPageIndex count from 1, while
 * m_NowIndex counts from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/UILoopList.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;

namespace {

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A horizontal 100-wide view of 100 × 100 pages with navigation icons below "m_ObjNavigation".
class FlipPageLoopListTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the lines below already create engine objects.
    EngineTest::SetUp();
    RegisterEngineLua(lua_);
    ASSERT_TRUE(lua_.DoString("pages = {}; function fill() end; function page(self, p) pages[#pages + 1] = p end"));
    obj_ = engine::ui::CreateUIObject("pagesList");
    Rt(obj_)->set_sizeDelta({100, 100});
    scroll_ = obj_->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_vertical(false);
    GameObject* content = engine::ui::CreateUIObject("Content", obj_->transform());
    scroll_->set_content(Rt(content));
    Rt(engine::ui::CreateUIObject("Cell", content->transform()))->set_sizeDelta({100, 100});
    // The list is never handed this object, so its name and its place below the list are what tie
    // the two together.
    nav_ = engine::ui::CreateUIObject("m_ObjNavigation", obj_->transform());
    auto* tex = engine::Texture2D::Create(2, 2);
    // The two sprites are separate objects, which lets the tests tell selected from normal icons
    // by comparing pointers.
    select_ = engine::Sprite::Create(tex, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    normal_ = engine::Sprite::Create(tex, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f});
    list_ = obj_->AddComponent<FlipPageLoopList>();
    list_->m_IsVertical = false;
    list_->m_IsOpenNavIcon = true;
    list_->m_SelectIcon = engine::Ref<engine::Sprite>(select_);
    list_->m_NormalIcon = engine::Ref<engine::Sprite>(normal_);
    list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("page"), lua::LuaTable());
  }
  std::string Pages() { return luatest::Eval(lua_, "table.concat(pages, ',')"); }
  // The scroll position is moved between the two events, so the list sees one position at the
  // start and another at the end. The event itself carries no pointer movement; only the
  // normalized position counts here.
  void DragTo(float normalized) {
    engine::ui::PointerEventData e(nullptr);
    list_->OnBeginDrag(e);
    scroll_->set_horizontalNormalizedPosition(normalized);
    list_->OnEndDrag(e);
  }

  lua::LuaState lua_;
  GameObject* obj_ = nullptr;
  GameObject* nav_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  engine::Sprite* select_ = nullptr;
  engine::Sprite* normal_ = nullptr;
  FlipPageLoopList* list_ = nullptr;
};

TEST_F(FlipPageLoopListTest, PagePositionsAndIconsByItemsPerPage) {
  struct Case {
    int items, perPage;
    std::vector<float> pages;
    std::vector<float> iconX;  // in icon spacings
  };
  // The positions fit i / (items - perPage): 5 items by 1 give quarters, 4 by 2 give halves. Icons
  // follow the item count and start at minus half of it, rounded down: 5 / 2 = 2 and 4 / 2 = 2,
  // hence -2 in both rows. A single page has position 0 and no icons. The longest list comes
  // first, so the later ones reuse its icon objects.
  const Case cases[] = {
      {5, 1, {0, 0.25f, 0.5f, 0.75f, 1}, {-2, -1, 0, 1, 2}},
      {4, 2, {0, 0.5f, 1}, {-2, -1, 0, 1}},
      {1, 1, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + "/" + std::to_string(c.perPage));
    list_->m_OnePageCount = c.perPage;
    list_->ShowList(c.items);
    EXPECT_EQ(list_->m_ListPageValue, c.pages);
    ASSERT_EQ(list_->m_NavigationList.size(), c.iconX.size());
    for (size_t i = 0; i < c.iconX.size(); ++i) {
      engine::ui::Image* icon = list_->m_NavigationList[i].get();
      EXPECT_EQ(icon->gameObject()->name(), "icon" + std::to_string(i));
      EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, c.iconX[i] * 5.0f);
      EXPECT_EQ(Rt(icon->gameObject())->rect().width, 20.0f);
      // No drag has happened yet, so page 0 is current in each case.
      EXPECT_EQ(icon->sprite(), i == 0 ? select_ : normal_);
    }
  }
  // One page: an end of drag changes nothing.
  ASSERT_TRUE(lua_.DoString("pages = {}"));
  DragTo(0.7f);
  EXPECT_EQ(Pages(), "");
  // m_NavigationList is empty by now, but the five icon objects made for the first case remain as
  // children.
  EXPECT_EQ(nav_->transform()->childCount(), 5);  // icons of the longer list stay
}

TEST_F(FlipPageLoopListTest, StepAndSnapAfterDragsAndTheGlide) {
  list_->ShowList(5);
  EXPECT_EQ(Pages(), "1");
  // ShowList has already reported page 1; emptying the table keeps that out of the later checks.
  ASSERT_TRUE(lua_.DoString("pages = {}"));
  DragTo(0.1f);  // a little to the right: one page on
  EXPECT_EQ(list_->m_NowIndex, 1);
  // The target is set at the end of the drag, while the content itself only arrives during the
  // ticks that follow.
  EXPECT_EQ(list_->m_TargetPos, 0.25f);
  EXPECT_EQ(list_->m_NavigationList[1]->sprite(), select_);
  EXPECT_EQ(list_->m_NavigationList[0]->sprite(), normal_);
  Tick(60);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.25f, 1e-3f);
  list_->SetToPageIndex(5);
  EXPECT_EQ(list_->m_TargetPos, 1.0f);
  DragTo(1.0f);  // at the last page, dragged further: stays, and it is reported once
  DragTo(1.0f);
  EXPECT_EQ(list_->m_NowIndex, 4);
  // The first drag gives 2. SetToPageIndex and the two drags at the end add just two reports
  // between them.
  EXPECT_EQ(Pages(), "2,5,5");

  // With this flag the nearest page to the drop position wins, however many pages away: the next
  // drag goes from index 4 straight to 1. Without it a drag moves a single page.
  list_->m_IsMaxRange = true;
  ASSERT_TRUE(lua_.DoString("pages = {}"));
  // 0.25, 0.375 and 0.5 are exact in binary, so this is a true tie and not a matter of rounding.
  DragTo(0.375f);  // exactly between pages 2 and 3: the earlier wins
  EXPECT_EQ(list_->m_NowIndex, 1);
  // 0.6 is 0.1 away from 0.5 and 0.15 away from 0.75, so index 2 is chosen.
  DragTo(0.6f);
  EXPECT_EQ(list_->m_NowIndex, 2);
  EXPECT_EQ(Pages(), "2,3");
}

TEST_F(FlipPageLoopListTest, FewerPagesClampTheCurrentPageAndPagesOutsideAreErrors) {
  list_->ShowList(5);
  list_->SetToPageIndex(5);
  // Index 4 no longer exists among three pages, so it is cut to 2 and the target is that page's
  // position, 1.
  list_->ShowList(3);  // pages 0, 0.5, 1: the current page becomes the last
  EXPECT_EQ(list_->m_NowIndex, 2);
  EXPECT_EQ(list_->m_TargetPos, 1.0f);
  DragTo(0.5f);
  EXPECT_EQ(list_->m_NowIndex, 1);
  // Three pages accept 1 to 3, so 4 and 0 are the nearest values outside on either side.
  EXPECT_THROW(list_->SetToPageIndex(4), std::out_of_range);
  EXPECT_THROW(list_->SetToPageIndex(0), std::out_of_range);

  // The facade copies the flip settings once.
  GameObject* f = engine::ui::CreateUIObject("facade");
  auto* facade = f->AddComponent<UILoopList>();
  facade->m_ListType = ListType::Flip;
  EXPECT_EQ(facade->m_SlideSpeed, 5.0f);
  facade->m_IconSize = 30;
  auto* made = dynamic_cast<FlipPageLoopList*>(facade->ListInit());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_IconSize, 30.0f);
  // The list already exists at the second ListInit, so a later change on the facade does not reach
  // it.
  facade->m_IconSize = 40;
  facade->ListInit();
  EXPECT_EQ(made->m_IconSize, 30.0f);
}

}  // namespace
