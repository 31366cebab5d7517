/*
 * Checks a list of collapsible groups: where headers and cells are placed, which callbacks run,
 * how open states carry over and which input is refused. A text such as "3|3" gives the cell count
 * of each group, and ShowList turns it into headers and cells under the scroll content. Three Lua
 * callbacks write into a shared log table, so a test can compare the exact order of fills and
 * clicks. Group and cell numbers passed to the list and its callbacks start at 1, while
 * m_ExpandInfos and object names start at 0. The last part covers the UILoopList facade that
 * creates such a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/UILoopList.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Gives null for an object whose transform is not a RectTransform, so it is meant for UI objects.
RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

RectTransform* TopLeft(GameObject* go, float w, float h) {
  RectTransform* r = Rt(go);
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_sizeDelta({w, h});
  return r;
}

// A 200 × 400 vertical view; cells 200 × 40, headers ("Button") 200 × 60 with a "background", spacing 10.
class ExpandLoopListTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEngineLua(lua_);
    // Each callback appends one line to log. n prints "nil" for a missing object, which tells a
    // header fill (no cell, cell number -1) from a cell fill.
    ASSERT_TRUE(lua_.DoString(R"(
      me = { name = "me" }
      log = {}
      local function n(o) return o and o.name or "nil" end
      function fill(self, header, cell, g, c, open)
        log[#log + 1] = "fill " .. n(header) .. " " .. n(cell) .. " " .. g .. " " .. c .. " " .. tostring(open)
      end
      function click(self, header, cell, g, c, open) log[#log + 1] = "click " .. n(cell) .. " " .. g .. " " .. c end
      function head(self, g, open, header) log[#log + 1] = "head " .. g .. " " .. tostring(open) .. " " .. n(header) end
    )"));
    obj_ = engine::ui::CreateUIObject("groups");
    Rt(obj_)->set_sizeDelta({200, 400});
    scroll_ = obj_->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_horizontal(false);
    GameObject* content = engine::ui::CreateUIObject("Content", obj_->transform());
    content_ = TopLeft(content, 200, 400);
    scroll_->set_content(content_);
    // The list finds its parts by what is built here: "Cell" is the row template, "Button" the
    // header template, and its "background" grows with an open group.
    TopLeft(engine::ui::CreateUIObject("Cell", content->transform()), 200, 40);
    GameObject* button = engine::ui::CreateUIObject("Button", content->transform());
    TopLeft(button, 200, 60);
    TopLeft(engine::ui::CreateUIObject("background", button->transform()), 200, 60);
    list_ = obj_->AddComponent<ExpandLoopList>();
    list_->m_Spacing = 10;
    list_->m_BackgroundMargin = 25;
  }
  // Kept apart from SetUp so that a test can change settings such as m_IsShowExpand before the
  // list is initialised.
  void Init() {
    list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("click"), lua_.GetFunction("head"), lua_.GetTable("me"));
  }
  // g counts from 0 here, unlike the list's own methods. The result is null for a hidden group, so
  // HeaderY must not be asked for one.
  GameObject* Header(int g) { return list_->m_ExpandInfos[static_cast<size_t>(g)].button.get(); }
  float HeaderY(int g) { return Rt(Header(g))->anchoredPosition().y; }
  std::string Log() { return luatest::Eval(lua_, "table.concat(log, ', ')"); }
  // An ASSERT in a helper leaves only the helper, so the test would go on with the old log after a
  // failure.
  void ClearLog() { ASSERT_TRUE(lua_.DoString("log = {}")); }

  lua::LuaState lua_;
  GameObject* obj_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  ExpandLoopList* list_ = nullptr;
};

TEST_F(ExpandLoopListTest, HiddenGroupsCloseUpAndTheLastGroupStaysReachable) {
  // With this off, a group without cells gets no header and takes up no space.
  list_->m_IsShowExpand = false;
  Init();
  EXPECT_EQ(list_->m_ExpandButtonHeight, 60.0f);
  list_->ShowList("2|0|3");
  EXPECT_EQ(Header(0)->name(), "0");
  EXPECT_EQ(Header(1), nullptr);
  EXPECT_EQ(Header(2)->name(), "2");
  EXPECT_EQ(HeaderY(0), -10.0f);
  // The first header takes 10 + 60 and a gap of 10 follows, so the next one starts at -80.
  EXPECT_EQ(HeaderY(2), -80.0f);  // in the hidden group's place
  // Two headers with a gap above each: 2 x (10 + 60) = 140. The height is not raised to the view's
  // 400.
  EXPECT_FLOAT_EQ(content_->rect().height, 140.0f);
  list_->OnClickExpand(3);
  // Group 3 is the last one by number although just two headers show. Its three cells add 3 x (40
  // + 10) = 150 to the 140.
  EXPECT_FLOAT_EQ(content_->rect().height, 290.0f);
  GameObject* last = list_->m_ExpandInfos[2].cellInfos[2].obj.get();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name(), "2-2");
  EXPECT_FLOAT_EQ(Rt(last)->anchoredPosition().y - 40.0f, -290.0f);  // the last cell ends at the content's end
  // Opening fills the cells first and the header last, now with open set to true. No "head" entry
  // follows, because a direct OnClickExpand call does not report as a header click does.
  EXPECT_EQ(Log(), "fill 0 nil 1 -1 false, fill 2 nil 3 -1 false, fill 2 2-0 3 1 true, fill 2 2-1 3 2 true, "
                   "fill 2 2-2 3 3 true, fill 2 nil 3 -1 true");
}

TEST_F(ExpandLoopListTest, ATogglesMovesTheNextHeaderAndStatesSurviveTheSameGroups) {
  Init();
  list_->ShowList("3|3");
  EXPECT_EQ(HeaderY(1), -80.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 140.0f);
  ClearLog();
  Header(0)->GetComponent<engine::ui::Button>()->onClick().Invoke();  // a header click toggles and reports
  // The three open cells push the next header down by 3 x 50, from -80 to -230.
  EXPECT_EQ(HeaderY(1), -230.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 290.0f);
  // An open background spans the header (60), its cells (150) and m_BackgroundMargin (25), 235 in
  // all.
  EXPECT_EQ(Rt(Header(0)->transform()->Find("background")->gameObject())->rect().height, 60.0f + 150.0f + 25.0f);
  // Only the toggled group is filled again; group 2 merely moves. The header report comes after
  // the fills, so the script sees a finished group.
  EXPECT_EQ(Log(), "fill 0 0-0 1 1 true, fill 0 0-1 1 2 true, fill 0 0-2 1 3 true, fill 0 nil 1 -1 true, "
                   "head 1 true 0");
  ClearLog();
  list_->m_ExpandInfos[0].cellInfos[1].obj->GetComponent<engine::ui::Button>()->onClick().Invoke();
  // The cell named 0-1 is group 1, cell 2 for the script.
  EXPECT_EQ(Log(), "click 0-1 1 2");

  list_->ShowList("3|3");  // same groups: group 1 stays open
  EXPECT_TRUE(list_->m_ExpandInfos[0].isExpand);
  EXPECT_EQ(HeaderY(1), -230.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 290.0f);
  list_->ContractButton(1);
  list_->ContractButton(1);  // already closed: nothing
  EXPECT_EQ(HeaderY(1), -80.0f);
  EXPECT_FLOAT_EQ(content_->rect().height, 140.0f);
  EXPECT_EQ(Rt(Header(0)->transform()->Find("background")->gameObject())->rect().height, 60.0f);
  // Opens a second group, so the reset below has open states to discard.
  list_->ExpandButton(2);
  EXPECT_TRUE(list_->m_ExpandInfos[1].isExpand);
  list_->ShowList("1|1|1");  // another number of groups: every group back to m_IsExpand
  for (auto& e : list_->m_ExpandInfos) EXPECT_FALSE(e.isExpand);
  list_->m_IsExpand = true;
  // Going from three groups to two triggers the reset again, this time to open.
  list_->ShowList("0|2");
  // The header of the empty first group exists here, unlike in the test that hides such groups.
  // Its background stays at 60 and does not become 60 + 0 + 25 = 85.
  EXPECT_TRUE(list_->m_ExpandInfos[0].isExpand);
  // An open group without cells keeps its background at the origin size.
  EXPECT_EQ(Rt(Header(0)->transform()->Find("background")->gameObject())->rect().height, 60.0f);
}

TEST_F(ExpandLoopListTest, RefreshListOpensTheGroupAndPutsTheCellAtTheTop) {
  Init();
  list_->RefreshList("3|3", 2, 3);
  EXPECT_TRUE(list_->m_ExpandInfos[1].isExpand);
  EXPECT_FLOAT_EQ(content_->rect().height, 290.0f);
  // Header 2 starts at 80 and ends at 140, so its cells start at 150, 200 and 250. The offset of
  // 250 is kept although the content, 290 high, is shorter than the view.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 250.0f);
  ASSERT_NE(list_->m_ExpandInfos[1].cellInfos[2].obj.get(), nullptr);
  EXPECT_EQ(list_->m_ExpandInfos[1].cellInfos[2].obj->name(), "1-2");
  ClearLog();
  // The form with only a group number fills that group's cells again and needs no new counts.
  list_->RefreshList(2);
  EXPECT_NE(Log().find("fill 1 1-2 2 3 true"), std::string::npos);
  // Scrolling to the first group brings the content back to its top.
  list_->ScrollInViewRange(1);
  EXPECT_EQ(content_->anchoredPosition().y, 0.0f);
}

TEST_F(ExpandLoopListTest, BadInputIsAnErrorNamingTheListAndHandlesAreReleased) {
  const long base = lua::LuaRef::LiveCount();
  Init();
  // Four handles: the fill, click and header callbacks and the table.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 4);
  EXPECT_THROW(list_->ShowList("2|x"), std::invalid_argument);
  // An empty last count is an error in this list; it is not dropped as a trailing separator.
  EXPECT_THROW(list_->ShowList("2|"), std::invalid_argument);
  EXPECT_THROW(list_->ShowList("-1"), std::invalid_argument);
  list_->ShowList("1|2");
  EXPECT_THROW(list_->ShowList("1|1000000000"), std::invalid_argument);  // more cells than a list holds
  EXPECT_EQ(list_->m_ExpandInfos.size(), 2u);
  EXPECT_THROW(list_->OnClickExpand(3), std::out_of_range);
  // Numbers start at 1, so 0 is out of range, just as 3 is with two groups.
  EXPECT_THROW(list_->ExpandButton(0), std::out_of_range);
  try {
    list_->RefreshList("1|2", 2, 5);
    FAIL();
  } catch (const std::out_of_range& e) {
    // Group 2 has two cells, so the message gives 1-2 as the valid range next to the list's name.
    EXPECT_NE(std::string(e.what()).find("\"groups\": RefreshList cell 5 is outside 1-2"), std::string::npos);
  }
  list_->DisposeAll();
  list_->DisposeAll();
  // Of the four handles three are released, once, however often DisposeAll is called.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 1);  // the header callback stays set
  // The three-function Init keeps it too: a header click still reports.
  list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("click"), lua_.GetTable("me"));
  list_->ShowList("1|2");
  ClearLog();
  Header(0)->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_NE(Log().find("head 1 true 0"), std::string::npos) << Log();
  list_->DisposeAll();
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 1);
  Init();  // a new header callback replaces (and releases) the one kept
  // Three new handles come on top of the kept one, and the header callback is swapped: 1 + 3 = 4.
  // Five would mean the old callback had leaked.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base + 4);
  engine::Object::DestroyImmediate(obj_);
  // Destroying the object releases all four, including the header callback that DisposeAll leaves
  // in place.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base);

  // The facade: ExpandButton on another kind is an error.
  GameObject* other = engine::ui::CreateUIObject("plain");
  auto* facade = other->AddComponent<UILoopList>();
  // ListInit creates the actual list behind the facade, so it has to run before the facade is
  // used. The default kind has no groups to open.
  facade->ListInit();
  EXPECT_THROW(facade->ExpandButton(1), std::logic_error);
  GameObject* grouped = engine::ui::CreateUIObject("grouped");
  auto* expandFacade = grouped->AddComponent<UILoopList>();
  // The kind and the settings must be in place before ListInit, which picks the list type and
  // passes m_IsExpand on to it.
  expandFacade->m_ListType = ListType::ExpandList;
  expandFacade->m_IsExpand = true;
  auto* made = dynamic_cast<ExpandLoopList*>(expandFacade->ListInit());
  ASSERT_NE(made, nullptr);
  // No margin is set in this part, so 25 is what a list made through the facade starts with; the
  // fixture's own list gets it by hand.
  EXPECT_EQ(made->m_BackgroundMargin, 25.0f);
  EXPECT_TRUE(made->m_IsExpand);
}

}  // namespace
