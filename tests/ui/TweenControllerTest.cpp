// The curve-driven tween runner on the fixed-step clock: per-object tweens and their callbacks,
// the controller's own tween, the channel formulas and the faults the runner must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldArchive.h"
#include "UiEventsFixture.h"
#include "ui/events/TweenController.h"

using namespace Vorkelgame;
using namespace Vorkelgame::Tween;
using engine::Vector3;

namespace {

// Nothing here waits on real time: a test starts tweens on the runner, steps frames of a chosen
// length and reads the result from transforms, the journal and the script reference count. Rects
// made with a null parent end up under the canvas, so the target starts outside the runner's own
// object.
class TweenTest : public uitest::UiEventsTest {
 protected:
  // The script function done journals both of its arguments, so an entry such as
  // "done:owner:Target" proves that the owner table and the tweened object were passed in that
  // order. The closing Tick gives the new component a frame before the test body, so frames
  // counted in a test begin after it.
  void SetUp() override {
    UiEventsTest::SetUp();
    holder = MakeRect("Runner", nullptr, 400, 400);
    runner = holder->gameObject()->AddComponent<TweenController>();
    target = MakeRect("Target", nullptr, 50, 50)->gameObject();
    Publish("target", target);
    Run(R"(done = function(t, obj) J("done:" .. t.name .. ":" .. obj.name) end)");
    Tick();
  }
  // The handle is a temporary passed on to the runner. Tests that check for leaks read RefCount
  // before calling this, so the count returns to that value once the runner has let go of both the
  // function and the owner.
  lua::LuaFunction Fn(const char* name = "done") { return state.GetFunction(name); }
  lua::LuaTable Owner() { return state.GetTable("owner"); }
  void Frames(int n, float dt) { Tick(n, dt); }

