// The march-curve marker keeps its two curves through cloning and gives them to scripts.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "scripting/ScriptModules.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "world/camera/WarCurve.h"

namespace {

using WarCurveTest = testsupport::EngineTest;

TEST_F(WarCurveTest, CurvesSurviveCloningAndReachScripts) {
  auto* go = engine::GameObject::Create("march");
  auto* curve = go->AddComponent<Vorkelgame::WarCurve>();
  curve->curveGO = engine::AnimationCurve::Linear(0, 0, 1, 10);
  curve->curveBack = engine::AnimationCurve::EaseInOut(0, 10, 2, 0);
  auto* copy = engine::GameObject::Instantiate(go)->GetComponent<Vorkelgame::WarCurve>();
  EXPECT_EQ(copy->curveGO, curve->curveGO);
  // Halfway along the line from 0 to 10 is 5. The eased curve falls from 10 to 0 over two seconds
  // and is symmetric, so it also gives 5 at time 1.
  EXPECT_FLOAT_EQ(copy->curveGO.Evaluate(0.5f), 5.0f);
  EXPECT_FLOAT_EQ(copy->curveBack.Evaluate(1.0f), 5.0f);

  lua::LuaState state;
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(state));
  // The script gets a pointer to the original component, so its assignment to war.curveBack is
  // visible through `curve` below.
  lua::LuaValue<Vorkelgame::WarCurve*>::Push(state.L(), curve);
  lua_setglobal(state.L(), "war");
  ASSERT_EQ(luatest::RunError(state, R"(
    require("Vorkelgame.WarCurve")
    local keys = war.curveGO
    n = #keys
    last = keys[2].value
    war.curveBack = {{time = 0, value = 1, inTangent = 0, outTangent = 0}}
  )"),
            "");
  // Lua counts from 1, so keys[2] is the end key, with value 10.
  EXPECT_EQ(luatest::Eval(state, "n .. ':' .. last"), "2:10");
  // A curve with a single key holds its value at any time, even past that key.
  EXPECT_FLOAT_EQ(curve->curveBack.Evaluate(3.0f), 1.0f);
  state.Close();
}

}  // namespace
