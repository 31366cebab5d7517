// Designer fields of the rich-text classes: read from a prefab document, copied by Instantiate, and
// the pointer entry points and mesh effect reached from scripts.
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/LuaTestSupport.h"
#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/RichTextFixture.h"
#include "ui/richtext/RichTextLua.h"
#include "ui/richtext/TextGradient.h"

using Vorkelgame::EmojiUtil;
using Vorkelgame::GetEmojiCode;
using Vorkelgame::TezRichText;

namespace {

// Builds rich-text, emoji and gradient components from prefab JSON or directly in C++, then checks
// what they hold after loading, after cloning and after a Lua script has driven them. FromPrefab
// turns one root node into a live object, and the prefab tests run the same checks on it and on
// its clone. The emoji test has to tick the engine before it ends an edit, because Start makes the
// map and the subscription.
class RichTextFieldsTest : public richtexttest::RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    // Prefab text names components by string, so these types are registered before a test body
    // parses a document. TextGradient is absent because its test adds that component from C++.
    engine::TypeRegistry::Register<TezRichText>();
    engine::TypeRegistry::Register<EmojiUtil>();
    engine::TypeRegistry::Register<GetEmojiCode>();
    engine::TypeRegistry::Register<engine::ui::InputField>();
    engine::TypeRegistry::Register<engine::ui::HyperText>();
  }
  // Takes the JSON of the root node alone and wraps it in the document envelope. A failed parse
  // gives null, so callers assert on the result before touching it.
  static engine::GameObject* FromPrefab(const std::string& root) {
    engine::Prefab* prefab = engine::Prefab::Parse(R"({"format": 1, "root": )" + root + "}", "Doc");
    return prefab ? prefab->Instantiate() : nullptr;
  }
};

TEST_F(RichTextFieldsTest, APrefabCarriesTheTextColoursAndACopyKeepsThem) {
  engine::GameObject* go = FromPrefab(R"({"name": "Chat", "components": [{"type": "TezRichText", "fields": {
      "m_Text": "<b>hi</b>", "m_FontSize": 30, "m_TColor": {"r": 10, "g": 20, "b": 30, "a": 200},
      "m_IsNeedOutLine": true, "m_OutLineColor": {"r": 255, "g": 128, "b": 1, "a": 127}}}]})");
  ASSERT_NE(go, nullptr) << log_->Dump();
  // The clone is made while the list is built, before the first check runs.
  for (engine::GameObject* g : {go, engine::GameObject::Instantiate(go)}) {
    auto* t = g->GetComponent<TezRichText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TColor(), engine::Color32(10, 20, 30, 200));
    EXPECT_EQ(t->outLineColor(), engine::Color32(255, 128, 1, 127));
    EXPECT_EQ(t->text(), "<b>hi</b>");
    EXPECT_EQ(t->fontSize(), 30);
    EXPECT_TRUE(t->isNeedOutLine());
  }
  // Left out: the defaults (opaque black); out-of-range channels are clamped.
  engine::GameObject* plain = FromPrefab(R"({"name": "Plain", "components": [{"type": "TezRichText", "fields": {
      "m_OutLineColor": {"r": 300, "g": -4}}}]})");
  ASSERT_NE(plain, nullptr) << log_->Dump();
  EXPECT_EQ(plain->GetComponent<TezRichText>()->TColor(), engine::Color32(0, 0, 0, 255));
  // Red 300 clamps to 255 and green -4 to 0; blue and alpha, left out, keep 0 and 255 from the
  // default.
  EXPECT_EQ(plain->GetComponent<TezRichText>()->outLineColor(), engine::Color32(255, 0, 0, 255));
}

