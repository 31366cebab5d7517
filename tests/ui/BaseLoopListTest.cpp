#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "foundation/DeviceConsole.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "scripting/LuaDragComponent.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "ui/BaseLoopList.h"

using namespace Vorkelgame;

namespace {

engine::RectTransform* Rect(engine::GameObject* go) { return go->AddComponent<engine::RectTransform>(); }

class BaseLoopListTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    panel_ = engine::GameObject::Create("panel");
    Rect(panel_);
    auto* listObj = engine::GameObject::Create("list");
    Rect(listObj)->set_sizeDelta({100, 300});
    listObj->transform()->SetParent(panel_->transform(), false);
    list_ = listObj->AddComponent<BaseLoopList>();
    list_->set_horizontal(false);
    auto* content = engine::GameObject::Create("Content");
    content_ = Rect(content);
    content->transform()->SetParent(listObj->transform(), false);
    content_->set_anchorMin({0, 1});
    content_->set_anchorMax({1, 1});
    content_->set_pivot({0.5f, 1});
    content_->set_sizeDelta({0, 0});
    auto* cell = engine::GameObject::Create("Cell");
    auto* cellRect = Rect(cell);
    cell->transform()->SetParent(content->transform(), false);
    cellRect->set_anchorMin({0, 1});
    cellRect->set_anchorMax({1, 1});
    cellRect->set_pivot({0.5f, 1});
    cellRect->set_sizeDelta({0, 50});
    list_->set_content(content_);
    list_->set_viewport(listObj->GetComponent<engine::RectTransform>());
    list_->cellTemplate.set(cellRect);
    list_->Init([this](engine::GameObject* c, int index) { fills_.emplace_back(c->name(), index); });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (engine::GameObject* c : list_->visibleCells()) out.push_back(c->name());
    return out;
  }

  engine::GameObject* panel_ = nullptr;
  BaseLoopList* list_ = nullptr;
  engine::RectTransform* content_ = nullptr;
  std::vector<std::pair<std::string, int>> fills_;
};

TEST_F(BaseLoopListTest, ShowsTheVisibleCellsNamedFromZeroAndFilledFromOne) {
  list_->ShowList(100);
  // 300 / 50 = 6 rows, plus one.
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  ASSERT_EQ(fills_.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(fills_[static_cast<size_t>(i)], std::make_pair(std::to_string(i), i + 1));
  EXPECT_FLOAT_EQ(content_->rect().height, 5000.0f);
  EXPECT_FLOAT_EQ(list_->visibleCells()[2]->GetComponent<engine::RectTransform>()->anchoredPosition().y, -100.0f);

  // Scrolled by 5.2 rows: entries 5..11 show; only the new ones are filled.
  fills_.clear();
  content_->set_anchoredPosition({0, 260});
  Tick();
  EXPECT_EQ(list_->firstIndex(), 5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11"}));
  ASSERT_EQ(fills_.size(), 5u);
  EXPECT_EQ(fills_.front(), std::make_pair(std::string("7"), 8));
  EXPECT_EQ(fills_.back(), std::make_pair(std::string("11"), 12));

  // A new count starts again at the original position.
  fills_.clear();
  list_->ShowList(3);
  EXPECT_EQ(content_->anchoredPosition().y, 0.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(fills_.size(), 3u);
  list_->ShowList(0);
  EXPECT_TRUE(list_->visibleCells().empty());
  EXPECT_FLOAT_EQ(content_->rect().height, 0.0f);
  // A cell destroyed from outside is made again.
  list_->ShowList(2);
  engine::Object::DestroyImmediate(list_->visibleCells()[0]);
  list_->ShowList(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1"}));
}

TEST_F(BaseLoopListTest, ADragTheDragBarAcceptsMovesThePanelNotTheList) {
  lua::LuaState lua;
  lua::Module(lua, "engine").ValueType<engine::Vector2>().ValueType<engine::Vector3>();
  ASSERT_TRUE(lua.DoString("take = false; function begin(p, w) return take end; function finish() return true end"));
  auto* bar = engine::GameObject::Create("dragBarXXXX");
  bar->transform()->SetParent(panel_->transform(), false);
  auto* drag = bar->AddComponent<LuaDragComponent>();
  drag->AddDragCallback(lua.GetFunction("begin"), lua.GetFunction("finish"));
  list_->ShowList(20);

  engine::ui::PointerEventData e(nullptr);
  e.position = {10, 10};
  list_->OnBeginDrag(e);
  EXPECT_TRUE(list_->dragging());  // refused: the list scrolls itself
  list_->OnEndDrag(e);
  EXPECT_FALSE(list_->dragging());

  ASSERT_TRUE(lua.DoString("take = true"));
  list_->set_velocity({0, 500});
  list_->OnBeginDrag(e);
  EXPECT_FALSE(list_->dragging());  // handed over to the panel
  EXPECT_EQ(list_->velocity(), engine::Vector2(0, 0));
  EXPECT_TRUE(drag->mActive);
  e.position = {10, 200};
  list_->OnDrag(e);
  EXPECT_EQ(content_->anchoredPosition().y, 0.0f);
  list_->OnEndDrag(e);
  EXPECT_FALSE(list_->dragging());
}

// The console's list: a BaseLoopList on its `panel`, with cells carrying "select" and "Text".
TEST_F(BaseLoopListTest, TheConsoleListsItsRecordsThroughTheRecycledList) {
  engine::GameObject* cell = list_->cellTemplate.get(list_)->gameObject();
  cell->AddComponent<engine::ui::Button>();
  engine::ui::CreateUIObject("select", cell->transform());
  engine::ui::CreateUIObject("Text", cell->transform())->AddComponent<engine::ui::Text>();
  auto* root = engine::ui::CreateUIObject("FPS");
  auto* console = root->AddComponent<DeviceConsole>();
  auto* info = engine::ui::CreateUIObject("info", root->transform())->AddComponent<engine::ui::Toggle>();
  auto* detail = engine::ui::CreateUIObject("detail", root->transform())->AddComponent<engine::ui::Text>();
  console->btnInfo.set(info);
  console->detailText.set(detail);
  console->panel.set(panel_->transform());  // the list sits below the panel
  Tick(2);
  ASSERT_NE(console->list.get(), nullptr);

  engine::Debug::Log("first");
  engine::Debug::LogWarning("second");
  engine::Debug::Log("third");
  Tick();
  console->OnClickOpenConsoleUI();
  auto text = [](engine::GameObject* c) {
    return engine::ui::Utf16ToUtf8(c->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>()->text());
  };
  std::vector<engine::GameObject*> cells = list_->visibleCells();
  ASSERT_EQ(cells.size(), console->showLogs.size());
  ASSERT_GE(cells.size(), 3u);
  const size_t n = cells.size();
  EXPECT_NE(text(cells[n - 3]).find("first"), std::string::npos);
  EXPECT_NE(text(cells[n - 2]).find("second"), std::string::npos);
  EXPECT_EQ(cells[n - 1]->name(), std::to_string(n - 1));

  cells[n - 2]->GetComponent<engine::ui::Button>()->onClick().Invoke();  // the handler added on the first fill
  EXPECT_EQ(console->selectedIndex, static_cast<int>(n - 2));
  EXPECT_NE(engine::ui::Utf16ToUtf8(detail->text()).find("second"), std::string::npos);

  info->set_isOn(false);  // only the warning stays
  ASSERT_EQ(list_->visibleCells().size(), 1u);
  EXPECT_NE(text(list_->visibleCells()[0]).find("second"), std::string::npos);
  console->OnClickClear();
  EXPECT_TRUE(list_->visibleCells().empty());
}

}  // namespace
