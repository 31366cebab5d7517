/*
 * Builds a small chat list scene in code and checks row layout, pull-to-load, cell recycling and
 * the release of Lua handles. The fixture wires a ScrollRect, a template row, a measuring text and
 * a spinner to a ChatList, then hands the list two Lua functions and a table. Rows go in through
 * ShowList, from C++ or from Lua, and results are read back from the list's arrays, the content
 * rect and the Lua globals fills and loads. The pull test also injects mouse input and advances
 * frames with Tick, since the list reacts to the content position and the button state over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "scripting/LuaHelper.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/lists/ChatList.h"
#include "ui/lists/ListsLua.h"

using namespace Vorkelgame;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Anchors and pivot all sit at the parent's top left corner, so sizeDelta is the real size and y
// runs negative going down. The position checks below depend on both. The object must carry a
// RectTransform.
RectTransform* TopLeft(GameObject* go, float w, float h) {
  auto* r = dynamic_cast<RectTransform*>(go->transform());
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_sizeDelta({w, h});
  return r;
}

// A 300 × 400 view, rows 300 × 60, a measuring text 300 wide at font size 24, a spinner.
class ChatListTest : public testsupport::EngineTest {
 protected:
  // Init comes last because it works on what is set before it: the scroll content, the Talk object
  // with its "Text" child, and the spacing.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEngineLua(lua_);
    RegisterChatListLua(lua_);
    // fill writes one entry per call in the form table:cell:index:kind, and load counts its calls.
    // A failed ASSERT in SetUp keeps the test body from running, so a broken script is not
    // mistaken for a layout error.
    ASSERT_TRUE(lua_.DoString(R"(
      me = { name = "me" }
      fills = {}
      loads = 0
      function fill(self, cell, index, kind) fills[#fills + 1] = self.name .. ":" .. cell.name .. ":" .. index .. ":" .. kind end
      function load(self) loads = loads + 1 end
    )"));
    panel_ = engine::ui::CreateUIObject("panel");
    obj_ = engine::ui::CreateUIObject("chat", panel_->transform());
    TopLeft(obj_, 300, 400);
    scroll_ = obj_->AddComponent<engine::ui::ScrollRect>();
    scroll_->set_horizontal(false);
    // Lets the content stand beyond its top edge, which the pull test needs when it places it at
    // -85 and -95.
    scroll_->set_movementType(engine::ui::ScrollRect::MovementType::Unrestricted);
    GameObject* content = engine::ui::CreateUIObject("Content", obj_->transform());
    content_ = TopLeft(content, 300, 400);
    scroll_->set_content(content_);
    TopLeft(engine::ui::CreateUIObject("Row", content->transform()), 300, 60);
    GameObject* talk = engine::ui::CreateUIObject("Talk", obj_->transform());
    GameObject* textGo = engine::ui::CreateUIObject("Text", talk->transform());
    TopLeft(textGo, 300, 30);
    text_ = textGo->AddComponent<engine::ui::Text>();
    text_->set_fontSize(24);
    anim_ = engine::ui::CreateUIObject("spinner", obj_->transform());
    list_ = obj_->AddComponent<ChatList>();
    list_->TalkImage.set(talk);
    list_->loadAnim.set(anim_);
    list_->SpaceBetween = 10;
    lua::LuaValue<ChatList*>::Push(lua_.L(), list_);
    lua_setglobal(lua_.L(), "chat");
    list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("load"), lua_.GetTable("me"));
  }
  // Lines of a text as the list counts them: its preferred height over the font size, truncated.
  int Lines(const std::string& s) {
    // Overwrites the same Text the list measures with, so both share font size and width. A
    // preferred height of 72 gives 72 / 24 = 3 lines, and 95 still truncates to 3.
    text_->set_text(std::string_view(s));
    return static_cast<int>(std::floor(text_->preferredHeight() / 24.0f));
  }

  // gtest runs TearDown before it destroys the fixture's members, so the Lua state still exists
  // while the base class tears down.
  lua::LuaState lua_;
  GameObject* panel_ = nullptr;
  GameObject* obj_ = nullptr;
  GameObject* anim_ = nullptr;
  engine::ui::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  engine::ui::Text* text_ = nullptr;
  ChatList* list_ = nullptr;
};

TEST_F(ChatListTest, RowHeightsTopsAndTheFirstFills) {
  EXPECT_GT(list_->m_TextHeight, 0.0f);
  EXPECT_EQ(list_->m_CellGameObject->name(), "copyCell");
  // The template stays inactive under its own name; the cells on show are named after their
  // zero-based row.
  EXPECT_FALSE(list_->m_CellGameObject->activeSelf());
  // One line 30 high, the template 60 high, font size 24: a text of three lines (preferred height
  // 72 to 95) is 30 x 2 + 60 = 120 high, one line is 60; each row adds dtHeight 5.
  list_->m_TextHeight = 30;
  // The expected heights below hold only for these line counts, so other font metrics stop the
  // test here.
  ASSERT_EQ(Lines("one\ntwo\nthree"), 3);
  ASSERT_EQ(Lines("hi"), 1);
  // The doubled backslash leaves \n for Lua to turn into a line break. The 5 is the dtHeight added
  // to each measured row.
  ASSERT_TRUE(lua_.DoString("chat:ShowList({'@1|fixed', 'one\\ntwo\\nthree', 'hi'}, 5)"));
  ASSERT_EQ(list_->cellSizeArray.size(), 3u);
  // A single line of text would give 60 + 5 = 65 by the line rule, so this row's height does not
  // come from its line count.
  EXPECT_EQ(list_->cellSizeArray[0].y, 175.0f);
  const float h1 = 120 + 5, h2 = 60 + 5;
  EXPECT_FLOAT_EQ(list_->cellSizeArray[1].y, h1);
  EXPECT_FLOAT_EQ(list_->cellSizeArray[2].y, h2);
  EXPECT_EQ(list_->cellPosArray[0].y, -10.0f);
  // A row's top is the previous top minus the previous height minus SpaceBetween: -10 - 175 - 10 =
  // -195.
  EXPECT_FLOAT_EQ(list_->cellPosArray[1].y, -10.0f - 175.0f - 10.0f);
  // The rows and three gaps of 10 add up to 175 + 125 + 65 + 30 = 395, so the view height of 400
  // wins here.
  EXPECT_FLOAT_EQ(content_->rect().height, std::max(175.0f + h1 + h2 + 30.0f, 400.0f));
  // The cell's name counts from 0 while the index given to the script counts from 1.
  EXPECT_EQ(luatest::Eval(lua_, "fills[1]"), "me:0:1:0");
  EXPECT_EQ(luatest::Eval(lua_, "#fills"), "3");
  EXPECT_EQ(list_->maxHeight, 175.0f);

  // The text form drops a trailing "|"; an empty list shows nothing over the view's height.
  list_->ShowList(std::string("a|b|"));
  EXPECT_EQ(list_->listNum, 2);
  list_->ShowList(std::vector<std::string>{});
  EXPECT_EQ(list_->listNum, 0);
  EXPECT_FLOAT_EQ(content_->rect().height, 400.0f);
  EXPECT_EQ(list_->maxHeight, 175.0f);  // never lowered
  EXPECT_NE(luatest::RunError(lua_, "chat:ShowList({'a'}, true, 1, 2)").find("\"chat\": ShowList does not take 4"),
            std::string::npos);
}

TEST_F(ChatListTest, PullToLoadArmsOnceAndFiresOnRelease) {
  std::vector<std::string> rows(30, "hi");
  list_->ShowList(rows);
  const int listeners = scroll_->onValueChanged().GetListenerCount();
  list_->Init(lua_.GetFunction("fill"), lua_.GetFunction("load"), lua_.GetTable("me"));  // again: no second listener
  EXPECT_EQ(scroll_->onValueChanged().GetListenerCount(), listeners);
  list_->ShowList(rows);
  // The button stays down during the pull, because the load is tied to its release.
  engine::Input::InjectMouse({10, 10}, 0, true);
  content_->set_anchoredPosition({0, -85});
  Tick();
  EXPECT_TRUE(anim_->activeSelf());
  EXPECT_TRUE(list_->isMaxRange);
  content_->set_anchoredPosition({0, -95});
  Tick();
  // The pull stops at -90: the content was put at -95 and is moved back within the frame.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, -90.0f);
  EXPECT_EQ(luatest::Eval(lua_, "loads"), "0");
  engine::Input::InjectMouse({10, 10}, 0, false);
  Tick();
  EXPECT_EQ(luatest::Eval(lua_, "loads"), "1");
  EXPECT_FALSE(anim_->activeSelf());
  // Pulling again before the next ShowList does nothing.
  engine::Input::InjectMouse({10, 10}, 0, true);
  // -88 lies beyond the -85 that armed the list before, so it is the missing ShowList that holds
  // the load back, not too short a pull.
  content_->set_anchoredPosition({0, -88});
  Tick();
  engine::Input::InjectMouse({10, 10}, 0, false);
  Tick();
  EXPECT_EQ(luatest::Eval(lua_, "loads"), "1");

  // Scrolling recycles: only rows near the view have cells, and they are the rows' own.
  content_->set_anchoredPosition({0, 1000});
  Tick();
  int shown = 0;
  // cellObjArray has a slot per row, null while the row has no cell. A cell must carry its row's
  // number and top, or a reused one would show up in the wrong place.
  for (size_t i = 0; i < list_->cellObjArray.size(); ++i)
    if (GameObject* c = list_->cellObjArray[i].get()) {
      ++shown;
      EXPECT_EQ(c->name(), std::to_string(i));
      EXPECT_FLOAT_EQ(c->transform()->localPosition().y, list_->cellPosArray[i].y);
    }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 30);
}

TEST_F(ChatListTest, ErrorsAndTheHandlesReleasedByThePanelReset) {
  const long base = lua::LuaRef::LiveCount();
  LuaHelper::ResetAllBehaviour(panel_);
  // Init took three handles (fill, load and me). The reset starts at the parent panel and reaches
  // the list below it.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base - 3);
  list_->DisposeAll();
  // Disposing after the reset must not release the handles a second time.
  EXPECT_EQ(lua::LuaRef::LiveCount(), base - 3);
  GameObject* other = engine::ui::CreateUIObject("noText");
  auto* s = other->AddComponent<engine::ui::ScrollRect>();
  s->set_content(TopLeft(engine::ui::CreateUIObject("Content", other->transform()), 10, 10));
  // Content and Row are present, so the absent "Text" under Talk is what Init reports, together
  // with the object's name.
  engine::ui::CreateUIObject("Row", s->content()->transform());
  auto* bad = other->AddComponent<ChatList>();
  bad->TalkImage.set(engine::ui::CreateUIObject("Talk", other->transform()));
  try {
    bad->Init(lua::LuaFunction(), lua::LuaTable());
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"noText\": TalkImage needs a child \"Text\""), std::string::npos);
  }
}

}  // namespace
