// The animation player from scripts: plays with function(table) callbacks returning true and
// false (registry references back to their count), bounds, frame counts and the model size.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "animation/AnimationPlayerLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"
#include "scripting/EngineLua.h"
#include "scripting/LuaUtilMeshLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;

namespace {

// Gives scripts the engine, animation and mesh helper bindings, with a fixed step equal to the
// 0.02 s ticks used below.
class AnimationLuaTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_fixedDeltaTime(0.02f);
    animtest::MakeCamera();
    RegisterEngineLua(state);
    RegisterAnimationLua(state);
    RegisterLuaUtilMesh(state);
  }
  void TearDown() override {
    // Closing the state first lets go of script references while the engine objects still exist.
    state.Close();
    EngineTest::TearDown();
  }
  // Returns the error text, or an empty string on success, so a failed comparison prints the
  // script's message.
  std::string Run(const std::string& code) { return luatest::RunError(state, code); }
  // Results come back as text, which is why numbers and nil are compared as strings below.
  std::string Eval(const std::string& expr) { return luatest::Eval(state, expr); }
  lua::LuaState state;
};

}  // namespace

TEST_F(AnimationLuaTest, PlayWithScriptCallbacksBoundsAndFrameCounts) {
  auto m = animtest::MakeModel<animtest::RecordingRenderer>("Knight", "lua", {{"run", "Run"}, {"hit", "Hit"}});
  // Clips and bounds are filled in before SetActive, so the player finds them when it wakes.
  m.renderer->clips = {animtest::Clip("Run", 30), animtest::Clip("Hit", 3)};
  auto bounds = std::make_shared<AnimationBoundsManifest>();
  bounds->AnimationBoundsMetadatas = std::vector<AnimationBoundsMetadata>{{"Run", engine::Bounds({0, 1, 0}, {2, 4, 3})}};
  m.player->animationBoundsManifest = bounds;
  m.root->SetActive(true);
  Tick(1, 0.02f);
  state.GetTable("_G").Set("knight", m.root);
  // Taken after the bindings and the global are in place, so later counts differ from it just by
  // what the plays hold.
  const long refs = lua::LuaRef::LiveCount();
  ASSERT_EQ(Run(R"(
    assert(Vorkelgame.Animation.Runtime.AnimationPlayer and Vorkelgame.Animation.Runtime.AnimationCallback)
    P = knight:GetComponent("Vorkelgame.Animation.Runtime.AnimationPlayer")
    calls, dropCalls = 0, 0
    P:SetPlaySpeed(1.7)
    P:Play("hit", true, false, function(t) t.n = (t.n or 0) + 1; calls = t.n; return false end, {})
  )"), "");
  Tick(6, 0.02f);
  // At 1.7 times the speed, six ticks cover 6 * 0.02 * 1.7 = 0.204 s of clip time, enough for the
  // 3-frame clip to end twice.
  EXPECT_EQ(Eval("calls"), "2");  // a false result keeps the callback, and it stays callable
  // The two extra references are the callback function and the table passed with it.
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs + 2);
  ASSERT_EQ(Run(R"(P:Play("hit", true, false, function(t) dropCalls = dropCalls + 1; return true end, {}))"), "");
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs + 2);  // the old function and table were released once
  Tick(6, 0.02f);
  // The same span again allows two ends, but the true result drops the callback after the first,
  // and its two references go with it.
  EXPECT_EQ(Eval("dropCalls"), "1");
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs);
  ASSERT_EQ(Run(R"(P:Play("hit", true, false, function(t) error("boom") end, {}))"), "");
  Tick(6, 0.02f);
  EXPECT_EQ(lua::LuaRef::LiveCount(), refs);  // an error counts as true
  EXPECT_TRUE(log_->Contains("boom"));

  ASSERT_EQ(Run("P:Play('run')"), "");
  EXPECT_EQ(Eval("P:GetFrameCount('run')"), "30");
  // An unknown name gives -1 rather than an error.
  EXPECT_EQ(Eval("P:GetFrameCount('none')"), "-1");
  // Without a name the playing clip "run" is used, and its box has the size (2, 4, 3).
  EXPECT_EQ(Eval("P:GetBounds().size.y"), "4");
  EXPECT_EQ(Eval("P:GetBounds('hit').size.y"), "0");
  EXPECT_EQ(Eval("P.CurrentName"), "run");
  EXPECT_EQ(Eval("P:GetAnimationTypeInt()"), "1");
  EXPECT_EQ(Eval("#P:GetAllAnimationName()"), "2");
  ASSERT_EQ(Run("P:SetColor('_Color', {r = 1, g = 0, b = 0, a = 1}, false)"), "");
  // The first value equals the width of the box for "run", the clip playing at this point.
  EXPECT_EQ(Eval("select(1, require('Vorkelgame.LuaUtil').GetModelSize(knight))"), "2");
  ASSERT_EQ(Run("P:Play('hit'); P:Play('none')"), "");
  EXPECT_EQ(Eval("P:GetBounds().size.x"), "0");  // no bounds for "Hit": the zero box
}

// The alias map is shared by identity: a player adds its aliases when it wakes, and scripts can
// read the map or replace it as a whole.
TEST_F(AnimationLuaTest, AliasMapReadsAndWritesFromScripts) {
  auto first = animtest::MakeModel<animtest::RecordingRenderer>("First", "alias-map-a", {{"run", "Run"}});
  first.renderer->clips = {animtest::Clip("Run", 30), animtest::Clip("Walk", 30)};
  first.root->SetActive(true);
  state.GetTable("_G").Set("first", first.root);
  EXPECT_EQ(Eval("Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap['alias-map-a'].run"), "Run");
  // The script extends the map it has read and assigns the whole of it back, so the entry of the
  // first player stays in it.
  ASSERT_EQ(Run(R"(
    local map = Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap
    map["alias-map-b"] = {walk = "Walk"}
    Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap = map
  )"), "");
  // A player that wakes later takes its identity's aliases from the written map, not its own table.
  auto second = animtest::MakeModel<animtest::RecordingRenderer>("Second", "alias-map-b", {{"run", "Run"}});
  second.renderer->clips = {animtest::Clip("Run", 30), animtest::Clip("Walk", 30)};
  second.root->SetActive(true);
  state.GetTable("_G").Set("second", second.root);
  ASSERT_EQ(Run(R"(
    S = second:GetComponent("Vorkelgame.Animation.Runtime.AnimationPlayer")
    S:Play("walk")
    F = first:GetComponent("Vorkelgame.Animation.Runtime.AnimationPlayer")
    F:Play("run")
  )"), "");
  // "walk" appears just in the written map, so playing it proves that the second player took its
  // aliases from there.
  EXPECT_EQ(Eval("S.CurrentName"), "walk");
  EXPECT_EQ(Eval("F.CurrentName"), "run");
  // The player's own "run" alias was not merged into the entry that already existed.
  EXPECT_EQ(Eval("Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap['alias-map-b'].run"), "nil");
  // Replacing the map keeps awake players on the aliases they took.
  ASSERT_EQ(Run("Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap = {}"), "");
  EXPECT_EQ(Eval("Vorkelgame.Animation.Runtime.AnimationPlayer.AnimationAliasMap['alias-map-a']"), "nil");
  // Both clips are started afresh after the map was emptied, so the names must resolve through
  // what each player took when it woke.
  ASSERT_EQ(Run("F:Play('run', true, false); S:Play('walk', true, false)"), "");
  EXPECT_EQ(Eval("F.CurrentName .. S.CurrentName"), "runwalk");
}