TEST_F(RichTextFieldsTest, EmojiFieldsComeFromThePrefabAndPointIntoItsOwnHierarchy) {
  auto* table = engine::ObjectStore::New<engine::TextAsset>(R"([{"key":"1f600","value":"grin"}])");
  // Written as a JSON reference and spliced into the prefab text, so the loaded field can be
  // compared by pointer with this very asset.
  const std::string tableRef = engine::AssetRefs::Write(table).dump();
  engine::GameObject* go = FromPrefab(R"({"name": "Demo", "components": [
      {"type": "Vorkelgame.EmojiUtil", "fields": {"patten": "[{0}]"}},
      {"type": "Vorkelgame.GetEmojiCode", "fields": {
        "txt": {"path": "Input", "type": "engine.UI.InputField"},
        "htxt": {"path": "Label", "type": "engine.UI.HyperText"},
        "jsonFile": )" + tableRef + R"(}}],
    "children": [{"name": "Input", "components": [{"type": "engine.UI.InputField"}]},
                 {"name": "Label", "components": [{"type": "engine.UI.HyperText"}]}]})");
  ASSERT_NE(go, nullptr) << log_->Dump();
  engine::GameObject* copy = engine::GameObject::Instantiate(go);
  for (engine::GameObject* g : {go, copy}) {
    SCOPED_TRACE(g->name());
    EXPECT_EQ(g->GetComponent<EmojiUtil>()->patten(), "[{0}]");
    auto* demo = g->GetComponent<GetEmojiCode>();
    // Expected targets are looked up under g itself: a clone whose references still led to the
    // source's children would fail here, while the JSON asset is shared by both.
    auto* field = g->transform()->Find("Input")->GetComponent<engine::ui::InputField>();
    auto* label = g->transform()->Find("Label")->GetComponent<engine::ui::HyperText>();
    EXPECT_EQ(demo->inputField(), field);
    EXPECT_EQ(demo->label(), label);
    EXPECT_EQ(demo->jsonFile.get(), table);
  }
  Tick();  // Start: the map from the table, the end-of-edit subscription
  auto* demo = copy->GetComponent<GetEmojiCode>();
  ASSERT_EQ(demo->emojiMap.count("1f600"), 1u);
  // A script ends an edit of the copy's field: the copy's label shows the icon tag.
  lua::LuaState s;
  Vorkelgame::RegisterEngineLua(s);
  lua::LuaValue<engine::ui::InputField*>::Push(s.L(), copy->transform()->Find("Input")->GetComponent<engine::ui::InputField>());
  lua_setglobal(s.L(), "field");
  // The decimal escapes are the UTF-8 bytes F0 9F 98 80, code point U+1F600, which matches the
  // table key 1f600. Activation comes first so that the deactivation has an edit to end.
  ASSERT_TRUE(s.DoString(R"(
    field.text = 'a\240\159\152\128'
    field:ActivateInputField()
    field:DeactivateInputField()
    left = field.text
  )")) << log_->Dump();
  EXPECT_EQ(luatest::Eval(s, "left"), "");
  EXPECT_EQ(copy->transform()->Find("Label")->GetComponent<engine::ui::HyperText>()->hyperText(),
            "a<quad class=\"1f600\">");
  // The source object's label stays empty, so the edit reached only the copy's own subscription.
  EXPECT_EQ(go->transform()->Find("Label")->GetComponent<engine::ui::HyperText>()->hyperText(), "");
}

TEST_F(RichTextFieldsTest, ScriptsReachThePointerEntryPointsAndTheGradientsMeshHook) {
  lua::LuaState s;
  Vorkelgame::RegisterEngineLua(s);
  Vorkelgame::RegisterTezRichTextLua(s);
  Vorkelgame::RegisterTextGradientLua(s);
  TezRichText* t = Make();
  // Each character takes 20 plus a gap of 8, so the link starts at 4 * 28 = 112 and ends at 112 +
  // 3 * 28 + 20 = 216. The script's point (150, -30) falls inside it on the first line.
  t->set_text("see <url=shop>this</url> now");
  lua::LuaValue<TezRichText*>::Push(s.L(), t);
  lua_setglobal(s.L(), "rt");
  auto* g = engine::GameObject::Create("Gradient")->AddComponent<Vorkelgame::TextGradient>();
  g->top = engine::Color(1, 0, 0, 1);
  g->bottom = engine::Color(0, 0, 1, 1);
  lua::LuaValue<Vorkelgame::TextGradient*>::Push(s.L(), g);
  lua_setglobal(s.L(), "gradient");
  ASSERT_TRUE(s.DoString(R"(
    clicks = {}
    rt.onLinkClick = function(arg) clicks[#clicks + 1] = arg end
    local e = engine.EventSystems.PointerEventData.New()
    e.position = engine.Vector2.New(150, -30)
    rt:OnPointerDown(e)
    rt:OnBeginDrag(e)
    rt:OnPointerClick(e)      -- during a drag: no link
    rt:OnEndDrag(e)
    rt:OnPointerUp(e)
    rt:OnPointerClick(e)      -- the link under the point
    rt:OnPointerClick(nil)
    local vh = engine.VertexHelper.New()
    vh:AddVert(engine.Vector3.New(0, 10, 0), engine.Color.New(1, 1, 1, 1), engine.Vector2.New(0, 1))
    vh:AddVert(engine.Vector3.New(10, 10, 0), engine.Color.New(1, 1, 1, 1), engine.Vector2.New(1, 1))
    vh:AddVert(engine.Vector3.New(10, 0, 0), engine.Color.New(1, 1, 1, 1), engine.Vector2.New(1, 0))
    vh:AddVert(engine.Vector3.New(0, 0, 0), engine.Color.New(1, 1, 1, 1), engine.Vector2.New(0, 0))
    gradient:ModifyMesh(vh)
    count = vh.currentVertCount
    local v = engine.UIVertex.New()
    vh:PopulateUIVertex(v, 0)
    topRed = v.color.r
    vh:PopulateUIVertex(v, count - 1)
    bottomBlue = v.color.b
    outside = pcall(function() vh:PopulateUIVertex(v, count) end)
  )")) << log_->Dump();
  // Three click calls, one entry: the click during the drag and the one with nil add nothing, and
  // nil raises no script error.
  EXPECT_EQ(luatest::Eval(s, "#clicks"), "1");
  EXPECT_EQ(luatest::Eval(s, "clicks[1]"), "shop");
  EXPECT_EQ(luatest::Eval(s, "count"), "12");  // three bands of one quad
  EXPECT_EQ(luatest::Eval(s, "topRed"), "1");
  EXPECT_EQ(luatest::Eval(s, "bottomBlue"), "1");
  // Valid indices run from 0 to 11, so index 12 is one past the end and must raise a Lua error
  // that pcall catches.
  EXPECT_EQ(luatest::Eval(s, "outside"), "false");
}

}  // namespace