  engine::RectTransform* holder = nullptr;
  TweenController* runner = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(TweenTest, DefaultsAndRecordConstructors) {
  TweenController& c = *runner;
  EXPECT_EQ(c.time, 1.0f);
  EXPECT_EQ(c.fromScale, Vector3(1, 1, 1));
  EXPECT_NEAR(c.xCurve.Evaluate(0.3f), 0.3f, 1e-6f);  // linear
  EXPECT_EQ(c.beginTypeList.size(), 4u);
  EXPECT_TRUE(c.isAwake);
  TweenObjAttribute none;
  EXPECT_EQ(none.time, 1.0f);
  EXPECT_EQ(none.moveType, TweenType::None);
  // Channels 1 to 4 select move, scale, rotate and alpha. The loop also runs 0 and 5, just outside
  // that range, which must leave all four switches off.
  for (int ch = 0; ch <= 5; ++ch) {
    TweenObjAttribute r(ch);
    EXPECT_EQ(r.moveType == TweenType::Normal, ch == 1);
    EXPECT_EQ(r.scaleType == TweenType::Normal, ch == 2);
    EXPECT_EQ(r.rotateType == TweenType::Normal, ch == 3);
    EXPECT_EQ(r.alphaType == TweenType::Normal, ch == 4);
  }
  c.toAlpha = 0.5f;
  // The arguments go move, scale, rotate, alpha. The record copies the controller's values even
  // for a channel that is off: alpha is None here, yet toAlpha arrives as 0.5.
  TweenObjAttribute full(TweenType::Normal, TweenType::None, TweenType::Normal, TweenType::None, c);
  EXPECT_EQ(full.toAlpha, 0.5f);
  EXPECT_EQ(full.rotateType, TweenType::Normal);
}

// A tween ends when its elapsed time is greater than its time, not equal to it. Frame lengths are
// powers of two, so the sums are exact and the boundary can be tested without a tolerance.
TEST_F(TweenTest, AScaleTweenEndsExactlyOnTheFirstFramePastItsTimeThenCallsBackAndIsDropped) {
  runner->time = 0.25f;
  runner->scaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Taken before Fn() and Owner() create their handles, so the equality at the end shows that the
  // finished record released both.
  const long refs = state.RefCount();
  runner->StartScale(target, Vector3(1, 1, 1), Vector3(0.8f, 0.8f, 0.8f), true, Fn(), Owner());
  EXPECT_EQ(target->transform()->parent(), holder);  // moved under the controller
  Frames(4, 0.0625f);  // 0.25 s: not past yet
  ASSERT_EQ(runner->objAttributeList.size(), 1u);
  EXPECT_EQ(Journal(), "");
  // The fifth frame brings the elapsed time to 0.3125 s of 0.25 s. The scale must be the to-value
  // itself, not the curve sampled past its end.
  Frames(1, 0.0625f);
  EXPECT_EQ(target->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(Journal(), "done:owner:Target");
  EXPECT_TRUE(runner->objAttributeList.empty());
  EXPECT_EQ(state.RefCount(), refs);
}

// With the last argument false, the record also runs the channels switched on in the controller,
// using the controller's from and to values. Scale goes from the default 1 to 3, so halfway
// through the default time of 1 s it is 2.
TEST_F(TweenTest, WithoutOpenOnlyTheRecordTakesTheControllersChannels) {
  auto* group = target->AddComponent<engine::CanvasGroup>();
  runner->scaleType = TweenType::Normal;
  runner->alphaType = TweenType::Normal;
  runner->toScale = Vector3(3, 3, 3);
  runner->StartAlpha(target, 0.0f, 1.0f, false);
  Frames(2, 0.25f);  // t = 0.5
  EXPECT_NEAR(target->transform()->localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  // With only-type on, only the operation's own channel runs.
  target->transform()->set_localScale(Vector3(1, 1, 1));
  // The first tween is only half done. Left in the list, it would go on writing scale and alpha
  // and hide what the second one does.
  runner->DisposeAll();
  runner->StartAlpha(target, 1.0f, 0.0f, true);
  Frames(2, 0.25f);
  EXPECT_EQ(target->transform()->localScale().x, 1.0f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, ADelayedTweenActivatesItsInactiveObjectWhenTheDelayIsOver) {
  target->SetActive(false);
  // The two numbers are the time, 0.5 s, and then the delay, 1 s. Empty handles mean that there is
  // no callback to make.
  runner->StartScale(target, Vector3(0, 0, 0), Vector3(1, 1, 1), 0.5f, 1.0f, true, {}, {});
  Frames(3, 0.25f);
  EXPECT_FALSE(target->activeSelf());
  Frames(1, 0.25f);  // 1 s
  EXPECT_TRUE(target->activeSelf());
  // The frame that uses up the delay does not advance the tween as well: the scale is still
  // exactly the from-value.
  EXPECT_EQ(target->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, CounterXMoveOnASquareCurveAndTheSidewaysOffset) {
  // Tangents 0 and 2 make the cubic between the two keys collapse to t squared, so 0.5 gives 0.25.
  runner->xCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2, 2)});  // t^2
  runner->StartMove(target, Vector3(10, 20, 0), Vector3(110, 220, 0), 1.0f, 0.0f, true, true, false, {}, {});
  EXPECT_EQ(Rt(target)->anchoredPosition(), engine::Vector2(10, 20));  // placed at the given from
  Frames(2, 0.25f);                                                     // t = 0.5
  // The counter form mirrors the curve about the straight line, giving 2t minus the curve value.
  // At t = 0.5 that is 1 - 0.25 = 0.75, so x is 85, while y stays on its plain linear curve at
  // 120.
  EXPECT_NEAR(Rt(target)->anchoredPosition().x, 10 + 100 * (2 * 0.5f - 0.25f), 1e-4f);
  EXPECT_NEAR(Rt(target)->anchoredPosition().y, 20 + 200 * 0.5f, 1e-4f);

  // A horizontal move with offset 40: the offset curve (linear) at t lifts it by 40 t.
  runner->DisposeAll();
  runner->xCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  runner->StartOffsetMove(target, Vector3(0, 0, 0), Vector3(100, 0, 0), 1.0f, 0.0f, 40.0f, true, {}, {});
  Frames(2, 0.25f);
  EXPECT_NEAR(Rt(target)->anchoredPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(Rt(target)->anchoredPosition().y, 20.0f, 1e-3f);
  // Five frames make 1.25 s, past the 1 s time. The sideways lift must be gone at the end: y is 0,
  // although the offset curve stands at 1 there and would give 40.
  Frames(3, 0.25f);  // finished: exactly at the to-value
  EXPECT_EQ(Rt(target)->anchoredPosition(), engine::Vector2(100, 0));
}

TEST_F(TweenTest, RotationBlendsTheAnglesAndOtherFormsPlaceAtTheControllersFromPos) {
  runner->fromPos = Vector3(5, 6, 0);
  // A rotation takes no position of its own, so the object is put at the controller's fromPos
  // during the call, before a frame has run.
  runner->StartRotate(target, Vector3(0, 0, 0), Vector3(0, 0, 90), true);
  EXPECT_EQ(Rt(target)->anchoredPosition(), engine::Vector2(5, 6));
  Frames(2, 0.25f);
  EXPECT_NEAR(target->transform()->localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TweenTest, DisposeAllWithThreeRunningCallsNothingAndLeavesTheObjectsWhereTheyAre) {
  const long refs = state.RefCount();
  engine::GameObject* b = MakeRect("B", nullptr, 10, 10)->gameObject();
  engine::GameObject* c = MakeRect("C", nullptr, 10, 10)->gameObject();
  // Each of the three records holds its own function and owner handle, so DisposeAll has three
  // pairs to release.
  for (auto* go : {target, b, c}) runner->StartScale(go, Vector3(1, 1, 1), Vector3(2, 2, 2), true, Fn(), Owner());
  Frames(2, 0.25f);
  const Vector3 mid = target->transform()->localScale();
  runner->DisposeAll();
  EXPECT_TRUE(runner->objAttributeList.empty());
  EXPECT_EQ(state.RefCount(), refs);
  // Two seconds is twice the default time, so a record that had survived would have finished and
  // written to the journal by now.
  Frames(8, 0.25f);
  EXPECT_EQ(Journal(), "");
  EXPECT_EQ(target->transform()->localScale(), mid);
  // ClearTween and a second DisposeAll release nothing twice.
  runner->ClearTween();
  runner->DisposeAll();
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDroppedAtOnceWithoutItsCallback) {
  const long refs = state.RefCount();
  engine::GameObject* b = MakeRect("B", nullptr, 10, 10)->gameObject();
  runner->StartScale(target, Vector3(1, 1, 1), Vector3(2, 2, 2), true, Fn(), Owner());
  runner->StartScale(b, Vector3(1, 1, 1), Vector3(2, 2, 2), 0.75f, 0.0f, true, Fn(), Owner());
  Frames(1, 0.25f);
  // Destruction is deferred, so the runner still meets a live object for a while and must notice
  // later that it is gone.
  engine::Object::Destroy(target);  // gone at the end of the next frame
  Frames(2, 0.25f);
  // At 0.75 s neither tween is past its time: the target's has 1 s and B's 0.75 s. The missing
  // record was therefore dropped because its object is gone, not because it finished.
  ASSERT_EQ(runner->objAttributeList.size(), 1u);
  EXPECT_EQ(runner->objAttributeList[0]->obj.get(), b);
  Frames(1, 0.25f);
  EXPECT_EQ(Journal(), "done:owner:B");
  EXPECT_EQ(state.RefCount(), refs);
}

TEST_F(TweenTest, ATimeOfZeroOrLessEndsInTheFirstFrameAfterTheDelayAtItsToValues) {
  runner->StartScale(target, Vector3(1, 1, 1), Vector3(0.5f, 0.5f, 0.5f), 0.0f, 0.0f, true, Fn(), Owner());
  Frames(1, 0.25f);
  EXPECT_EQ(target->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Journal(), "done:owner:Target");
  ClearJournal();
  // The time is -1 and the delay 0.5 s. A negative time does not cut the delay short: the object
  // waits at its from-position for one frame and jumps to the end in the second.
  runner->StartMove(target, Vector3(0, 0, 0), Vector3(7, 8, 0), -1.0f, 0.5f, true, false, false, Fn(), Owner());
  Frames(1, 0.25f);  // still in the delay
  EXPECT_EQ(Rt(target)->anchoredPosition(), engine::Vector2(0, 0));
  Frames(1, 0.25f);
  EXPECT_EQ(Rt(target)->anchoredPosition(), engine::Vector2(7, 8));
  EXPECT_FALSE(std::isnan(target->transform()->localScale().x));
  EXPECT_EQ(Journal(), "done:owner:Target");
}

TEST_F(TweenTest, TheControllersOwnObjectAndItsAncestorsAreNotReparented) {
  engine::GameObject* self = runner->gameObject();
  // Moving the controller's object under itself, or the canvas under its own descendant, would
  // make a cycle in the hierarchy. Both tweens still start, but the parents stay as they were and
  // no error is logged.
  runner->StartScale(self, Vector3(1, 1, 1), Vector3(2, 2, 2), true);
  runner->StartScale(canvas->gameObject(), Vector3(1, 1, 1), Vector3(1, 1, 1), true);
  EXPECT_EQ(self->transform()->parent(), canvas->transform());
  EXPECT_EQ(canvas->transform()->parent(), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
  // A stranger keeps its world place when it moves under the controller: its depth stays, and a move
  // starting where it stands in the controller's space leaves it where it was.
  holder->set_anchoredPosition({30, 0});
  // A depth of 40 on the holder makes a lost world z visible, since a child that kept its local z
  // would shift by 40.
  holder->set_localPosition(Vector3(holder->localPosition().x, holder->localPosition().y, 40));
  engine::RectTransform* stranger = MakeRect("Stranger", nullptr, 10, 10);
  const Vector3 world = stranger->position();
  // With the holder at x = 30, the stranger's own spot is x = -30 in the holder's space. No frame
  // runs before the checks, so they see just the reparenting and the placement at the
  // from-position.
  runner->StartMove(stranger->gameObject(), Vector3(-30, 0, 0), Vector3(0, 0, 0), 1.0f, 1.0f, true, false, false, {}, {});
  EXPECT_EQ(stranger->parent(), holder);
  EXPECT_NEAR(stranger->position().x, world.x, 1e-3f);
  EXPECT_NEAR(stranger->position().y, world.y, 1e-3f);
  EXPECT_NEAR(stranger->position().z, world.z, 1e-3f);
}

TEST_F(TweenTest, TheOwnTweenKeepsItsStoredPairWhenGivenOnlyHalfOfOne) {
  engine::GameObject* anim = MakeRect("Anim", nullptr, 10, 10)->gameObject();
  runner->animGameObj = engine::Ref<engine::GameObject>(anim);
  runner->isUseAdditionalParam = true;
  runner->scaleType = TweenType::Normal;
  runner->toScale = Vector3(2, 2, 2);
  runner->time = 0.5f;
  Run(R"(own = function(t) J("own:" .. t.name) end  stray = function() J("stray") end)");
  const long refs = state.RefCount();
  runner->StartTween(Fn("own"), Owner());
  runner->StartTween(Fn("stray"), {});  // only a function: the stored pair stays, the stray is released
  // Two handles are held, the function and the owner of the first call.
  EXPECT_EQ(state.RefCount(), refs + 2);
  Frames(3, 0.25f);
  EXPECT_EQ(anim->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(Journal(), "own:owner");
  EXPECT_FALSE(runner->isTweening);
  // Without the switch nothing starts.
  runner->isUseAdditionalParam = false;
  runner->StartTween(Fn("stray"), Owner());
  EXPECT_FALSE(runner->isTweening);
  // The own tween's pair outlives the run, unlike that of a per-object tween: two handles are
  // still held after the callback, until DisposeAll.
  EXPECT_EQ(state.RefCount(), refs + 2);
  runner->DisposeAll();
  EXPECT_EQ(state.RefCount(), refs);
  // Switches: open, then back to the values at start.
  runner->OpenTweenType(true, false, true, false);
  EXPECT_EQ(runner->moveType, TweenType::Normal);
  // The scale switch goes back to None even though this test set it to Normal, because the values
  // at start date from before that.
  runner->InitTweenType();
  EXPECT_EQ(runner->moveType, TweenType::None);
  EXPECT_EQ(runner->scaleType, TweenType::None);
}

TEST_F(TweenTest, CurvesAndSwitchesAreReadFromPrefabFields) {
  auto json = nlohmann::json::parse(R"({
    "time": 0.5, "scaleType": 1, "playOnStart": true,
    "scaleCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                            {"time": 1, "value": 1, "inTangent": 2, "outTangent": 2}]}
  })");
  auto reader = engine::FieldArchive::Reader(json);
  // The same Fields call reads or writes, depending on the archive it is given. Fields absent from
  // the JSON keep their current value, as xCurve shows below.
  runner->Fields(reader);
  EXPECT_EQ(runner->time, 0.5f);
  EXPECT_EQ(runner->scaleType, TweenType::Normal);
  EXPECT_NEAR(runner->scaleCurve.Evaluate(0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(runner->xCurve.Evaluate(0.5f), 0.5f, 1e-6f);  // untouched: linear
  auto writer = engine::FieldArchive::Writer();
  runner->Fields(writer);
  EXPECT_EQ(writer.json()["scaleCurve"]["keys"].size(), 2u);
}

}  // namespace

namespace {

TEST_F(TweenTest, AnInstantiatedControllerAnimatesTheCopyOfItsObject) {
  // The animated object has to be a child of the holder. It is then cloned along with it, and the
  // copied controller's reference can be pointed at the clone instead of the original.
  engine::GameObject* anim = MakeRect("Anim", holder, 10, 10)->gameObject();
  runner->animGameObj = engine::Ref<engine::GameObject>(anim);
  runner->isUseAdditionalParam = true;
  runner->scaleType = TweenType::Normal;
  runner->toScale = Vector3(3, 3, 3);
  engine::GameObject* copy = engine::GameObject::Instantiate(holder->gameObject(), canvas->transform());
  auto* copied = copy->GetComponent<TweenController>();
  Tick();
  copied->StartTween();
  ASSERT_TRUE(copied->animGameObj);
  EXPECT_NE(copied->animGameObj.get(), anim);
  EXPECT_EQ(copied->animGameObj->transform()->parent(), copy->transform());
  Frames(5, 0.25f);
  EXPECT_EQ(copied->animGameObj->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(anim->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
