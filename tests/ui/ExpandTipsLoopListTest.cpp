/*
 * Checks how a list makes room for a tips panel when a cell is clicked, and how the script's click
 * callback decides whether the panel opens. Build puts together the scroll view, cell template,
 * panel and arrow and then runs Init; ShowList creates the cells, so a test calls it before taking
 * one with Cell. A click runs the Lua function first, and the layout then follows the active state
 * that function gave the panel, which the Lua global open steers. The expected positions come from
 * the cell size, the two spacings and the panel height.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/UILoopList.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// Both anchors sit on the parent's top left corner, so sizeDelta is the real size and
// anchoredPosition counts from that corner, with y negative downwards.
RectTransform* TopLeft(GameObject* go, float w, float h) {
  RectTransform* r = Rt(go);
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_sizeDelta({w, h});
  return r;
}

// Two columns of 100 × 40 cells, spacing 10, tips spacing 5, a tips panel 80 high; the script's
// click opens the panel when `open` is true.
class ExpandTipsLoopListTest : public testsupport::EngineTest {
 protected:
  void Build(bool vertical, float viewW, float viewH) {
    RegisterEngineLua(lua_);
    ASSERT_TRUE(lua_.DoString(R"(
      open = true
      clicks = {}
      function fill() end
      function click(self, cell, index)
        clicks[#clicks + 1] = cell.name .. ":" .. index
        tips:SetActive(open)
      end
    )"));
    obj_ = engine::ui::CreateUIObject("tipsList");
    Rt(obj_)->set_sizeDelta({viewW, viewH});
    scroll_ = obj_->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_horizontal(!vertical);
    scroll_->set_vertical(vertical);
    GameObject* content = engine::ui::CreateUIObject("Content", obj_->transform());
    // The width holds two columns, each with one spacing: 2 × (100 + 10) = 220.
    content_ = TopLeft(content, 220, 300);
    scroll_->set_content(content_);
    // The template has to be the first child of the content, because GetChild(0) picks it up
    // below.
    TopLeft(engine::ui::CreateUIObject("Cell", content->transform()), 100, 40);
    tips_ = engine::ui::CreateUIObject("Tips", content->transform());
    TopLeft(tips_, 60, 80);
    arrow_ = engine::ui::CreateUIObject("Arrow", content->transform());
    // Push leaves the panel on the Lua stack and lua_setglobal pops it again, so the script
    // toggles the same object the list lays out.
    lua::LuaValue<GameObject*>::Push(lua_.L(), tips_);
    lua_setglobal(lua_.L(), "tips");
    list_ = obj_->AddComponent<ExpandTipsLoopList>();
    list_->m_IsVertical = vertical;
    list_->m_Row = 2;
    list_->m_Spacing = 10;
    list_->m_TipsSpacing = 5;
    list_->m_CellGameObject.set(content->transform()->GetChild(0)->gameObject());
    list_->m_ExpandTips.set(tips_);
    list_->m_Arrow.set(arrow_);
    // Init comes after the fields are set because it refuses to run without m_ExpandTips. The
    // table is empty, yet the callbacks still get a first argument, which is why click declares
    // self.
    list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("click"), lua::LuaTable());
  }
  // The index is zero-based. An item without a cell object gives null, so tests assert the result
  // before relying on it.
  GameObject* Cell(int i) { return list_->m_CellInfos[static_cast<size_t>(i)].obj.get(); }

  lua::LuaState lua_;
  GameObject* obj_ = nullptr;
  GameObject* tips_ = nullptr;
  GameObject* arrow_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  ExpandTipsLoopList* list_ = nullptr;
};

// The callback calls ShowList in the middle of the click, so the clicked index may no longer exist
// once the script returns. The list has to look at its count again before it lays anything out
// around that item.
TEST_F(ExpandTipsLoopListTest, AClickWhoseCallbackShrinksTheListStopsWhenTheClickedItemIsGone) {
  Build(true, 220, 300);
  lua::Module(lua_, "t").Function("Show", [this](int n) { list_->ShowList(n); });
  ASSERT_TRUE(lua_.DoString(R"(
    shown = 2
    function shrink(self, cell, index) t.Show(shown) tips:SetActive(open) end
  )"));
  // A second Init on the same list replaces the click callback set in Build.
  list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("shrink"), lua::LuaTable());
  list_->ShowList(8);
  // Eight items make four lines of 50, 200 in all, so the last one is inside the 300 high view and
  // has an object.
  GameObject* last = Cell(7);
  ASSERT_NE(last, nullptr);
  last->GetComponent<engine::ui::Button>()->onClick().Invoke();
  ASSERT_EQ(list_->m_CellInfos.size(), 2u);
  // The two items keep the list's own layout; no panel opens for an item that is gone.
  EXPECT_EQ(list_->m_CellInfos[0].pos, Vector2(0, 0));
  // Column two starts at 100 + 10 = 110. The layout of ShowList has no spacing before the first
  // column, unlike the one a click produces.
  EXPECT_EQ(list_->m_CellInfos[1].pos, Vector2(110, 0));
  EXPECT_FALSE(list_->m_IsExpand);
  // A clicked item that is still there is laid out around the panel with the new count.
  ASSERT_TRUE(lua_.DoString("shown = 4"));
  // Item 1 ends the first line, so item 2 opens the second line and is pushed down: 10 + 50 + 80 =
  // 140.
  Cell(1)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  ASSERT_EQ(list_->m_CellInfos.size(), 4u);
  EXPECT_TRUE(list_->m_IsExpand);
  EXPECT_EQ(list_->m_CellInfos[2].pos, Vector2(10, -(40 + 20 + 80 + 10 - 10)));
}

TEST_F(ExpandTipsLoopListTest, AClickOpensThePanelAfterTheLineAndPushesLaterLines) {
  Build(true, 220, 300);
  EXPECT_FALSE(tips_->activeSelf());
  EXPECT_EQ(list_->m_ExpandTipsHeight, 80.0f);
  EXPECT_EQ(Rt(tips_)->rect().width, 220.0f);  // spans the content
  list_->ShowList(8);
  ASSERT_NE(Cell(3), nullptr);
  Cell(3)->GetComponent<engine::ui::Button>()->onClick().Invoke();  // item 3 is on line 2
  // The cell is named after the zero-based item, while the callback receives the one-based index.
  EXPECT_EQ(luatest::Eval(lua_, "clicks[1]"), "3:4");
  EXPECT_TRUE(list_->m_IsExpand);
  // The panel lies below two lines of 40 + 10, plus the tips spacing: 2 × 50 + 5 = 105.
  EXPECT_EQ(Rt(tips_)->anchoredPosition(), Vector2(0, -105));
  // Item 5 is in the second column of the third line: x = 10 + 100 + 10 = 120, y = 10 + 2 × 50 +
  // 80 = 190. The stored position and the live cell must agree.
  EXPECT_EQ(list_->m_CellInfos[5].pos, Vector2(120, -190));
  EXPECT_EQ(Rt(Cell(5))->anchoredPosition(), Vector2(120, -190));
  EXPECT_EQ(list_->m_CellInfos[0].pos, Vector2(10, -10));  // a spacing before the first line and column
  EXPECT_TRUE(arrow_->activeSelf());
  EXPECT_EQ(Rt(arrow_)->anchoredPosition(), list_->m_CellInfos[3].pos);
  // As the last sibling the arrow is drawn over the cells.
  EXPECT_EQ(arrow_->transform()->GetSiblingIndex(), content_->childCount() - 1);
  EXPECT_FLOAT_EQ(content_->rect().height, 300.0f);  // 200 + 85, at least the view

  // A click after which the script left the panel closed: no gap.
  ASSERT_TRUE(lua_.DoString("open = false"));
  Cell(3)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_FALSE(list_->m_IsExpand);
  // The panel's 80 is taken out again, leaving 10 + 2 × 50 = 110. The leading spacing of the click
  // layout stays.
  EXPECT_EQ(list_->m_CellInfos[5].pos, Vector2(120, -110));
  EXPECT_FALSE(arrow_->activeSelf());

  // One listener per cell object, reused from the pool or not.
  list_->ShowList(8);
  ASSERT_TRUE(lua_.DoString("clicks = {}"));
  Cell(1)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_EQ(luatest::Eval(lua_, "#clicks"), "1");
}

TEST_F(ExpandTipsLoopListTest, LockingStopsScrollingAndAHorizontalListScrollsBack) {
  Build(true, 220, 100);
  list_->m_IsLock = true;
  list_->ShowList(8);
  Cell(1)->GetComponent<engine::ui::Button>()->onClick().Invoke();  // line 1 opens; the panel's bottom is below the view
  EXPECT_FALSE(scroll_->enabled());
  // over = -10 - (40 + 80 + 5) + 0 + 100 = -35: the content moves up by 35.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 35.0f);
  ASSERT_TRUE(lua_.DoString("open = false"));
  Cell(1)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_TRUE(scroll_->enabled());
}

TEST_F(ExpandTipsLoopListTest, HorizontalTipsThatFitScrollTheContentBackToTheStart) {
  Build(false, 400, 100);
  list_->ShowList(4);
  content_->set_anchoredPosition({-3, 0});
  // Four items in two rows take two columns, 220 wide, so the list fits the 400 view even with the
  // panel open. The leftover offset of -3 must therefore return to 0.
  Cell(0)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_TRUE(list_->m_IsExpand);
  EXPECT_EQ(content_->anchoredPosition().x, 0.0f);
  EXPECT_EQ(Rt(tips_)->anchoredPosition(), Vector2(5 + 110, 0));
}

TEST_F(ExpandTipsLoopListTest, WithoutAPanelInitIsAnError) {
  GameObject* obj = engine::ui::CreateUIObject("bare");
  auto* scroll = obj->AddComponent<engine::ui::ScrollRect>();
  GameObject* content = engine::ui::CreateUIObject("Content", obj->transform());
  scroll->set_content(Rt(content));
  engine::ui::CreateUIObject("Cell", content->transform());
  auto* list = obj->AddComponent<ExpandTipsLoopList>();
  try {
    list->Init(lua::LuaFunction(), lua::LuaTable());
    // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"bare\": Init needs m_ExpandTips"), std::string::npos);
  }
  // The facade copies its tips fields, m_IsLock true by default.
  GameObject* f = engine::ui::CreateUIObject("facade");
  auto* facade = f->AddComponent<UILoopList>();
  facade->m_ListType = ListType::ExpandTips;
  facade->m_TipsSpacing = 7;
  // ListInit creates the list without a panel; the check above belongs to Init.
  auto* made = dynamic_cast<ExpandTipsLoopList*>(facade->ListInit());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->m_IsLock);
  EXPECT_EQ(made->m_TipsSpacing, 7.0f);
}

}  // namespace
