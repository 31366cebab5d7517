// Scripts drive the rich text and the emoji filter through their bindings.
#include <gtest/gtest.h>

#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "scripting/TezDelegateUtilLua.h"
#include "support/LuaTestSupport.h"
#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/RichTextFixture.h"
#include "ui/richtext/RichTextLua.h"

using Vorkelgame::TezRichText;

namespace {

// Runs Lua scripts against the rich text and the emoji filter and checks the effects from C++.
// Each test registers the bindings on a fresh Lua state before its script runs, and values come
// back through Eval as strings. Clicks go the other way, from ClickAt in C++ into the Lua
// callback.
class RichTextLuaTest : public richtexttest::RichTextTest {};

TEST_F(RichTextLuaTest, AScriptSetsTextAndCallbackAndAClickReachesIt) {
  lua::LuaState s;
  Vorkelgame::RegisterEngineLua(s);
  Vorkelgame::RegisterTezDelegateUtil(s);
  Vorkelgame::RegisterTezRichTextLua(s);
  Vorkelgame::RegisterEmojiUtilLua(s);
  Vorkelgame::RegisterTextGradientLua(s);
  TezRichText* t = Make();
  lua::LuaValue<TezRichText*>::Push(s.L(), t);
  lua_setglobal(s.L(), "rt");
  ASSERT_TRUE(s.DoString(R"(
    rt.text = 'see <url=shop>this</url> now'
    rt.fontSize = 0
    rt.onLinkClick = function(arg) clicked = arg end
    TezRichText.cIconPngPathFormat = 'Icons/{0}.png'
  )")) << log_->Dump();
  EXPECT_EQ(t->text(), "see <url=shop>this</url> now");
  // The script's size of 0 was raised to 1.
  EXPECT_EQ(t->fontSize(), 1);
  EXPECT_EQ(TezRichText::cIconPngPathFormat(), "Icons/{0}.png");
  // The accessor returns a reference to one class-wide string, so the script's value would
  // otherwise carry over into later tests.
  TezRichText::cIconPngPathFormat() = "Assets/TezRichText/Atlas/Icon/{0}.png";
  t->set_fontSize(28);
  EXPECT_TRUE(t->ClickAt({150, -30}));
  EXPECT_EQ(luatest::Eval(s, "clicked"), "shop");
  EXPECT_EQ(luatest::Eval(s, "rt.preferredHeight"), "40");
  EXPECT_EQ(luatest::Eval(s, "rt.flexibleWidth"), "-1");
  EXPECT_EQ(luatest::Eval(s, "rt.font == nil"), "true");  // no class-wide font set

  // A delegate made by TezDelegateUtil works too.
  ASSERT_TRUE(s.DoString("rt.onLinkClick = TezDelegateUtil.OnLuaCallback(function(a) other = a end)")) << log_->Dump();
  EXPECT_TRUE(t->ClickAt({150, -30}));
  EXPECT_EQ(luatest::Eval(s, "other"), "shop");
}

TEST_F(RichTextLuaTest, ScriptsFilterEmojiThroughTheInstance) {
  lua::LuaState s;
  Vorkelgame::RegisterEngineLua(s);
  Vorkelgame::RegisterEmojiUtilLua(s);
  auto* e = engine::GameObject::Create("Emoji")->AddComponent<Vorkelgame::EmojiUtil>();
  // An entry with a key and no value is enough for the filter, and no tick is needed since the
  // table is loaded directly.
  e->LoadTable(R"([{"key":"1f600"}])");
  ASSERT_TRUE(s.DoString(R"(
    local u = Vorkelgame.EmojiUtil.Instance
    marked = u:GetEmoji('a\240\159\152\128b')
    plain = u:ReplaceEmoji('a\240\159\152\128b')
    u.patten = '[{0}]'
    again = u:GetEmoji('\240\159\152\128')
  )")) << log_->Dump();
  // The default marks are U+250F and U+2513 around the key. The literal is split because a hex
  // escape would swallow the hex digits that follow it.
  EXPECT_EQ(luatest::Eval(s, "marked"), "a\xE2\x94\x8F" "1f600\xE2\x94\x93" "b");
  EXPECT_EQ(luatest::Eval(s, "plain"), "ab");
  EXPECT_EQ(luatest::Eval(s, "again"), "[1f600]");
}

}  // namespace
