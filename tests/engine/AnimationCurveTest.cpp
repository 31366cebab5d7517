// Keyframed float curves: Hermite evaluation, clamping, linear defaults, the prefab form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/FieldArchive.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
  EXPECT_EQ(line.Evaluate(-3), 0.0f);
  EXPECT_EQ(line.Evaluate(7), 1.0f);

  // Flat tangents: the smooth step 3t^2 - 2t^3.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

  // Tangents scale with the segment length: 0..2 with slope 1 at both ends is the line v = t.
  const AnimationCurve wide({Keyframe(0, 0, 1, 1), Keyframe(2, 2, 1, 1)});
  EXPECT_NEAR(wide.Evaluate(0.5f), 0.5f, 1e-6f);
  // t^2 on 0..1: slopes 0 and 2 reproduce it exactly.
  const AnimationCurve square({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 2)});
  EXPECT_NEAR(square.Evaluate(0.3f), 0.09f, 1e-6f);

  // A stepped segment holds the left value; no keys gives 0, one key its value.
  const AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, INFINITY, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(0.3f, 4)}).Evaluate(0.9f), 4.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
  AnimationCurve c({Keyframe(1, 10), Keyframe(0, 0)});
  EXPECT_EQ(c.keys().front().time, 0.0f);
  EXPECT_EQ(c.AddKey(0.5f, 3), 1);
  EXPECT_EQ(c.AddKey(0.5f, 4), -1);  // a key at that time exists
  c.RemoveKey(1);
  c.RemoveKey(9);
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurveTest, PrefabFormReadsKeysAndFillsMissingTangentsLinearly) {
  using nlohmann::json;
  AnimationCurve c;
  // Bare points, out of order: piecewise linear through them.
  ASSERT_TRUE(engine::FieldArchive::Read(json::parse(R"([{"time":1,"value":0},{"time":0,"value":0},
      {"time":0.5,"value":1},{"time":"x","value":3}])"), c));
  ASSERT_EQ(c.length(), 3);
  EXPECT_NEAR(c.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(0.75f), 0.5f, 1e-6f);
  // The written form reads back equal; a value of another kind leaves the curve as it was.
  const AnimationCurve square({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 2)});
  AnimationCurve back;
  ASSERT_TRUE(engine::FieldArchive::Read(engine::FieldArchive::Write(square), back));
  EXPECT_EQ(back, square);
  EXPECT_FALSE(engine::FieldArchive::Read(json(5), back));
  EXPECT_FALSE(engine::FieldArchive::Read(json::parse(R"({"points":[]})"), back));
  EXPECT_EQ(back, square);
}

TEST(AnimationCurveTest, WrapModesRepeatOutsideTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);  // v = t - 1 on [1, 3]
  EXPECT_EQ(c.keyCount(), 2);
  EXPECT_EQ(c.lastKeyTime(), 3.0f);
  EXPECT_EQ(AnimationCurve().lastKeyTime(), 0.0f);
  struct Case {
    engine::CurveWrapMode mode;
    float t, want;
  };
  using engine::CurveWrapMode;
  for (const Case& k : {Case{CurveWrapMode::Clamp, 4.0f, 2.0f}, Case{CurveWrapMode::Clamp, -1.0f, 0.0f},
                        Case{CurveWrapMode::Loop, 3.5f, 0.5f}, Case{CurveWrapMode::Loop, 0.5f, 1.5f},
                        Case{CurveWrapMode::Loop, 7.25f, 0.25f}, Case{CurveWrapMode::PingPong, 3.5f, 1.5f},
                        Case{CurveWrapMode::PingPong, 5.5f, 0.5f}, Case{CurveWrapMode::PingPong, 0.5f, 0.5f}}) {
    c.preWrapMode = c.postWrapMode = k.mode;
    EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-5f) << static_cast<int>(k.mode) << " at " << k.t;
  }
  // Pre and post wrap are separate; a single key or an infinite time stays clamped.
  c.preWrapMode = CurveWrapMode::Clamp;
  c.postWrapMode = CurveWrapMode::Loop;
  EXPECT_EQ(c.Evaluate(-5.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(INFINITY), 2.0f);
  AnimationCurve one({Keyframe(0.5f, 4)});
  one.postWrapMode = CurveWrapMode::Loop;
  EXPECT_EQ(one.Evaluate(9.0f), 4.0f);
}

TEST(AnimationCurveTest, WrapModesInTheObjectForm) {
  AnimationCurve c;
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(
                                           R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}],
                                               "preWrapMode": "PingPong", "postWrapMode": "Loop"})"),
                                       c));
  EXPECT_EQ(c.preWrapMode, engine::CurveWrapMode::PingPong);
  EXPECT_EQ(c.postWrapMode, engine::CurveWrapMode::Loop);
  EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
  AnimationCurve back;
  ASSERT_TRUE(AnimationCurve::FromJson(c.ToJson(), back));
  EXPECT_EQ(back, c);
  // Clamped curves write no wrap modes; unknown names clamp.
  EXPECT_FALSE(AnimationCurve::Linear(0, 0, 1, 1).ToJson().contains("postWrapMode"));
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [], "postWrapMode": "Sideways"})"), back));
  EXPECT_EQ(back.postWrapMode, engine::CurveWrapMode::Clamp);
}
