// Designer fields of the UI widgets as a panel template carries them: every field read from a prefab,
// references resolved in the panel's own hierarchy (also in a copy), and the script-visible ones read
// and written through the binding.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/PlayableDirector.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/HudToolkit.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/ScriptModules.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/effects/FakeImage.h"
#include "ui/effects/GuideHighlightMask.h"
#include "ui/events/CenterOnChild.h"
#include "ui/events/MyDrag.h"
#include "ui/events/RectDragItem.h"
#include "ui/events/TechScrollRect.h"
#include "ui/input/OptimizedStandaloneInputModule.h"
#include "ui/input/VideoCG.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/UILoopList.h"
#include "ui/screen/UI3DRoot.h"

using namespace engine;
using namespace Vorkelgame;

namespace {

// Each test builds its panel afresh from one JSON template, so writes made by one test can't reach
// the next. The C++ test reads the fields directly, and the Lua test goes through the binding on
// the same data.
class UiFieldsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(RegisterScriptModules(state));
    // Two different sprites are needed so that a swapped pair of selected and normal icons fails
    // the comparison.
    Texture2D* tex = Texture2D::Create(4, 4);
    select = Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    normal = Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
  }
  // An asset reference as Instantiate's copy writes it.
  static std::string Id(const Object* o) { return AssetRefs::Write(o).dump(); }
  // Builds a reference by path, counted from the object that carries the component: "." is that
  // object, ".." its parent, "../Img" a sibling and "W1" a child. The type picks the component at
  // the end of the path, or the object itself for engine.GameObject.
  static std::string Ref(const char* path, const char* type) {
    return std::string(R"({"path": ")") + path + R"(", "type": ")" + type + R"("})";
  }
  // A panel template that sets every field to a value other than its default.
  GameObject* Panel() {
    // Shared text for the children that need a RectTransform, spliced in between the raw string
    // pieces.
    const std::string rect = R"({"type": "engine.RectTransform"})";
    // The children form groups for the checks below. Module and OldModule carry the same component
    // under two spellings of its keys. Img and Range serve as targets for references from their
    // siblings, and Tl is the one director behind all six PrizeDraw fields. Hud has two widgets
    // below it but lists only W1, so a list filled by searching the children would come out with
    // two entries. A new field needs a value here and a matching check in the tests.
    const std::string doc = R"({"format": 1, "root": {"name": "Panel", "components": [)" + rect + R"(],
      "children": [
        {"name": "Module", "components": [{"type": "OptimizedStandaloneInputModule", "fields": {
          "m_HorizontalAxis": "H2", "m_VerticalAxis": "V2", "m_SubmitButton": "S2", "m_CancelButton": "C2",
          "m_InputActionsPerSecond": 7, "m_RepeatDelay": 0.25, "m_ForceModuleActive": true}}]},
        {"name": "OldModule", "components": [{"type": "OptimizedStandaloneInputModule", "fields": {
          "horizontalAxis": "H3", "repeatDelay": 0.75, "forceModuleActive": true}}]},
        {"name": "Scroll", "components": [)" + rect + R"(, {"type": "Vorkelgame.TechScrollRect", "fields": {
          "dragLimit": true, "minX": -100, "maxX": 5, "minY": -7, "maxY": 8}},
          {"type": "CenterOnChild", "fields": {"scrollRect": )" + Ref(".", "Vorkelgame.TechScrollRect") + R"(}}]},
        {"name": "Img", "components": [)" + rect + R"(, {"type": "Vorkelgame.FakeImage"},
          {"type": "Vorkelgame.ImageLoading", "fields": {"m_progress": 0.25}}]},
        {"name": "Range", "components": [)" + rect + R"(]},
        {"name": "Drag", "components": [)" + rect + R"(, {"type": "MyDrag", "fields": {
          "canvas": )" + Ref("..", "engine.RectTransform") + R"(, "imgRect": )" + Ref("../Img", "engine.RectTransform") +
                            R"(, "rangeObject": )" + Ref("../Range", "engine.RectTransform") + R"(}},
          {"type": "RectDragItem", "fields": {"fllowT": )" + Ref("../Img", "engine.RectTransform") + R"(}}]},
        {"name": "Guide", "components": [)" + rect + R"(, {"type": "engine.UI.GuideHighlightMask", "fields": {
          "image": )" + Id(select) + R"(, "arrow": )" + Ref("../Img", "engine.RectTransform") + R"(,
          "maskColor": {"r": 0.5, "g": 0.25, "b": 0.125, "a": 0.75}, "lightType": 0, "lightSize": {"x": 30, "y": 40}}}]},
        {"name": "Cam", "components": [{"type": "engine.Camera"},
          {"type": "UICameraAdjustor", "fields": {"standard_width": 1000, "standard_height": 500}},
          {"type": "UICameraScaler", "fields": {"m_canvasTransform": )" + Ref("..", "engine.RectTransform") + R"(}}]},
        {"name": "Tl", "components": [{"type": "engine.PlayableDirector"}]},
        {"name": "Prize", "components": [{"type": "Vorkelgame.PrizeDraw", "fields": {
          "Camera": )" + Ref("../Cam", "engine.Camera") + R"(,
          "ItemList": [)" + Ref("../Img", "engine.GameObject") + ", " + Ref("../Range", "engine.GameObject") + R"(],
          "LowOrder": )" + Ref("../Tl", "engine.PlayableDirector") + R"(, "LowOnce": )" + Ref("../Tl", "engine.PlayableDirector") + R"(,
          "LowMultiple": )" + Ref("../Tl", "engine.PlayableDirector") + R"(, "HighOrder": )" + Ref("../Tl", "engine.PlayableDirector") + R"(,
          "HighOnce": )" + Ref("../Tl", "engine.PlayableDirector") + R"(, "HighMultiple": )" + Ref("../Tl", "engine.PlayableDirector") + R"(}}]},
        {"name": "Hud", "components": [{"type": "WidgetAnchorsUpdater", "fields": {"Widgets": [)" +
                            Ref("W1", "engine.Hud.Widget") + R"(]}}],
          "children": [{"name": "W1", "components": [{"type": "engine.Hud.Widget"}]},
                       {"name": "W2", "components": [{"type": "engine.Hud.Widget"}]}]},
        {"name": "Flip", "components": [{"type": "Vorkelgame.FlipPageLoopList", "fields": {
          "m_SelectIcon": )" + Id(select) + R"(, "m_NormalIcon": )" + Id(normal) + R"(}}]},
        {"name": "Facade", "components": [{"type": "Vorkelgame.UILoopList", "fields": {
          "m_SelectIcon": )" + Id(select) + R"(, "m_NormalIcon": )" + Id(normal) + R"(}}]}
      ]}})";
    // An ASSERT can't be used in a function that returns a value, so a failed parse is recorded
    // here and passed on as null. Each test then asserts on the returned panel before it looks
    // inside.
    Prefab* p = Prefab::Parse(doc, "Panel");
    EXPECT_NE(p, nullptr);
    return p ? p->Instantiate() : nullptr;
  }
  // The named child has to exist, since the result of Find is used at once. A child without the
  // component gives null.
  template <class T>
  static T* At(GameObject* panel, const char* child) {
    return panel->transform()->Find(child)->gameObject()->GetComponent<T>();
  }
  // Returns the transform itself, which can be compared directly with what a resolved
  // RectTransform reference holds.
  static Transform* Child(GameObject* panel, const char* name) { return panel->transform()->Find(name); }

  lua::LuaState state;
  Sprite* select = nullptr;
  Sprite* normal = nullptr;
};

// Runs one set of checks on the instance made from the prefab and again on a copy of that
// instance. Every expected target is looked up under the panel being checked, so a reference in
// the copy that still pointed into the first panel would fail in the second round.
TEST_F(UiFieldsTest, APanelTemplateSetsEveryFieldAndACopyPointsIntoItself) {
  GameObject* panel = Panel();
  ASSERT_NE(panel, nullptr);
  GameObject* copy = GameObject::Instantiate(panel);
  for (GameObject* p : {panel, copy}) {
    // Adds the panel's name to a failure message, which tells the two rounds apart.
    SCOPED_TRACE(p->name());
    auto* module = At<OptimizedStandaloneInputModule>(p, "Module");
    EXPECT_EQ(module->horizontalAxis(), "H2");
    EXPECT_EQ(module->verticalAxis(), "V2");
    EXPECT_EQ(module->submitButton(), "S2");
    EXPECT_EQ(module->cancelButton(), "C2");
    // Numbers such as 0.25, 0.75 and 0.125 have an exact binary form, so they pass from JSON to
    // float unchanged and can be compared with plain equality.
    EXPECT_EQ(module->inputActionsPerSecond(), 7.0f);
    EXPECT_EQ(module->repeatDelay(), 0.25f);
    EXPECT_TRUE(module->forceModuleActive());
    auto* old = At<OptimizedStandaloneInputModule>(p, "OldModule");  // the names without "m_" still read
    EXPECT_EQ(old->horizontalAxis(), "H3");
    EXPECT_EQ(old->repeatDelay(), 0.75f);
    // OldModule gives no vertical axis, and a key absent from the template leaves the component's
    // default in place.
    EXPECT_EQ(old->verticalAxis(), "Vertical");

    auto* scroll = At<TechScrollRect>(p, "Scroll");
    EXPECT_TRUE(scroll->dragLimit);
    // The four bounds all differ, so a mixed-up pair of limits would be caught.
    EXPECT_EQ(scroll->minX, -100.0f);
    EXPECT_EQ(scroll->maxX, 5.0f);
    EXPECT_EQ(scroll->minY, -7.0f);
    EXPECT_EQ(scroll->maxY, 8.0f);
    auto* center = At<CenterOnChild>(p, "Scroll");
    // A path reference is resolved from the component passed to get. Here the path is ".", so it
    // must find the scroll rect on the same object.
    EXPECT_EQ(center->scrollRect.get(center), scroll);

    EXPECT_EQ(At<ImageLoading>(p, "Img")->progress(), 0.25f);
    auto* drag = At<MyDrag>(p, "Drag");
    // Drag sits directly under the panel, so ".." is the panel's own transform.
    EXPECT_EQ(drag->canvas.get(drag), p->transform());
    EXPECT_EQ(drag->imgRect.get(drag), Child(p, "Img"));
    EXPECT_EQ(drag->rangeObject.get(drag), Child(p, "Range"));
    auto* item = At<RectDragItem>(p, "Drag");
    EXPECT_EQ(item->fllowT.get(item), Child(p, "Img"));

    auto* guide = At<ui::GuideHighlightMask>(p, "Guide");
    // An asset reference needs no owner to resolve, and both rounds expect the same sprite:
    // copying a panel shares its assets and does not duplicate them.
    EXPECT_EQ(guide->image.get(), select);
    EXPECT_EQ(guide->arrow.get(guide), Child(p, "Img"));
    // The four channels differ, so reading them in the wrong order would show.
    EXPECT_EQ(guide->maskColor, Color(0.5f, 0.25f, 0.125f, 0.75f));
    EXPECT_EQ(guide->lightType, 0);
    EXPECT_EQ(guide->lightSize, Vector2(30, 40));

    auto* adjustor = At<UICameraAdjustor>(p, "Cam");
    EXPECT_EQ(adjustor->standard_width, 1000.0f);
    EXPECT_EQ(adjustor->standard_height, 500.0f);
    auto* scaler = At<UICameraScaler>(p, "Cam");
    // The scaler's canvas is again the parent, reached this time from an object that has a camera
    // and no RectTransform in the template.
    EXPECT_EQ(scaler->m_canvasTransform.get(scaler), p->transform());

    auto* prize = At<PrizeDraw>(p, "Prize");
    EXPECT_EQ(prize->Camera.get(prize), At<Camera>(p, "Cam"));
    // Asserted before the entries are read, so that indices 0 and 1 are known to exist. The list
    // must also keep the template's order, Img and then Range.
    ASSERT_EQ(prize->ItemList.size(), 2u);
    EXPECT_EQ(prize->ItemList.get(0, prize), Child(p, "Img")->gameObject());
    EXPECT_EQ(prize->ItemList.get(1, prize), Child(p, "Range")->gameObject());
    auto* tl = At<PlayableDirector>(p, "Tl");
    // The six fields have one type, so pointers to them fit in one list. Each must resolve to the
    // single director on Tl.
    for (auto* d : {&prize->LowOrder, &prize->LowOnce, &prize->LowMultiple, &prize->HighOrder, &prize->HighOnce,
                    &prize->HighMultiple})
      EXPECT_EQ(d->get(prize), tl);

    auto* updater = At<WidgetAnchorsUpdater>(p, "Hud");
    ASSERT_EQ(updater->Widgets.size(), 1u);  // the template's list, not the widgets found below
    // W1 is a direct child of Hud, and its path in the template starts from Hud, not from the
    // panel.
    EXPECT_EQ(updater->Widgets.get(0, updater), Child(p, "Hud")->Find("W1")->gameObject()->GetComponent<hud::Widget>());

    auto* flip = At<FlipPageLoopList>(p, "Flip");
    EXPECT_EQ(flip->m_SelectIcon.get(), select);
    EXPECT_EQ(flip->m_NormalIcon.get(), normal);
    // UILoopList takes the same two icon keys as FlipPageLoopList, and both are checked because
    // each is its own component in the template.
    auto* facade = At<UILoopList>(p, "Facade");
    EXPECT_EQ(facade->m_SelectIcon.get(), select);
    EXPECT_EQ(facade->m_NormalIcon.get(), normal);
  }
  // The input module writes the names it reads.
  FieldArchive out = FieldArchive::Writer();
  // The same Fields function serves for reading and writing, and the archive passed in decides the
  // direction. Both spellings are accepted on reading, but only the one with "m_" is written, so
  // saved data never holds a field twice.
  At<OptimizedStandaloneInputModule>(panel, "Module")->Fields(out);
  EXPECT_EQ(out.json()["m_RepeatDelay"], 0.25f);
  EXPECT_FALSE(out.json().contains("repeatDelay"));
}

// The script first reads the template's values, then replaces some and reads them back, and the
// C++ checks at the end confirm that the writes reached the components. List fields are assigned
// as whole Lua tables: ItemList goes from two entries to one, Widgets from one to two.
TEST_F(UiFieldsTest, ScriptsReadAndWriteTheScriptVisibleFields) {
  GameObject* panel = Panel();
  ASSERT_NE(panel, nullptr);
  lua::LuaValue<GameObject*>::Push(state.L(), panel);
  lua_setglobal(state.L(), "panel");
  // RunError gives an empty string on success, so comparing with "" prints the Lua message when
  // something fails. The short text in each assert names the field at fault. At the end of the
  // script, a callback made with a table gets it as its first argument, so calling cb(panel, 3)
  // yields "me:Panel(Clone):3".
  ASSERT_EQ(luatest::RunError(state, R"(
    local function at(name, type) return panel.transform:Find(name).gameObject:GetComponent(type) end
    require("engine.UI.GuideHighlightMask")
    require("WidgetAnchorsUpdater")
    require("Vorkelgame.ImageLoading")
    local guide = at("Guide", "engine.UI.GuideHighlightMask")
    assert(guide.arrow == panel.transform:Find("Img"), "arrow")
    assert(guide.lightType == 0 and guide.lightSize.x == 30 and guide.maskColor.b == 0.125, "guide values")
    assert(guide.image ~= nil, "image")
    local item = at("Drag", "RectDragItem")
    assert(item.fllowT == panel.transform:Find("Img"), "fllowT")
    item.fllowT = panel.transform:Find("Range")
    assert(item.fllowT == panel.transform:Find("Range"), "fllowT written")
    assert(at("Img", "Vorkelgame.ImageLoading").progress == 0.25, "progress")
    local prize = at("Prize", "Vorkelgame.PrizeDraw")
    assert(#prize.ItemList == 2 and prize.ItemList[2].name == "Range", "ItemList")
    prize.ItemList = { panel.transform:Find("Tl").gameObject }
    assert(#prize.ItemList == 1 and prize.ItemList[1].name == "Tl", "ItemList written")
    assert(prize.Camera == at("Cam", "engine.Camera"), "Camera")
    local updater = at("Hud", "WidgetAnchorsUpdater")
    assert(#updater.Widgets == 1, "Widgets")
    local w2 = panel.transform:Find("Hud/W2").gameObject:GetComponent("engine.Hud.Widget")
    updater.Widgets = { updater.Widgets[1], w2 }
    assert(#updater.Widgets == 2 and updater.Widgets[2] == w2, "Widgets written")
    local flip = at("Flip", "Vorkelgame.FlipPageLoopList")
    assert(flip.m_SelectIcon ~= nil and flip.m_NormalIcon ~= flip.m_SelectIcon, "icons")
    -- The per-cell callback type of the loop lists.
    local seen
    local cb = Vorkelgame.BaseLoopList.CallBackFunc(function(self, cell, index) seen = self.name .. ":" .. cell.name .. ":" .. index end, {name = "me"})
    cb(panel, 3)
    assert(seen == "me:Panel(Clone):3", seen)
  )"),
            "");
  auto* updater = At<WidgetAnchorsUpdater>(panel, "Hud");
  // The size is asserted on the C++ side too, since a Lua read alone could not tell a changed
  // component from a changed script value.
  ASSERT_EQ(updater->Widgets.size(), 2u);
  auto* prize = At<PrizeDraw>(panel, "Prize");
  // Lua counts from 1 and this list from 0, so the script's ItemList[1] is entry 0 here.
  EXPECT_EQ(prize->ItemList.get(0, prize), Child(panel, "Tl")->gameObject());
}

}  // namespace
