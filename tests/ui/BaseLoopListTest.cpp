/*
 * Checks a list that shows many equal-sized items with few cells, reusing those that scroll out of
 * view. The fixture builds a panel, scroll view, content and template cell; a test then calls
 * `Init` and `ShowList`, and moves the window either by calling `ScrollRectListener` directly or
 * by letting `Tick` drive the scroll view. `CheckModel` holds the invariants between item table,
 * window, pool and content children, with `Visible` as an independent measure of what is on
 * screen. Later tests cover Lua callbacks and their handles, drags passed on to a panel, count
 * limits and the device console as a user of the list.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "foundation/DeviceConsole.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/ScriptModules.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/events/UIScrollRect.h"
#include "ui/lists/BaseLoopList.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A list object (the view, `viewW` × `viewH`) carrying a scroll view and the list, a content below
// it and a `cellW` × `cellH` template cell as the content's first child.
class BaseLoopListTest : public testsupport::EngineTest {
 protected:
  // Sets the layout fields directly on the component, so it must come before `Init` and
  // `ShowList`. `uiScroll` picks the scroll view that reports when movement ends.
  void Build(bool vertical, int row, float spacing, float viewW = 330, float viewH = 300, float cellW = 100,
             float cellH = 50, bool uiScroll = false) {
    // The root of all that `Build` makes; destroying it clears the way for another `Build` in the
    // same test.
    panel_ = engine::ui::CreateUIObject("panel");
    GameObject* listObj = engine::ui::CreateUIObject("list", panel_->transform());
    Rt(listObj)->set_sizeDelta({viewW, viewH});
    if (uiScroll) scroll_ = listObj->AddComponent<UIScrollRect>();
    else scroll_ = listObj->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_horizontal(!vertical);
    scroll_->set_vertical(vertical);
    GameObject* content = engine::ui::CreateUIObject("Content", listObj->transform());
    content_ = Rt(content);
    // Anchors and pivot at the top left make the content's position a plain scroll offset: y grows
    // when scrolling down, x goes negative when scrolling right.
    content_->set_anchorMin({0, 1});
    content_->set_anchorMax({0, 1});
    content_->set_pivot({0, 1});
    content_->set_sizeDelta({viewW, viewH});
    GameObject* cell = engine::ui::CreateUIObject("Cell", content->transform());
    Rt(cell)->set_anchorMin({0, 1});
    Rt(cell)->set_anchorMax({0, 1});
    Rt(cell)->set_sizeDelta({cellW, cellH});
    cell->AddComponent<engine::ui::Button>();
    template_ = cell;
    scroll_->set_content(content_);
    list_ = listObj->AddComponent<BaseLoopList>();
    list_->m_IsVertical = vertical;
    list_->m_Row = row;
    list_->m_Spacing = spacing;
  }
  void InitNative() {
    // Records the cell's name as well as the index, which shows that the name is set before the
    // fill runs. Names count from 0 and fill indices from 1.
    list_->Init([this](GameObject* c, int index) { fills_.emplace_back(c->name(), index); });
  }

  // The script modules registered on `lua` and a vertical list of 20-high cells as the global "list".
  void ScriptedList(lua::LuaState& lua) {
    RegisterEngineLua(lua);
    // The engine module was registered just above, so the loop leaves it out.
    for (const ScriptModule& m : ScriptModuleList())
      if (std::string(m.name) != "Engine") m.Register(lua);
    Build(true, 1, 0, 100, 100, 100, 20);
    lua::LuaValue<BaseLoopList*>::Push(lua.L(), list_);
    lua_setglobal(lua.L(), "list");
  }

  // The table is indexed by item, so the names come out in item order. Items without a cell are
  // skipped.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& info : list_->m_CellInfos)
      if (GameObject* c = info.obj.get()) out.push_back(c->name());
    return out;
  }
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> out;
    for (auto& info : list_->m_CellInfos)
      if (GameObject* c = info.obj.get()) out.push_back(c);
    return out;
  }
  // Works from positions alone, without the list's window, so that `CheckModel` can test one
  // against the other. A cell touching the edge does not count: item 0, 50 high, with the content
  // at 50 gives y = 50, which is not below 50.
  bool Visible(int i) const {
    const Vector2 p = list_->m_CellInfos[static_cast<size_t>(i)].pos;
    if (list_->m_IsVertical) {
      const float y = p.y + content_->anchoredPosition().y;
      return y < list_->m_CellObjectHeight && y > -Rt(list_->gameObject())->rect().height;
    }
    const float x = p.x + content_->anchoredPosition().x;
    // The signs are mirrored against the vertical case, since columns run to the right along
    // positive x.
    return x > -list_->m_CellObjectWidth && x < Rt(list_->gameObject())->rect().width;
  }
  // The list's invariants after any change of the window.
  void CheckModel(const std::string& where) {
    SCOPED_TRACE(where);
    const int n = static_cast<int>(list_->m_CellInfos.size());
    std::set<GameObject*> shown;
    for (int i = 0; i < n; ++i) {
      GameObject* c = list_->m_CellInfos[static_cast<size_t>(i)].obj.get();
      const bool inWindow = i >= list_->m_startIndex && i <= list_->m_endIndex;
      // An item has a cell exactly when it is inside the window; a stale cell outside it is as
      // wrong as a missing one inside.
      ASSERT_EQ(c != nullptr, inWindow) << "item " << i;
      // The window may be wider than what is visible, but never narrower.
      if (Visible(i)) ASSERT_TRUE(inWindow) << "visible item " << i << " outside the window";
      if (!c) continue;
      // Inserting the same cell twice fails, which catches one cell serving two items.
      ASSERT_TRUE(shown.insert(c).second) << "cell shared by item " << i;
      EXPECT_EQ(c->name(), std::to_string(i));
      EXPECT_EQ(c->transform()->localScale(), engine::Vector3(1, 1, 1));
      EXPECT_EQ(Rt(c)->anchoredPosition(), list_->m_CellInfos[static_cast<size_t>(i)].pos);
    }
    for (auto& p : list_->poolsObj) {
      ASSERT_TRUE(p.get());
      // A cell is either shown or pooled; one in both places could be handed out a second time.
      EXPECT_EQ(shown.count(p.get()), 0u);
      EXPECT_EQ(p->transform()->localScale(), engine::Vector3(0, 0, 0));  // scale zero: not drawn, not hit
    }
    // Every child of the content must be accounted for, the template included, so a cell lost from
    // both table and pool shows up here.
    EXPECT_EQ(static_cast<int>(list_->poolsObj.size() + shown.size()), content_->childCount());
  }

  GameObject* panel_ = nullptr;
  GameObject* template_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  BaseLoopList* list_ = nullptr;
  RectTransform* content_ = nullptr;
  // One entry per native fill, in call order: the cell's name and the index passed.
  std::vector<std::pair<std::string, int>> fills_;
};

TEST_F(BaseLoopListTest, LaysOutThreeColumnsAndFillsTheFirstViewFromOne) {
  Build(true, 3, 10, 330, 100);
  InitNative();
  list_->ShowList(7);
  // Columns are 100 + 10 apart and rows 50 + 10, filled row by row. Item 4 is in column 1 of row
  // 1, so it sits at (110, -60).
  const std::vector<Vector2> expect = {{0, 0}, {110, 0}, {220, 0}, {0, -60}, {110, -60}, {220, -60}, {0, -120}};
  ASSERT_EQ(list_->m_CellInfos.size(), expect.size());
  for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(list_->m_CellInfos[i].pos, expect[i]) << i;
  // Three rows of 60: the spacing after the last row is counted too.
  EXPECT_FLOAT_EQ(list_->m_ContentHeight, 180.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 180.0f);
  // ceil(100 / 60) = 2 rows of 3 in view.
  EXPECT_EQ(list_->m_InViewCount, 6);
  EXPECT_EQ(list_->m_startIndex, 0);
  EXPECT_EQ(list_->m_endIndex, 5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  ASSERT_EQ(fills_.size(), 6u);
  EXPECT_EQ(fills_[0], std::make_pair(std::string("0"), 1));
  EXPECT_EQ(Shown()[0], template_);  // the template is the first cell handed out
  CheckModel("shown");

  // A view taller than the laid-out rows: the content takes the view's height.
  list_->ShowList(2);
  EXPECT_FLOAT_EQ(list_->m_ContentHeight, 60.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 100.0f);
  list_->ShowList(0);
  EXPECT_TRUE(list_->m_CellInfos.empty());
  EXPECT_EQ(list_->m_startIndex, -1);
  EXPECT_EQ(list_->m_endIndex, -1);
  // With no items and the window at -1, scrolling and refilling must do nothing instead of
  // reaching into the empty table.
  list_->ScrollRectListener({0, 0});
  list_->UpdateList();
  EXPECT_TRUE(Shown().empty());
  CheckModel("empty");
  EXPECT_THROW(list_->ShowList(-1), std::invalid_argument);
  EXPECT_THROW(list_->ResetCount(-3), std::invalid_argument);
}

TEST_F(BaseLoopListTest, RandomScrollingKeepsOneCellPerWindowItemAndCreatesNoneOnceWarm) {
  for (const int row : {1, 3}) {
    for (const bool vertical : {true, false}) {
      SCOPED_TRACE("row " + std::to_string(row) + (vertical ? " vertical" : " horizontal"));
      Build(vertical, row, 10, 330, 300, 100, 50);
      InitNative();
      list_->ShowList(200);
      CheckModel("start");
      // The distance the content can travel before its end meets the edge of the view.
      const float extent = vertical ? content_->rect().height - 300 : content_->rect().width - 330;
      std::mt19937 rng(7 + row);
      // Targets reach 40 units past both ends, as a pull beyond the edge would.
      std::uniform_real_distribution<float> pos(-40.0f, extent + 40.0f);
      int created = content_->childCount();
      for (int step = 0; step < 300; ++step) {
        float target = pos(rng);
        if (step % 3 == 0) {  // small moves both ways as well as jumps
          const float cur = vertical ? content_->anchoredPosition().y : -content_->anchoredPosition().x;
          target = cur + std::uniform_real_distribution<float>(-70.0f, 70.0f)(rng);
        }
        const float cur = vertical ? content_->anchoredPosition().y : -content_->anchoredPosition().x;
        // The list ignores moves of up to one unit, and after such a move `CheckModel` could find
        // a visible item outside the window. Pushing the target to 2 makes each step count.
        if (std::fabs(target - cur) <= 1.0f) target = cur + 2.0f;
        content_->set_anchoredPosition(vertical ? Vector2(0, target) : Vector2(-target, 0));
        // The same argument is passed each time; the window follows the position of the content,
        // not this value.
        list_->ScrollRectListener({0, 0});
        CheckModel("step " + std::to_string(step));
        if (HasFatalFailure()) return;
        created = std::max(created, content_->childCount());
      }
      // Warm: a fling from one end to the other creates nothing.
      const int before = content_->childCount();
      // The step lengths out and back differ, so the two passes stop at different offsets.
      for (float t = 0; t <= extent; t += 37) {
        content_->set_anchoredPosition(vertical ? Vector2(0, t) : Vector2(-t, 0));
        list_->ScrollRectListener({0, 0});
      }
      for (float t = extent; t >= -5; t -= 53) {
        content_->set_anchoredPosition(vertical ? Vector2(0, t) : Vector2(-t, 0));
        list_->ScrollRectListener({0, 0});
      }
      CheckModel("after the fling back");
      EXPECT_EQ(content_->childCount(), before);
      // The way back ends at an offset from -5 to just under 48, where item 0, at least 50 long,
      // is still partly in view.
      EXPECT_EQ(list_->m_startIndex, 0);
      // The next round builds a new tree, so the old one goes first. Its native callback also
      // writes to `fills_`, which is emptied for a fresh start.
      engine::Object::DestroyImmediate(panel_);
      fills_.clear();
    }
  }
}

TEST_F(BaseLoopListTest, TheWindowMovesOnlyAfterMoreThanOneUnitAndTheScrollViewDrivesIt) {
  Build(true, 1, 10, 100, 100, 100, 50);
  InitNative();
  list_->ShowList(50);
  // Items 0 and 1 (60 apart) fill the 100-high view; scroll so item 0 sits just above the edge.
  content_->set_anchoredPosition({0, 50.5f});
  list_->ScrollRectListener({0, 0});
  const int start = list_->m_startIndex;
  // `m_ContentPos` is the offset of the last move the list acted on, and distances are measured
  // from it. A move to 51.5 is 1.0 away and ignored; 52.0 is 1.5 away and counts, though it is
  // only 0.5 past the ignored one. Slow scrolling thus adds up instead of being lost.
  const float pos = list_->m_ContentPos;
  content_->set_anchoredPosition({0, 51.5f});  // 1.0 further: nothing
  list_->ScrollRectListener({0, 0});
  EXPECT_EQ(list_->m_ContentPos, pos);
  EXPECT_EQ(list_->m_startIndex, start);
  content_->set_anchoredPosition({0, 52.0f});  // 1.5 from the last step: item 0 leaves
  list_->ScrollRectListener({0, 0});
  EXPECT_EQ(list_->m_ContentPos, 52.0f);
  EXPECT_EQ(list_->m_startIndex, 1);
  CheckModel("after 1.5");

  // The scroll view's value change calls the listener.
  fills_.clear();
  // No direct call to the listener here: the tick must notice the move and pass it on.
  content_->set_anchoredPosition({0, 600});
  Tick();
  EXPECT_FALSE(fills_.empty());
  EXPECT_EQ(list_->m_startIndex, 10);  // item 9 ends 10 above the view
  CheckModel("ticked");
  // Standing between two lines, the window takes the partly shown line at the bottom too.
  content_->set_anchoredPosition({0, 30});
  // `ResetCount` rebuilds the window at the present offset instead of going back to the top. The
  // view spans 30 to 130 and cuts through items 0 (0 to 50) and 2 (120 to 170), so three cells are
  // needed although only two rows fit when aligned.
  list_->ResetCount(50);
  EXPECT_EQ(list_->m_startIndex, 0);
  EXPECT_EQ(list_->m_endIndex, 2);
  CheckModel("between lines");
}

TEST_F(BaseLoopListTest, ScrollInViewRangeClampsAndForcedRefreshKeepsCells) {
  Build(false, 1, 10, 330, 100, 100, 50);
  InitNative();
  list_->ShowList(20);  // content width 2200
  content_->set_anchoredPosition({-1000, 0});
  list_->ScrollRectListener({0, 0});
  // Item 0 lies left of the view, so the content moves until the item's left edge is at the
  // view's.
  list_->ScrollInViewRange(0);
  EXPECT_EQ(content_->anchoredPosition().x, 0.0f);
  CheckModel("item 0");
  list_->ScrollInViewRange(10);  // right of the view: its column ends at the right edge
  // Item 10 starts at 10 * 110 = 1100 and ends at 1200, which gives 330 - 1200 = -870.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 330.0f - (1100.0f + 100.0f));
  CheckModel("item 10");
  list_->ScrollInViewRange(19);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 330.0f - (2090.0f + 100.0f));
  // Item 19 is already in view here, at 140 to 240, so only the limit applies: 2200 - 330 = 1870
  // is the furthest offset.
  content_->set_anchoredPosition({-1950, 0});  // pulled past the end: clamped back
  list_->ScrollInViewRange(19);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, -(2200.0f - 330.0f));
  content_->set_anchoredPosition({40, 0});  // pulled past the start
  list_->ScrollInViewRange(1);
  EXPECT_EQ(content_->anchoredPosition().x, 0.0f);
  CheckModel("clamped");
  list_->ScrollInViewRange(0);

  // ForcedRefresh: the old cells stay shown where they are; the new window gets cells too.
  const std::vector<GameObject*> before = Shown();
  // The offset is added to the aligned position. Item 12 ends at 1320 + 100 = 1420, so the content
  // goes to 5 + 330 - 1420 = -1085.
  list_->ForcedRefreshOffset = {5, 0};
  list_->ForcedRefresh(12);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 5.0f + 330.0f - (1320.0f + 100.0f));
  for (GameObject* c : before) EXPECT_EQ(c->transform()->localScale(), engine::Vector3(1, 1, 1));
  // Item 0 still holds its cell after the jump. The usual rule that only window items have cells
  // does not hold after a forced refresh, so `CheckModel` is not called.
  EXPECT_EQ(list_->m_CellInfos[0].obj.get(), before[0]);
  EXPECT_NE(list_->m_CellInfos[12].obj.get(), nullptr);
}

TEST_F(BaseLoopListTest, ArrowsShowByPositionOnceTheContentIsTenUnitsLonger) {
  // Cells of 10 without spacing make the content ten units long per item, against a view of 100.
  Build(true, 1, 0, 100, 100, 100, 10);
  GameObject* first = engine::ui::CreateUIObject("first", panel_->transform());
  GameObject* end = engine::ui::CreateUIObject("end", panel_->transform());
  list_->m_PointingFirstArrow.set(first);
  list_->m_PointingEndArrow.set(end);
  InitNative();
  // An arrow counts as hidden whether it is inactive or scaled to zero, so the test does not
  // depend on which way the list uses.
  auto active = [](GameObject* g) { return g->activeSelf() && g->transform()->localScale().x != 0; };
  list_->ShowList(10);  // 100: as long as the view
  EXPECT_FALSE(active(first));
  EXPECT_FALSE(active(end));
  list_->ShowList(9);
  // No number of cells of 10 makes 109, so the length is set by hand, on the rect and in the
  // list's own field alike.
  content_->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 109);
  list_->m_ContentHeight = 109;  // 9 longer
  // Makes the list judge the arrows again without laying the items out anew, which would replace
  // the length just set.
  list_->ScrollInViewRange(0);
  EXPECT_FALSE(active(first));
  EXPECT_FALSE(active(end));
  // The threshold includes the 10 itself: 110 - 100 is enough for the end arrow to show.
  list_->ShowList(11);  // 110: 10 longer, at the top
  EXPECT_FALSE(active(first));
  EXPECT_TRUE(active(end));
  content_->set_anchoredPosition({0, 10});  // at the bottom
  Tick();
  EXPECT_TRUE(active(first));
  EXPECT_FALSE(active(end));
  content_->set_anchoredPosition({0, 5});  // middle
  Tick();
  EXPECT_TRUE(active(first));
  EXPECT_TRUE(active(end));
}

TEST_F(BaseLoopListTest, ScriptCallbacksAFillRaisingAndHandlesReleasedOnce) {
  lua::LuaState lua;
  RegisterEngineLua(lua);
  // The last argument asks for the `UIScrollRect`, which the cast further down depends on.
  Build(true, 1, 0, 100, 100, 100, 20, true);
  ASSERT_TRUE(lua.DoString(R"(
    log = {}
    me = { name = "me" }
    function fill(self, cell, index, full)
      if index == 3 then error("bad item 3") end
      log[#log + 1] = tostring(self and self.name) .. ":" .. cell.name .. ":" .. index .. ":" .. tostring(full)
    end
    function rest(a, b, c, d)
      log[#log + 1] = "rest:" .. tostring(type(a) == "table" and a.name or a) .. ":" .. tostring(b)
                      .. ":" .. tostring(c and c.name) .. ":" .. tostring(d and d.name)
    end
  )"));
  // Taken before any handle is stored, so each later count reads as a number of handles held by
  // the list.
  const long base = lua::LuaRef::LiveCount();
  list_->Init(lua.GetFunction("fill"), lua.GetTable("me"));
  list_->ShowList(10);
  CheckModel("a fill raising at item 3");
  // The error is logged once and does not escape from `ShowList`: the cell of the failing item is
  // still placed and named, and the items after it are filled.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "bad item 3"), 1) << log_->Dump();
  EXPECT_EQ(list_->m_CellInfos[2].obj->name(), "2");
  EXPECT_EQ(luatest::Eval(lua, "table.concat(log, ',')"), "me:0:1:true,me:1:2:true,me:3:4:true,me:4:5:true");
  // The argument counts from 1, so 2 means the cell named "1". 0 and 99 match no cell and must not
  // fill anything, or the last log entry would differ. The fill gets nil as `full` here, where
  // `ShowList` passes true.
  list_->UpdateCell(2);
  list_->UpdateCell(0);
  list_->UpdateCell(99);
  EXPECT_EQ(luatest::Eval(lua, "log[#log]"), "me:1:2:nil");

  // Replacing, DisposeAll twice and destroying each release every handle exactly once.
  list_->SetMovementEndCallBackFunc(lua.GetFunction("rest"));
  list_->SetMovementEndCallBackFunc(lua.GetFunction("rest"));
  // Fill, table and one movement-end handle: the second setter call released the first one's.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 3);
  // Coming to rest reports the last window item and the one before it (window 0..4 here).
  static_cast<UIScrollRect*>(scroll_)->onConentMovementEnd().Invoke({0, 0});
  EXPECT_EQ(luatest::Eval(lua, "log[#log]"), "rest:me:4:4:3");
  // The empty table adds no handle, and this form of `Init` also drops the movement-end callback
  // set before.
  list_->Init(lua.GetFunction("fill"), lua.GetFunction("fill"), lua.GetFunction("rest"), lua::LuaTable());
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 3);  // fill, click, header; the earlier ones released
  list_->DisposeAll();
  list_->DisposeAll();
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 1);  // the header-button callback stays set
  list_->ShowList(4);  // still usable without callbacks
  CheckModel("no callbacks");
  // Cells destroyed from outside, pooled or shown, are replaced.
  list_->ShowList(10);
  list_->ShowList(2);
  GameObject* tpl = list_->m_CellGameObject.get(list_);
  for (auto& p : list_->poolsObj)
    if (p.get() != tpl) {
      engine::Object::DestroyImmediate(p.get());
      // One is enough, and stopping here avoids walking on through the pool after the destruction.
      break;
    }
  engine::Object::DestroyImmediate(list_->m_CellInfos[0].obj.get());
  list_->ShowList(10);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  CheckModel("replaced");
  // Fills all three callbacks again, so that destroying the list has handles to release, including
  // the header one that `DisposeAll` leaves.
  list_->Init(lua.GetFunction("fill"), lua.GetFunction("fill"), lua.GetFunction("rest"), lua::LuaTable());
  engine::Object::DestroyImmediate(list_->gameObject());
  EXPECT_EQ(lua::LuaRef::LiveCount(), base);
}

TEST_F(BaseLoopListTest, ADragThePanelAcceptsMovesThePanelNotTheList) {
  lua::LuaState lua;
  // The drag callbacks receive vectors, so the script needs these two types and nothing else of
  // the engine.
  lua::Module(lua, "engine").ValueType<engine::Vector2>().ValueType<engine::Vector3>();
  // `begin` answers with the global `take`, so the test can switch between refusing and accepting
  // without new callbacks.
  ASSERT_TRUE(lua.DoString("take = false; function begin(p, w) return take end; function finish() return true end"));
  Build(true, 1, 0, 100, 300, 100, 50);
  auto* bar = engine::ui::CreateUIObject("dragBar", panel_->transform());
  auto* drag = bar->AddComponent<LuaDragComponent>();
  drag->AddDragCallback(lua.GetFunction("begin"), lua.GetFunction("finish"));
  // While set, each drag that begins on the list is offered to this component first.
  list_->DragPanel.set(drag);
  InitNative();
  list_->ShowList(20);

  GameObject* obj = list_->gameObject();
  engine::ui::PointerEventData e(nullptr);
  e.position = {10, 10};
  using EE = engine::ui::ExecuteEvents;
  EE::Execute<engine::ui::IBeginDragHandler>(obj, e, EE::beginDragHandler);
  EXPECT_FALSE(list_->mTransmit);
  EXPECT_TRUE(scroll_->dragging());  // refused: the list scrolls itself
  // Ends the refused drag, so the next one starts from rest.
  EE::Execute<engine::ui::IEndDragHandler>(obj, e, EE::endDragHandler);

  ASSERT_TRUE(lua.DoString("take = true"));
  // Gives the list some speed before the panel takes the drag: accepting must stop it, or the list
  // would glide on afterwards.
  scroll_->set_velocity({0, 500});
  EE::Execute<engine::ui::IBeginDragHandler>(obj, e, EE::beginDragHandler);
  EXPECT_TRUE(list_->mTransmit);
  // The list's own axis is switched off while the panel has the drag, and must be on again at its
  // end.
  EXPECT_FALSE(scroll_->vertical());
  EXPECT_EQ(scroll_->velocity(), Vector2(0, 0));
  EXPECT_TRUE(drag->mActive);
  e.position = {10, 200};
  // The pointer has moved 190 units, which would scroll the list if the drag still reached it.
  EE::Execute<engine::ui::IDragHandler>(obj, e, EE::dragHandler);
  EXPECT_EQ(content_->anchoredPosition().y, 0.0f);
  EE::Execute<engine::ui::IEndDragHandler>(obj, e, EE::endDragHandler);
  EXPECT_FALSE(list_->mTransmit);
  EXPECT_TRUE(scroll_->vertical());
  // The axis is on again, so any speed left over would move the content in these frames.
  Tick(3);
  EXPECT_EQ(content_->anchoredPosition().y, 0.0f);  // nothing left to glide with
}

TEST_F(BaseLoopListTest, ScriptsChooseTheFormByArgumentCount) {
  lua::LuaState lua;
  ScriptedList(lua);
  // An empty string from `RunError` means that the script ran without error.
  ASSERT_EQ(luatest::RunError(lua, R"(
    got = {}
    me = {}
    list:Init(function(self, cell, i, full) got[#got + 1] = i .. tostring(full) end, me)
    list.m_Spacing = 0
    list:ShowList(3)
    list:ResetCount(2)
  )"), "");
  // Both `ShowList` and `ResetCount` fill each cell in view and pass true as the last argument:
  // three fills, then two.
  EXPECT_EQ(luatest::Eval(lua, "table.concat(got, ',')"), "1true,2true,3true,1true,2true");
  EXPECT_NE(luatest::RunError(lua, "list:Init(function() end)").find("\"list\": Init does not take 1 arguments"),
            std::string::npos);
  EXPECT_NE(luatest::RunError(lua, "list:ShowList(-2)").find("\"list\": ShowList count -2 is negative"),
            std::string::npos);
  EXPECT_NE(luatest::RunError(lua, "list:RefreshList(1, 2)").find("RefreshList does not take 2"), std::string::npos);
  // The template is also the first cell handed out, so it carries the name of item 0.
  EXPECT_EQ(luatest::Eval(lua, "list.m_CellGameObject.name"), "0");
}

TEST_F(BaseLoopListTest, ACountNoListCanHoldIsAScriptErrorThatLeavesTheListAsItWas) {
  lua::LuaState lua;
  ScriptedList(lua);
  ASSERT_EQ(luatest::RunError(lua, "list:Init(function() end, {}) list:ShowList(3)"), "");
  // Compared after each refused call: a count must be checked before anything is changed.
  const std::vector<std::string> before = Names();
  // The last count does not fit a 32-bit integer, so it must be refused as it stands and not wrap
  // to a smaller number that would pass.
  for (const char* call : {"list:ShowList(2000000)", "list:ShowList(1e9)", "list:ResetCount(1e12)"}) {
    const std::string err = luatest::RunError(lua, call);
    EXPECT_NE(err.find("\"list\": "), std::string::npos) << call << ": " << err;
    EXPECT_NE(err.find("more than the 1000000 items a list holds"), std::string::npos) << call << ": " << err;
    EXPECT_EQ(list_->m_MaxCount, 3);
    EXPECT_EQ(list_->m_CellInfos.size(), 3u);
    EXPECT_EQ(Names(), before);
  }
  ASSERT_EQ(luatest::RunError(lua, "list:ShowList(1000000)"), "");  // the bound itself is a list
  // One entry per item, although only the items in the window get a cell.
  EXPECT_EQ(list_->m_CellInfos.size(), 1000000u);
}

// The console's list: a BaseLoopList beside a scroll view below its `panel`, cells carrying
// "select" and "Text".
TEST_F(BaseLoopListTest, TheConsoleListsItsRecordsThroughTheRecycledList) {
  Build(true, 1, 0, 100, 300, 100, 50);
  GameObject* cell = template_;
  // These children go onto the template before the first `ShowList`, so cells copied from it have
  // them too.
  engine::ui::CreateUIObject("select", cell->transform());
  engine::ui::CreateUIObject("Text", cell->transform())->AddComponent<engine::ui::Text>();
  auto* root = engine::ui::CreateUIObject("FPS");
  auto* console = root->AddComponent<DeviceConsole>();
  auto* info = engine::ui::CreateUIObject("info", root->transform())->AddComponent<engine::ui::Toggle>();
  auto* detail = engine::ui::CreateUIObject("detail", root->transform())->AddComponent<engine::ui::Text>();
  console->btnInfo.set(info);
  console->detailText.set(detail);
  console->panel.set(panel_->transform());  // the list sits below the panel
  // The console's `list` field is not set here; within these two frames the console has to find
  // the list below its panel.
  Tick(2);
  ASSERT_NE(console->list.get(), nullptr);

  engine::Debug::Log("first");
  engine::Debug::LogWarning("second");
  engine::Debug::Log("third");
  Tick();
  console->OnClickOpenConsoleUI();
  auto text = [](GameObject* c) {
    return engine::ui::Utf16ToUtf8(c->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>()->text());
  };
  std::vector<GameObject*> cells = Shown();
  // Holds only while all records fit the window, which is six rows of 50 in a view of 300.
  ASSERT_EQ(cells.size(), console->showLogs.size());
  ASSERT_GE(cells.size(), 3u);
  // Other records may already be in the console, so the three logged above are counted from the
  // end.
  const size_t n = cells.size();
  EXPECT_NE(text(cells[n - 3]).find("first"), std::string::npos);
  EXPECT_NE(text(cells[n - 2]).find("second"), std::string::npos);
  EXPECT_EQ(cells[n - 1]->name(), std::to_string(n - 1));

  // Item n - 2 is the warning. The click must select it and put its text into the detail view.
  cells[n - 2]->GetComponent<engine::ui::Button>()->onClick().Invoke();  // the handler added on the first fill
  EXPECT_EQ(console->selectedIndex, static_cast<int>(n - 2));
  EXPECT_NE(engine::ui::Utf16ToUtf8(detail->text()).find("second"), std::string::npos);

  // Turning the toggle off must rebuild the list at once: no tick comes before the check.
  info->set_isOn(false);  // only the warning stays
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(text(Shown()[0]).find("second"), std::string::npos);
  console->OnClickClear();
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
