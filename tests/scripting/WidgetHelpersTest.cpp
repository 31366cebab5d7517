// Input-field limits and drag bars of the LuaUtil widget helpers.
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIObject.h"
#include "launcher/UiManager.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/LuaDragComponentLua.h"
#include "scripting/LuaUtilTransformLua.h"
#include "ui/input/LInputField.h"
#include "ui/effects/UIRayCast.h"

using namespace Vorkelgame;

namespace {

class WidgetHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    // Only the class and its base are bound, with no members, so the scripts here change the limit
    // through the U helper.
    lua::Module(*lua_, "Vorkelgame").Class<LInputField, engine::Component>("LInputField");
    RegisterLuaDragComponentLua(*lua_);
    RegisterLuaUtilTransform(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
  // The drag bar helper needs a CanvasScaler on the UI root. This is a separate step and not part
  // of SetUp, because one test checks what happens without it.
  void MakeUIRoot() {
    engine::GameObject* root = engine::ui::CreateUIObject("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution({1280, 720});
    UiManager::Instance().UIRoot = engine::Ref<engine::GameObject>(root);
  }
};

TEST_F(WidgetHelpersTest, InputFieldCharacterLimit) {
  auto* field = engine::GameObject::Create("input")->AddComponent<LInputField>();
  Tick();  // the weighted check joins the value-changed event at start
  SetGlobal("field", field);
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetVkInputFieldCharLimit(field, 4)"), "");
  EXPECT_EQ(field->charLimit, 4);
  // The two characters weigh 2 + 2 = 4 and use up the limit, so the first Latin letter, which
  // would make 5, is already cut.
  field->set_text(std::string_view("名字abcdef"));  // a Chinese character weighs two
  EXPECT_EQ(field->text(), u"名字");
  field->SetCharLimit(2);
  // The a weighs 1 and the pair would bring the total to 5, over the limit of 2, so the text ends
  // before the pair.
  field->set_text(u"a\U0001F600b");  // the pair (weight 4) is not cut in half
  EXPECT_EQ(field->text(), u"a");
  // A limit set later applies at the next change of the text.
  field->SetCharLimit(0);
  field->set_text(u"abcdef");
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetVkInputFieldCharLimit(field, 3)"), "");
  EXPECT_EQ(field->text(), u"abcdef");
  field->set_text(u"abcdefg");
  EXPECT_EQ(field->text(), u"abc");
  EXPECT_NE(luatest::RunError(*lua_, "U.SetVkInputFieldCharLimit(nil, 4)").find("the input field is null or destroyed"),
            std::string::npos);
}

// Walks through the answers of AddDragComponent in order: nil without a "UI" child, a new bar once
// there is one, nil again when the bar exists, and an error for a nil panel.
TEST_F(WidgetHelpersTest, DragBarsAlongTheLeftEdgeOfThePanel) {
  MakeUIRoot();
  engine::GameObject* panel = engine::ui::CreateUIObject("panel");
  panel->set_layer(5);
  SetGlobal("panel", panel);
  EXPECT_EQ(luatest::Eval(*lua_, "U.AddDragComponent(panel)"), "nil");  // no "UI" child
  engine::GameObject* ui = engine::ui::CreateUIObject("UI", panel->transform());
  auto* uiRect = static_cast<engine::RectTransform*>(ui->transform());
  uiRect->set_sizeDelta({1280, 720});

  ASSERT_EQ(luatest::RunError(*lua_, "bar = U.AddDragComponent(panel)"), "");
  auto* drag = ui->transform()->Find("dragBarXXXX")->gameObject()->GetComponent<LuaDragComponent>();
  ASSERT_NE(drag, nullptr);
  SetGlobal("made", drag);
  EXPECT_EQ(luatest::Eval(*lua_, "bar == made"), "true");
  engine::GameObject* bar = drag->gameObject();
  // The bar takes over the panel's layer; 5 was set above so that it differs from the default.
  EXPECT_EQ(bar->layer(), 5);
  EXPECT_NE(bar->GetComponent<UIRayCast>(), nullptr);
  auto* rt = static_cast<engine::RectTransform*>(bar->transform());
  EXPECT_EQ(rt->pivot(), engine::Vector2(0, 1));
  EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 1));
  EXPECT_EQ(rt->anchorMax(), engine::Vector2(0, 1));
  // With both anchors at the top left corner, the offsets are distances from that corner. The bar
  // spans x from 0 to 20 and y from -110 down to -720, hence a width of 20 and a height of 720 -
  // 110 = 610.
  EXPECT_EQ(rt->offsetMax(), engine::Vector2(20, -110));
  EXPECT_EQ(rt->offsetMin(), engine::Vector2(0, -720));
  EXPECT_FLOAT_EQ(rt->rect().width, 20.0f);
  EXPECT_FLOAT_EQ(rt->rect().height, 610.0f);
  EXPECT_EQ(bar->GetComponent<UIRayCast>()->meshVertices().size(), 0u);  // invisible

  EXPECT_EQ(luatest::Eval(*lua_, "U.AddDragComponent(panel)"), "nil");  // already there
  EXPECT_EQ(ui->transform()->childCount(), 1);
  EXPECT_NE(luatest::Eval(*lua_, "U.AddDragComponent(nil)").find("the object is null or destroyed"), std::string::npos);
}

// MakeUIRoot is left out on purpose. The error has to come before anything is created, so the "UI"
// child must still be empty.
TEST_F(WidgetHelpersTest, DragBarsNeedTheUIRootScaler) {
  engine::GameObject* panel = engine::ui::CreateUIObject("panel");
  engine::ui::CreateUIObject("UI", panel->transform());
  SetGlobal("panel", panel);
  EXPECT_NE(luatest::Eval(*lua_, "U.AddDragComponent(panel)").find("the UI root has no CanvasScaler"), std::string::npos);
  EXPECT_EQ(panel->transform()->GetChild(0)->childCount(), 0);  // nothing was made
}

}  // namespace
