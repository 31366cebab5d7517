/*
 * Checks a scrolling list whose cells each have their own height, known only once a Lua fill has
 * sized the cell. The fixture builds a scroll view with a template cell, hands the list to the
 * script and then calls `Init`; tests set the `heights` table, call `ShowList` and scroll by
 * moving the content and ticking. `CheckModel` compares the live cells with the list's own table
 * of tops and heights, so it can run after any step that leaves items on show.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/lists/AnyCellLoopList.h"
#include "ui/lists/ListsLua.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;

namespace {

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A 200-wide view of `viewH`; the fill sets each cell's height from the script table `heights`
// (by index from 1) and takes `subs[index]` sub-cells of kind 1.
class AnyCellLoopListTest : public testsupport::EngineTest {
 protected:
  // Order matters here: the content needs its template children before `Init`, and the global
  // `list` must be set before the first fill, which calls `list:GetSubCell`.
  void Build(float viewH) {
    RegisterEngineLua(lua_);
    RegisterAnyCellLoopListLua(lua_);
    lua::Module(lua_, "t").Function("SetHeight", [](GameObject* c, float h) {
      Rt(c)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    });
    // An index without an entry in `heights` is 40 high, so an empty table gives a uniform list.
    // `list` is looked up when the fill runs, not when it is defined.
    ASSERT_TRUE(lua_.DoString(R"(
      heights = {}
      subs = {}
      fills = 0
      function fill(self, cell, index)
        fills = fills + 1
        t.SetHeight(cell, heights[index] or 40)
        for i = 1, (subs[index] or 0) do list:GetSubCell(cell, 1) end
      end
    )"));
    obj_ = engine::ui::CreateUIObject("anyList");
    Rt(obj_)->set_sizeDelta({200, viewH});
    scroll_ = obj_->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_horizontal(false);
    GameObject* content = engine::ui::CreateUIObject("Content", obj_->transform());
    content_ = Rt(content);
    content_->set_sizeDelta({200, viewH});
    scroll_->set_content(content_);
    Rt(engine::ui::CreateUIObject("Cell", content->transform()))->set_sizeDelta({200, 40});
    // The one extra child after the cell template makes the only kind of sub-cell; asking for kind
    // 2 is out of range.
    engine::ui::CreateUIObject("Icon", content->transform());
    list_ = obj_->AddComponent<AnyCellLoopList>();
    lua::LuaValue<AnyCellLoopList*>::Push(lua_.L(), list_);
    lua_setglobal(lua_.L(), "list");
    list_->Init(lua_.GetFunction("fill"), lua::LuaTable());
  }
  // This only changes the table. Cells keep their size until `ShowList` or `UpdateList` fills them
  // again.
  void Heights(const std::string& t) { ASSERT_TRUE(lua_.DoString("heights = " + t)); }
  // Throws when item `i` has no cell at the moment.
  float Top(int i) { return Rt(list_->cellDict.at(i).get())->anchoredPosition().y; }
  // The window's cells are stacked without gaps and named after their items.
  void CheckModel(const std::string& where) {
    SCOPED_TRACE(where);
    // Both ends of the window are inclusive: items 0 to 4 need five cells.
    ASSERT_EQ(static_cast<int>(list_->cellDict.size()), list_->endIndex - list_->startIndex + 1);
    for (int i = list_->startIndex; i <= list_->endIndex; ++i) {
      ASSERT_EQ(list_->cellDict.count(i), 1u) << i;
      GameObject* c = list_->cellDict.at(i).get();
      EXPECT_EQ(c->name(), std::to_string(i));
      EXPECT_EQ(c->transform()->parent(), content_->transform());
      // In `cellsHeight`, x is the item's top and y its height. Tops run downwards from 0: heights
      // 100 and 50 put items 0, 1 and 2 at 0, -100 and -150.
      EXPECT_FLOAT_EQ(Top(i), list_->cellsHeight[static_cast<size_t>(i)].x);
      EXPECT_FLOAT_EQ(Rt(c)->rect().height, list_->cellsHeight[static_cast<size_t>(i)].y);
      // The first item of the window is left out, because its predecessor has no cell to measure.
      if (i > 0 && i > list_->startIndex)
        EXPECT_NEAR(list_->cellsHeight[static_cast<size_t>(i)].x,
                    list_->cellsHeight[static_cast<size_t>(i - 1)].x - list_->cellsHeight[static_cast<size_t>(i - 1)].y,
                    1e-3f);
    }
    for (auto& p : list_->poolsObj) {
      // Pooled cells stay alive and are hidden by a zero scale.
      ASSERT_TRUE(p.get());
      EXPECT_EQ(p->transform()->localScale(), engine::Vector3(0, 0, 0));
    }
  }

  lua::LuaState lua_;
  GameObject* obj_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  AnyCellLoopList* list_ = nullptr;
};

TEST_F(AnyCellLoopListTest, StacksMeasuredCellsAndEstimatesTheRest) {
  Build(120);
  Heights("{100, 50, 200}");
  list_->ShowList(3);
  EXPECT_EQ(list_->endIndex, 2);
  EXPECT_EQ(Top(0), 0.0f);
  EXPECT_EQ(Top(1), -100.0f);
  EXPECT_EQ(Top(2), -150.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 350.0f);
  CheckModel("three");

  Heights("{}");
  list_->ShowList(10);  // 40 each in a view of 120: items 0-3 and one more
  EXPECT_EQ(list_->startIndex, 0);
  EXPECT_EQ(list_->endIndex, 4);
  // The five measured cells make up 200; the five items without a cell are counted at 40 each.
  EXPECT_FLOAT_EQ(content_->rect().height, 200.0f + 5 * 40.0f);

  // A refill that makes the first cell 20 taller moves every later one down by 20.
  Heights("{60}");
  list_->UpdateList();
  EXPECT_EQ(Top(1), -60.0f);
  // Item 4 now follows one cell of 60 and three of 40: 60 + 120 = 180.
  EXPECT_EQ(Top(4), -180.0f);
  CheckModel("refilled");

  // Refresh measures again; below 0.001 the others stay but the content length changes.
  const float h = content_->rect().height;
  // The change is made behind the list's back, so it counts only once `Refresh` measures the cell.
  // Item 2 must stay at exactly -100, not move to -100.0005.
  Rt(list_->cellDict.at(1).get())->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40.0005f);
  list_->Refresh(1);
  EXPECT_EQ(Top(2), -100.0f);
  EXPECT_NEAR(content_->rect().height, h + 0.0005f, 1e-4f);
  Rt(list_->cellDict.at(1).get())->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
  list_->Refresh(1);
  // Now the change is large enough to move the rest: 60 + 70 = 130.
  EXPECT_EQ(Top(2), -130.0f);
  // Item 8 exists but lies outside the window 0 to 4, so there is no cell to measure.
  EXPECT_THROW(list_->Refresh(8), std::out_of_range);

  content_->set_anchoredPosition({0, 30});
  // Showing nothing shrinks the content to zero but leaves the scroll position and the old
  // `endIndex` alone, so `endIndex` does not tell whether the list is empty.
  list_->ShowList(0);
  EXPECT_FLOAT_EQ(content_->rect().height, 0.0f);
  EXPECT_EQ(content_->anchoredPosition().y, 30.0f);
  EXPECT_EQ(list_->endIndex, 4);
}

TEST_F(AnyCellLoopListTest, RandomHeightsScrolledBothWaysKeepTheStack) {
  Build(150);
  // A fixed seed makes a failing step repeatable. The heights run from 20 to 109.
  std::mt19937 rng(11);
  std::string t = "{";
  for (int i = 0; i < 120; ++i) t += std::to_string(20 + static_cast<int>(rng() % 90)) + ",";
  Heights(t + "}");
  ASSERT_TRUE(lua_.DoString("for i = 1, 120 do subs[i] = i % 3 end"));
  list_->ShowList(120);
  CheckModel("shown");
  const size_t window = list_->cellDict.size();
  float y = 0;
  for (int step = 0; step < 400; ++step) {
    const float d = std::uniform_real_distribution<float>(-60, 90)(rng);
    // Each drawn move is at least 2 units before clamping. The content height is read anew each
    // step, because estimates give way to measured heights as items come into view.
    y = std::clamp(y + (std::fabs(d) < 2 ? 2 : d), 0.0f, content_->rect().height - 150);
    content_->set_anchoredPosition({0, y});
    Tick();
    CheckModel("step " + std::to_string(step));
    // A failed ASSERT in `CheckModel` leaves only that function, so the loop has to stop itself.
    if (HasFatalFailure()) return;
    EXPECT_EQ(list_->cellDict.size(), window);  // cells move through the window one for one
  }
  // Sub-cells went back with their cells: the shown cells hold exactly their own.
  for (auto& [i, cell] : list_->cellDict) {
    int subs = 0;
    for (auto& stack : list_->objDict[cell->GetInstanceID()]) subs += static_cast<int>(stack.size());
    // The fill sees item `i` as index i + 1, hence the shift before the modulo.
    EXPECT_EQ(subs, (i + 1) % 3) << i;
  }
  EXPECT_THROW(list_->GetSubCell(list_->cellDict.begin()->second.get(), 2), std::out_of_range);
}

TEST_F(AnyCellLoopListTest, AddToListAtTheEndAndAwayFromIt) {
  Build(100);
  // Two cells of 40 end at 80, inside the view of 100.
  list_->ShowList(2);  // the window reaches the end: new items get cells at once
  list_->AddToList(3);
  EXPECT_EQ(list_->dataCount, 5);
  EXPECT_EQ(list_->endIndex, 4);
  EXPECT_EQ(Top(4), -160.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 200.0f);
  CheckModel("appended");

  list_->ShowList(20);  // the window covers 0-3: the new items wait, the length is estimated
  list_->AddToList(5);
  EXPECT_EQ(list_->dataCount, 25);
  EXPECT_EQ(list_->endIndex, 3);
  EXPECT_FLOAT_EQ(content_->rect().height, 25 * 40.0f);
  // Steps of 30 are shorter than a cell, so the window advances item by item. The last offset,
  // 900, is the 1000 of content less the 100 of view.
  for (float y = 0; y <= 900; y += 30) {
    content_->set_anchoredPosition({0, y});
    Tick();
  }
  EXPECT_EQ(list_->endIndex, 24);
  EXPECT_EQ(Top(24), -960.0f);
  CheckModel("scrolled to the new end");
}

TEST_F(AnyCellLoopListTest, ScriptErrorsAndHandles) {
  Build(100);
  EXPECT_NE(luatest::RunError(lua_, "list:Init(fill)").find("\"anyList\": Init does not take 1 arguments"),
            std::string::npos);
  // `Build` has already stored one fill handle, so `base` includes it.
  const long base = lua::LuaRef::LiveCount();
  list_->Init(lua_.GetFunction("fill"), lua_.NewTable());  // a live callback: the given handles are dropped
  EXPECT_EQ(lua::LuaRef::LiveCount(), base);
  list_->DisposeAll();
  list_->DisposeAll();
  // Only one handle goes, although `DisposeAll` ran twice; the empty table passed in `Build` never
  // held one.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base - 1);
  EXPECT_THROW(list_->ShowList(-1), std::invalid_argument);
  // With the callback disposed, `Init` accepts a new one.
  list_->Init(lua_.GetFunction("fill"), lua::LuaTable());
  list_->ShowList(2);
  EXPECT_NE(luatest::RunError(lua_, "list:ShowList(1e9)").find("ShowList count 1000000000 is more than the 1000000"),
            std::string::npos);
  // The limit applies to the total: 2 + 999999 = 1000001.
  EXPECT_NE(luatest::RunError(lua_, "list:AddToList(999999)").find("AddToList count 1000001 is more than"),
            std::string::npos);
  // Refused counts must leave the list untouched.
  EXPECT_EQ(list_->dataCount, 2);
  EXPECT_EQ(list_->cellsHeight.size(), 2u);
  GameObject* empty = engine::ui::CreateUIObject("empty");
  auto* s = empty->AddComponent<engine::ui::ScrollRect>();
  s->set_content(Rt(engine::ui::CreateUIObject("Content", empty->transform())));
  // This content has no child to serve as the template cell.
  EXPECT_THROW(empty->AddComponent<AnyCellLoopList>()->Init(lua_.GetFunction("fill"), lua::LuaTable()),
               std::runtime_error);
}

}  // namespace
