// The UI events, tweens and widgets as scripts use them, registered through the one module list.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ExecuteEvents.h"
#include "scripting/LuaHelper.h"
#include "scripting/ScriptModules.h"
#include "UiEventsFixture.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/TweenController.h"
#include "ui/events/UITabUtil.h"

using namespace Vorkelgame;

namespace {

class UiEventsLuaTest : public uitest::UiEventsTest {
 protected:
  // The engine module is skipped by name because the base SetUp has already registered it on this
  // state.
  void SetUp() override {
    UiEventsTest::SetUp();
    // The fixture registered the engine classes; the rest of the one module list follows.
    for (const ScriptModule& m : ScriptModuleList())
      if (std::string(m.name) != "Engine") m.Register(state);
  }
};

// The point (120, 130) lies inside the button's 100 to 300 by 100 to 200 area, so the click
// travels the full way from mouse input through the raycaster to the Lua function. The owner table
// comes first, before the object and the event.
TEST_F(UiEventsLuaTest, AClickListenerGetsItsTableThePressedObjectAndTheEvent) {
  Publish("btn", MakeImage("Btn", {100, 100, 200, 100}));
  Run(R"(
    local l = btn:AddComponent("Vorkelgame.UIEventListener")
    l:AddClickListener(function(t, obj, data) J(t.name .. ":" .. obj.name .. ":" .. data.position.x) end, owner)
  )");
  Click({120, 130});
  EXPECT_EQ(Journal(), "owner:Btn:120");
}

// Calls the handler directly with an event built in Lua, so no raycast or input frame takes part.
// Event types can be made with New or by calling the class. The last two entries are false because
// the binding raises an error both for a base event where a pointer event is needed and for a
// button value of 5.
TEST_F(UiEventsLuaTest, ScriptsMakeTheEventDataTheyPassToHandlers) {
  engine::GameObject* btn = MakeImage("Btn", {100, 100, 200, 100});
  Publish("btn", btn);
  Run(R"(
    local ES = engine.EventSystems
    local l = btn:AddComponent("Vorkelgame.UIEventListener")
    l:AddClickListener(function(t, obj, data) J(data.position.x .. "," .. data.position.y .. ":" .. data.button) end, owner)
    local data = ES.PointerEventData.New()
    data.position = {x = 150, y = 130}
    data.button = 0
    data.pointerPress = btn
    l:OnPointerClick(data)
    J(tostring(ES.EventSystem.current ~= nil) .. ":" .. data.pointerPress.name .. ":" .. tostring(data.used))
    data:Use()
    J(tostring(data.used))
    local base = ES.BaseEventData(ES.EventSystem.current)
    J(tostring(pcall(function() l:OnPointerClick(base) end)))
    J(tostring(pcall(function() data.button = 5 end)))
  )");
  EXPECT_EQ(Journal(), "150,130:0 true:Btn:false true false false");
}

// Two tweens run on one object at the same time. The move is given its own length of 1 second,
// while the scale is given none and takes the controller's time of 0.5. The move's callback must
// therefore come well after the scale has finished.
TEST_F(UiEventsLuaTest, TweensStartFromScriptsAndCallBack) {
  Publish("holder", MakeRect("Holder", nullptr, 300, 300)->gameObject());
  Publish("item", MakeRect("Item", nullptr, 10, 10)->gameObject());
  Tick();
  Run(R"(
    local T = Vorkelgame.Tween
    tc = holder:AddComponent("Vorkelgame.Tween.TweenController")
    tc.time = 0.5
    tc.xCurve = { {time = 0, value = 0, inTangent = 0, outTangent = 0}, {time = 1, value = 1, inTangent = 2, outTangent = 2} }
    tc:StartMove(item, {x = 0, y = 0, z = 0}, {x = 100, y = 50, z = 0}, 1, 0, true,
                 function(t, obj) J("moved:" .. t.name .. ":" .. obj.name) end, owner)
    tc:StartScale(item, {x = 1, y = 1, z = 1}, {x = 2, y = 2, z = 2}, true)
    J(#tc.xCurve .. ":" .. T.TweenType.Normal .. ":" .. tostring(item.transform.parent == holder.transform))
    local rec = T.TweenObjAttribute.New(2)
    J(rec.ScaleType .. rec.MoveType .. rec.Time)
  )");
  // The first entry holds the number of curve keys, the value of TweenType.Normal and the parent
  // check. The second is three fields run together: ScaleType 1, MoveType 0 and Time 1.
  EXPECT_EQ(Journal(), "2:1:true 101");
  ClearJournal();
  Tick(2, 0.25f);
  Run(R"(J(string.format("%.1f", item.transform.localScale.x)))");  // the half-second scale is done
  // Brings the total to 1.25 seconds, past the end of the move. The entry "2.0" was written at 0.5
  // seconds and stands first, which shows that the move had not called back by then.
  Tick(3, 0.25f);
  EXPECT_EQ(Journal(), "2.0 moved:owner:Item");
  ClearJournal();
  // A number where the start position belongs raises a Lua error that pcall can catch, instead of
  // starting a tween.
  Run(R"(local ok, err = pcall(function() tc:StartMove(item, 5) end) J(tostring(ok)))");
  EXPECT_EQ(Journal(), "false");
}

// Tabs count from 1 in scripts, so with two tabs index 3 is refused, and the error text names the
// valid range. Hiding through UIUtils sets the scale to 0 but leaves the object active, which is
// why the journal shows "0true" and why the delayed call on the same object still fires.
TEST_F(UiEventsLuaTest, TabsDelayedCallsAndScaleHiding) {
  engine::RectTransform* group = MakeRect("Tabs", nullptr, 300, 100);
  // Each tab carries a child named "selected", and the group's direct children are the tabs A and
  // B.
  for (const char* n : {"A", "B"}) MakeRect("selected", MakeRect(n, group, 100, 100), 100, 100);
  Publish("tabs", group->gameObject());
  Run(R"(
    local u = tabs:AddComponent("Vorkelgame.UITabUtil")
    u:Init(function(t, i) J("tab" .. i) end, owner)
    u:SelectOne(2)
    local ok, err = pcall(function() u:SelectOne(3) end)
    J(tostring(ok) .. ":" .. tostring(string.find(err, "outside 1 to 2", 1, true) ~= nil))
    local inv = tabs:AddComponent("Vorkelgame.InvokeComponent")
    inv:luaInvoke(owner, function(t, obj) J("invoked:" .. obj.name) end, 0.25)
    Vorkelgame.UIUtils.SetActive(tabs, false)
    J(tostring(tabs.transform.localScale.x) .. tostring(tabs.activeSelf))
    Vorkelgame.UIUtils.SetActive(tabs.transform, true)
  )");
  Tick(2, 0.25f);
  EXPECT_EQ(Journal(), "tab2 false:true 0true invoked:Tabs");
  // Showing it again brings the scale back to 1. This second SetActive call was given a transform
  // where the first was given a game object, and both are accepted.
  EXPECT_EQ(group->localScale().x, 1.0f);
}

// Covers several small widgets in one script. A panel delegate may be a plain function, which gets
// the object first, or a VoidDragDelegate made with a table, which gets that table first. The "21"
// in the result is MaxScale 2 followed by MinScale 1.
TEST_F(UiEventsLuaTest, PanelDelegatesScrollBoundsGridsAndDragItems) {
  engine::GameObject* panel = MakeImage("Panel", {100, 100, 200, 200});
  Publish("panel", panel);
  engine::RectTransform* grid = MakeRect("Grid", nullptr, 400, 400);
  for (int i = 0; i < 4; ++i) MakeRect("Cell", grid, 100, 100);
  Publish("grid", grid->gameObject());
  engine::RectTransform* parent = MakeRect("Parent", nullptr, 1000, 600);
  Publish("big", MakeRect("Big", parent, 2000, 1200)->gameObject());
  Tick();
  Run(R"(
    local p = panel:AddComponent("Vorkelgame.PanelEventListener")
    p.beginDragHandler = function(obj, data) J("begin:" .. obj.name .. ":" .. data.position.x) end
    p.endDragHandler = Vorkelgame.PanelEventListener.VoidDragDelegate(function(self, obj) J("end:" .. self.name) end, owner)
    local s = panel:AddComponent("Vorkelgame.TechScrollRect")
    s:SetBounds(-100, 0, -50, 50)
    s:SetDragLimit(true)
    s.MaxScale = 2
    J(s.MaxScale .. s.MinScale)
    local g = grid:AddComponent("Vorkelgame.MyGridLayout")
    g.columnCount = 3
    g:CalculatePos()
    item = big:AddComponent("RectDragItem")
    item.dragMode = DragMode.Rect
  )");
  Tick();  // the item takes its parent when it starts
  // The item is 2000 wide in a parent 1000 wide, so in Rect mode it may move (2000 - 1000) / 2 =
  // 500 either way, and the asked 900 is cut to 500.
  Run(R"(J(item:AdjustPos({x = 900, y = 0, z = 0}).x))");
  engine::ui::PointerEventData e(eventSystem);
  e.position = {150, 150};
  // The drag events are sent straight to the panel, so no mouse movement or drag threshold is
  // involved.
  engine::ui::ExecuteEvents::Execute<engine::ui::IBeginDragHandler>(panel, e,
                                                                    engine::ui::ExecuteEvents::beginDragHandler);
  engine::ui::ExecuteEvents::Execute<engine::ui::IEndDragHandler>(panel, e, engine::ui::ExecuteEvents::endDragHandler);
  EXPECT_EQ(Journal(), "21 500 begin:Panel:150 end:owner");
  // GetChild counts from 0, so this is the last of the four cells.
  EXPECT_EQ(Rt(grid->GetChild(3)->gameObject())->anchoredPosition(), engine::Vector2(150, -100));
}

TEST_F(UiEventsLuaTest, ThePanelResetReleasesTweenAndTabHandles) {
  engine::GameObject* panel = MakeRect("Panel", nullptr, 300, 300)->gameObject();
  engine::GameObject* row = MakeRect("Row", panel->transform(), 100, 100)->gameObject();
  MakeRect("Tab", row->transform(), 10, 10);
  Publish("row", row);
  Tick();
  // The baseline is taken after the row is published and has run a frame, so the difference comes
  // from the script's callbacks and tables alone.
  const long refs = state.RefCount();
  Run(R"(
    local u = row:AddComponent("Vorkelgame.UITabUtil")
    u:Init(function() end, owner)
    local tc = row:AddComponent("Vorkelgame.Tween.TweenController")
    tc:StartScale(row.transform:GetChild(0).gameObject, {x = 1, y = 1, z = 1}, {x = 2, y = 2, z = 2}, 5, 0, true,
                  function() J("never") end, other)
  )");
  EXPECT_GT(state.RefCount(), refs);
  // The reset is called on the panel while the components sit on its child row, so it has to reach
  // down the hierarchy. The count must return to exactly the baseline: a higher one means a leaked
  // handle, a lower one a handle released twice.
  LuaHelper::ResetAllBehaviour(panel);
  EXPECT_EQ(state.RefCount(), refs);
  // Thirty ticks of 0.25 make 7.5 seconds, longer than the 5 second tween, so a callback that
  // survived the reset would have shown up in the journal.
  Tick(30, 0.25f);
  EXPECT_EQ(Journal(), "");
}

}  // namespace
