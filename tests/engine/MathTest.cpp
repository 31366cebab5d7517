// Engine math value types: conventions (left-handed, Y up, Euler Z-X-Y), matrices, shapes, text forms.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/math/Math.h"

namespace {

using namespace engine;

// Default tolerance per component or matrix element; tests that go through trigonometry near
// awkward angles pass a wider one.
constexpr float kTol = 1e-4f;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = kTol) {
  // Each component is compared by itself. A NaN makes the comparison false, so it is reported as a
  // failure.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToText(a) << " vs " << ToText(b);
}

// Same rotation (q and -q alike).
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
  // Expects unit quaternions: their dot product is then the cosine of half the angle between them,
  // and its absolute value is 1 for equal rotations whatever the sign.
  if (std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToText(a) << " vs " << ToText(b);
}

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = kTol) {
  // Stops at the first element that is off and reports its row and column with both matrices.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.Get(r, c) - b.Get(r, c)) > tol)
        return ::testing::AssertionFailure() << "at " << r << "," << c << "\n" << ToText(a) << "vs\n" << ToText(b);
  return ::testing::AssertionSuccess();
}

TEST(MathTest, MathfTable) {
  // The integer results are cast to float so that all functions fit one table.
  struct Case { const char* name; float got, want; };
  const Case cases[] = {
      {"Repeat", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
      {"Repeat wrap", Mathf::Repeat(7.5f, 3.0f), 1.5f},
      {"PingPong", Mathf::PingPong(4.0f, 3.0f), 2.0f},
      {"DeltaAngle down", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
      {"DeltaAngle up", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle 180", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
      {"LerpAngle", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"Lerp clamps", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
      {"LerpUnclamped", Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
      {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
      {"InverseLerp equal", Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f},
      {"MoveTowards", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
      {"MoveTowards arrive", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
      {"SmoothStep", Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f},
      {"Sign zero", Mathf::Sign(0.0f), 1.0f},
      {"Round half even", Mathf::Round(2.5f), 2.0f},
      {"RoundToInt 3.5", float(Mathf::RoundToInt(3.5f)), 4.0f},
      {"RoundToInt -2.5", float(Mathf::RoundToInt(-2.5f)), -2.0f},
      {"FloorToInt", float(Mathf::FloorToInt(-1.5f)), -2.0f},
      {"CeilToInt", float(Mathf::CeilToInt(1.2f)), 2.0f},
      {"Min list", Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f},
      {"Max empty", Mathf::Max({}), 0.0f},
      {"Closest 5", float(Mathf::ClosestPowerOfTwo(5)), 4.0f},
      {"Closest 6 tie up", float(Mathf::ClosestPowerOfTwo(6)), 8.0f},
      {"Closest 0", float(Mathf::ClosestPowerOfTwo(0)), 0.0f},
  };
  // Some of the values traced: Repeat(-1, 3) = -1 + 3 = 2. PingPong(4, 3) has turned back at 3 and
  // is at 2. DeltaAngle(10, 350) = 340 - 360 = -20. LerpAngle(350, 10, 0.5) = 350 + 20 * 0.5 =
  // 360, not wrapped to 0. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.name;
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathTest, VectorRules) {
  // Equality: closer than 1e-5.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
  // Left-handed cross: right x up = forward.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
  // Vectors that are too short normalize to zero instead of being scaled up from noise.
  EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}));
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
  // A zero vector has no direction; the angle is defined as 0, so no division by its length may
  // leak a NaN.
  EXPECT_NEAR(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f, 1e-6f);
  // Swapping the two vectors flips the sign. Turning from forward to right about up is positive in
  // this left-handed system.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-4f);
  // In 2D, counter-clockwise is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  // The target need not be a unit vector: 6 / 4 * (0, 2, 0) = (0, 3, 0).
  EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 2, 0}), {0, 3, 0}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}));
  // v - 2 * dot(v, n) * n, with a dot product of -1, turns (1, -1, 0) into (1, 1, 0).
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
  // A step longer than the remaining distance stops at the target.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), {0, 0, 1}));
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 2, 2}), {2, 4, 6}));
  EXPECT_TRUE((Vector2(2, 3) * Vector2(4, 5)) == Vector2(8, 15));
  EXPECT_TRUE(Near(Vector4(Vector3(1, 2, 3), 4).ToVector3(), {1, 2, 3}));
  EXPECT_TRUE(Vector3(Vector2(1, 2)).ToVector2() == Vector2(1, 2));
  Vector3 v{1, 2, 3};
  // The index operator gives a reference, so writing through it changes z.
  v[2] = 9;
  EXPECT_EQ(v.z, 9.0f);
  EXPECT_THROW(v[3], std::out_of_range);
}

// Euler(x, y, z) applies z, then x, then y.
TEST(MathTest, EulerRotatesVectors) {
  // Each row rotates one axis or point, chosen so that another order of the three turns gives a
  // different result in the two-angle rows.
  struct Case { Vector3 euler, in, out; };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 90, 90}, Vector3::right(), Vector3::up()},        // z first: Y-first would give back
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},   // z before x
      {{90, 90, 0}, Vector3::up(), Vector3::right()},        // x before y
      {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    EXPECT_TRUE(Near(q * c.in, c.out)) << ToText(c.euler);
    // The matrix built from the quaternion must turn vectors the same way.
    EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(c.in), c.out)) << ToText(c.euler);
    // In a product the rightmost rotation acts first, so y * x * z means z, then x, then y. For
    // (90, 90, 0), up goes to forward by x and then to right by y.
    EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                                    Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                                    Quaternion::AngleAxis(c.euler.z, Vector3::forward())));
  }
}

TEST(MathTest, EulerAnglesRoundTrip) {
  struct Case { Vector3 in, out; };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 200, 370}, {350, 200, 10}},
      {{45, 300, 15}, {45, 300, 15}},
      {{120, 0, 0}, {60, 180, 180}},   // pitch past 90 is re-expressed
      {{90, 30, 0}, {90, 30, 0}},      // gimbal lock keeps z at 0
      {{270, 30, 0}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    // Several angle triples describe one rotation, so the table gives the form that must come back
    // and not always the input.
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_TRUE(Near(e, c.out, 2e-3f)) << ToText(c.in);
    // Angles are returned in [0, 360): -10 becomes 350 and 370 becomes 10.
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Holds even where the triple changed: (120, 0, 0) and (60, 180, 180) are the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in))) << ToText(c.in);
  }
  // Close to the lock the angles are still separated.
  EXPECT_TRUE(Near(Quaternion::Euler(89.8f, 30, 20).eulerAngles(), {89.8f, 30, 20}, 0.05f));
}

TEST(MathTest, QuaternionOperations) {
  Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::identity() == Quaternion::identity());
  EXPECT_FALSE(yaw90 == Quaternion::identity());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), yaw90), 90.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Halfway between two rotations, normalized linear blending and spherical blending agree by
  // symmetry, so both can be checked against 45 degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Lerp and Slerp take the short way even when the target's sign is flipped.
  Quaternion flipped{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), flipped, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(),
                                Quaternion::RotateTowards(Quaternion::identity(), yaw90, 30.0f)), 30.0f, 1e-2f);
  // A limit above the remaining 90 degrees ends on the target and does not overshoot.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity(), yaw90, 200.0f) == yaw90);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(yaw90) * yaw90, Quaternion::identity()));
  // Neither a zero axis nor a zero quaternion can be normalized; both fall back to identity.
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero()) == Quaternion::identity());
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity());
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) * Vector3::forward(),
                   Vector3::right()));
  // Opposite vectors have a zero cross product, so the turning axis has to be found another way.
  // Many axes are valid, so only the rotated vector is checked.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
                   Vector3::back()));
}

TEST(MathTest, LookRotation) {
  struct Case { Vector3 forward, up; };
  const Case cases[] = {
      {Vector3::forward(), Vector3::up()},
      {Vector3::right(), Vector3::up()},
      {{1, 0, 1}, Vector3::up()},
      {{1, 2, -3}, Vector3::up()},
      {Vector3::forward(), Vector3::right()},
      {Vector3::up(), Vector3::up()},  // up parallel to forward
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // The forward direction is met exactly, for unnormalized input too; the requested up is only a
    // hint.
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << ToText(c.forward);
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(up.magnitude(), 1.0f, kTol);
    // When both directions are parallel, any up at a right angle to forward is acceptable, so only
    // its length is checked.
    if (Vector3::Cross(c.up, c.forward).magnitude() > 1e-3f) {  // up leans towards the requested up
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << ToText(c.forward);
    }
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
  // A roll of +90 about z takes right to up, so -90 takes up to right, the requested up.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::Euler(0, 0, -90)));
  // Without a direction to look in, the result is identity.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(MathTest, MatrixTrsAndInverse) {
  const Vector3 pos{1, -2, 3};
  const Quaternion rot = Quaternion::Euler(30, 45, 60);
  const Vector3 scale{2, 3, 0.5f};
  Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);

  EXPECT_TRUE(NearMatrix(trs * trs.inverse(), Matrix4x4::identity()));
  EXPECT_TRUE(NearMatrix(trs.inverse() * trs, Matrix4x4::identity()));
  // The rightmost factor acts first: scale, then rotate, then move.
  EXPECT_TRUE(NearMatrix(trs, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
  // The product of the scales, 2 * 3 * 0.5 = 3; rotation and translation leave the determinant
  // alone.
  EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4f);
  EXPECT_TRUE(NearMatrix(trs.transpose().transpose(), trs));
  EXPECT_EQ(trs.transpose().m01, trs.m10);

  for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)}) {
    Vector3 expected = pos + rot * Vector3::Scale(scale, p);
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected));
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected));
    // Directions ignore the translation, unlike the two point forms above.
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near((trs * Vector4(p, 1)).ToVector3(), expected));
    EXPECT_TRUE(Near(trs.inverse().MultiplyPoint(expected), p));
  }

  EXPECT_TRUE(Near(trs.GetPosition(), pos));
  EXPECT_TRUE(Near(trs.lossyScale(), scale));
  EXPECT_TRUE(SameRotation(trs.rotation(), rot));
  EXPECT_TRUE(trs.ValidTRS());
  // A negative determinant shows that one axis is flipped but not which. The flip is reported on
  // x, which matches this input, so the original rotation is recovered as well.
  Matrix4x4 mirrored = Matrix4x4::TRS(pos, rot, {-1, 1, 1});
  EXPECT_TRUE(Near(mirrored.lossyScale(), {-1, 1, 1}));
  EXPECT_TRUE(SameRotation(mirrored.rotation(), rot));

  Matrix4x4 sheared = Matrix4x4::identity();
  // Column 1 becomes (0.5, 1, 0), no longer at a right angle to column 0, so no position, rotation
  // and scale can produce this matrix.
  sheared.m01 = 0.5f;
  EXPECT_FALSE(sheared.ValidTRS());
  // A zero scale makes the determinant 0; the inverse is then the zero matrix and no infinities
  // appear.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());

  Matrix4x4 m = Matrix4x4::identity();
  // Column 3 holds the translation, so its x value 5 turns up at the end of row 0.
  m.SetColumn(3, {5, 6, 7, 1});
  EXPECT_TRUE(Near(m.GetPosition(), {5, 6, 7}));
  EXPECT_TRUE(m.GetRow(0) == Vector4(1, 0, 0, 5));
  EXPECT_THROW(m.GetColumn(4), std::out_of_range);

  // LookAt places an object at the first point facing the second; it is not a view matrix. The
  // direction is +x, so one unit forward from (0, 0, -5) is (1, 0, -5).
  Matrix4x4 look = Matrix4x4::LookAt({0, 0, -5}, {5, 0, -5}, Vector3::up());
  EXPECT_TRUE(Near(look.MultiplyPoint(Vector3::forward()), {1, 0, -5}));
  EXPECT_TRUE(Near(look.MultiplyVector(Vector3::up()), Vector3::up()));
}

TEST(MathTest, Projections) {
  const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  // Half the height of the near plane: 0.3 * tan(30 degrees) = 0.173. Times the aspect ratio it
  // gives half the width.
  float halfHeight = zNear * std::tan(fov * 0.5f * Mathf::Deg2Rad);
  // View space looks down -z; the near plane's top right corner maps to (1, 1, -1).
  EXPECT_TRUE(Near(p.MultiplyPoint({halfHeight * aspect, halfHeight, -zNear}), {1, 1, -1}, 1e-3f));
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -zFar}), {0, 0, 1}, 1e-3f));
  // Before the division, w holds the distance in front of the camera, which is -z in view space.
  Vector4 clip = p * Vector4(0, 0, -zNear, 1);
  EXPECT_NEAR(clip.w, zNear, 1e-5f);

  // The planes are given as positive distances, while visible points have negative z: -0.1 maps to
  // -1 and -100 to 1.
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -0.1f}), {1, 1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -100}), {-1, -1, 1}));
}

TEST(MathTest, PlaneRaycast) {
  Plane ground(Vector3::up(), Vector3::zero());
  // Distances assume that the ray normalizes its direction: (0, 2, 0) from 2 below gives 2, not 1.
  // The slanted ray drops 1 / sqrt(2) per unit, so falling 3 takes 3 * sqrt(2).
  struct Case { Vector3 origin, dir; bool hit; float enter; };
  const Case cases[] = {
      {{0, 5, 0}, Vector3::down(), true, 5},
      {{0, -2, 0}, {0, 2, 0}, true, 2},         // from below, unnormalized direction
      {{0, 5, 0}, Vector3::up(), false, -5},    // plane behind the origin
      {{0, 5, 0}, Vector3::forward(), false, 0},  // parallel
      {{0, 3, 0}, {0, -1, 1}, true, 3 * std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that leaves it untouched fails. The distance is
    // checked on misses too: negative when the plane lies behind, 0 when parallel.
    float enter = -123;
    EXPECT_EQ(ground.Raycast(Ray(c.origin, c.dir), enter), c.hit) << ToText(c.origin);
    EXPECT_NEAR(enter, c.enter, 1e-4f) << ToText(c.origin);
  }

  // The normal follows the order of the points: z cross x is +y.
  Plane p3({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(Near(p3.normal, Vector3::up()));
  Plane raised(Vector3(0, 2, 0), Vector3(0, 1, 0));
  EXPECT_TRUE(Near(raised.normal, Vector3::up()));
  // The stored distance is -dot(normal, point), so a plane at height 1 facing up has -1, and a
  // point at height 4 is 4 - 1 = 3 away.
  EXPECT_NEAR(raised.distance, -1.0f, 1e-6f);
  EXPECT_NEAR(raised.GetDistanceToPoint({3, 4, 5}), 3.0f, 1e-5f);
  EXPECT_TRUE(raised.GetSide({0, 2, 0}));
  // A point on the plane is not on the positive side, so it counts as being on the same side as
  // the origin below.
  EXPECT_FALSE(raised.GetSide({0, 1, 0}));
  EXPECT_TRUE(raised.SameSide({0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(raised.SameSide({0, 0, 0}, {0, 2, 0}));
  EXPECT_TRUE(Near(raised.ClosestPointOnPlane({3, 7, 5}), {3, 1, 5}));
  EXPECT_TRUE(raised.flipped().GetSide({0, 0, 0}));
}

TEST(MathTest, BoundsIntersectRay) {
  // The second argument is the full size, so the box runs from -1 to 1 on each axis.
  Bounds box(Vector3::zero(), {2, 2, 2});
  struct Case { Vector3 origin, dir; bool hit; float distance; };
  const Case cases[] = {
      {{0, 0, -5}, Vector3::forward(), true, 4},
      {{0, 0, -5}, Vector3::back(), false, 0},
      {{0, 0, 0}, Vector3::forward(), true, -1},   // from inside: negative entry
      {{0, 5, -5}, Vector3::forward(), false, 0},
      {{0, 1, -5}, Vector3::forward(), true, 4},   // grazing a face counts
      {{-5, -5, -5}, {1, 1, 1}, true, 4 * std::sqrt(3.0f)},
  };
  for (const Case& c : cases) {
    float distance = -123;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.dir), distance), c.hit) << ToText(c.origin);
    // On a miss the distance is left unchecked. From the centre, the entry face lies 1 behind the
    // origin, hence -1; the diagonal ray covers 4 on each axis, hence 4 * sqrt(3).
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f) << ToText(c.origin);
    }
  }

  // Faces and corners belong to the box.
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  EXPECT_TRUE(Near(box.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
  // Only the part outside counts: (3 - 1) squared is 4, and a point inside gives 0.
  EXPECT_NEAR(box.SqrDistance({3, 0, 0}), 4.0f, 1e-5f);
  EXPECT_NEAR(box.SqrDistance({0.5f, 0, 0}), 0.0f, 1e-6f);

  Bounds grown = box;
  // Only the side that falls short moves: max x goes from 1 to 3 and min stays.
  grown.Encapsulate(Vector3(3, 0, 0));
  EXPECT_TRUE(Near(grown.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(grown.max(), {3, 1, 1}));
  // This box spans y from -5 to -3, so it pulls only the lower y bound down.
  grown.Encapsulate(Bounds({0, -4, 0}, {2, 2, 2}));
  EXPECT_TRUE(Near(grown.min(), {-1, -5, -1}));
  // The amount is added to the whole size, half on each side: (4, 6, 2) becomes (6, 8, 4).
  grown.Expand(2);
  EXPECT_TRUE(Near(grown.size(), {6, 8, 4}));
}

TEST(MathTest, RectEdges) {
  // The lower edges are inside and the upper edges outside, so rectangles laid side by side do not
  // both claim a shared edge.
  Rect r(0, 0, 10, 10);
  struct Case { Vector2 p; bool inside; };
  const Case cases[] = {
      {{0, 0}, true}, {{9.99f, 9.99f}, true}, {{10, 10}, false}, {{10, 5}, false}, {{5, 10}, false},
      {{-0.01f, 5}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << ToText(c.p);
  // The z value is ignored.
  EXPECT_TRUE(r.Contains(Vector3(5, 5, 100)));

  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));    // touching edge
  EXPECT_FALSE(r.Overlaps(Rect(-5, -5, 5, 5)));   // touching corner
  EXPECT_TRUE(r.Overlaps(Rect(9.9f, 0, 5, 5)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));      // inside

  Rect m = Rect::MinMaxRect(1, 2, 4, 6);
  EXPECT_TRUE(m == Rect(1, 2, 3, 4));
  // Moves the left edge while the right one stays at 4, so the width grows from 3 to 4.
  m.SetXMin(0);
  EXPECT_EQ(m.xMax(), 4.0f);
  EXPECT_EQ(m.width, 4.0f);
  // Keeps the size, now 4 by 4, which puts the minimum at (-2, -2).
  m.SetCenter({0, 0});
  EXPECT_TRUE(m.min() == Vector2(-2, -2));
  EXPECT_TRUE(m.center() == Vector2(0, 0));
}

TEST(MathTest, ColorConversions) {
  // Values are clamped and then rounded to the nearest byte: 0.5 * 255 = 127.5 gives 128, and
  // 0.002 * 255 = 0.51 gives 1, where truncation would give 0.
  struct Case { float in; std::uint8_t out; };
  const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {1.5f, 255}, {-0.2f, 0},
                        {0.002f, 1}, {0.2f, 51}, {128 / 255.0f, 128}};
  for (const Case& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
  Color back = Color32(255, 0, 128, 51);
  EXPECT_TRUE(back == Color(1, 0, 128 / 255.0f, 0.2f));
  // Each byte value must survive the trip to float and back, or repeated conversions would drift.
  for (int v = 0; v < 256; ++v) {
    auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(Color32(Color(Color32(b, b, b, b))).g, b);
  }
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
  // Addition covers alpha and does not clamp, so two opaque colours add up to an alpha of 2.
  EXPECT_TRUE(Color::red() + Color::green() == Color(1, 1, 0, 2));

  float h, s, v;
  // Blue is largest, so the hue is (4 + (0 - 0.5) / 1) / 6 = 0.583, which is 210 of 360 degrees.
  Color::RGBToHSV(Color(0, 0.5f, 1.0f), h, s, v);
  EXPECT_NEAR(h, 210.0f / 360.0f, 1e-5f);
  EXPECT_NEAR(s, 1.0f, 1e-6f);
  EXPECT_NEAR(v, 1.0f, 1e-6f);
  EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(0, 0.5f, 1.0f));
}

TEST(MathTest, TextForms) {
  // Text is compared character by character, so digits, spacing and the newline after each matrix
  // row are part of the format. Bounds print half their size, and the ray prints its normalized
  // direction.
  struct Case { std::string got, want; };
  const Case cases[] = {
      {ToText(Vector2(1, 2)), "(1.00, 2.00)"},
      {ToText(Vector3(1, 2.5f, -3)), "(1.00, 2.50, -3.00)"},
      {ToText(Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)"},
      {ToText(Quaternion::identity()), "(0.00000, 0.00000, 0.00000, 1.00000)"},
      {ToText(Color::red()), "RGBA(1.000, 0.000, 0.000, 1.000)"},
      {ToText(Color32(255, 0, 0, 255)), "RGBA(255, 0, 0, 255)"},
      {ToText(Rect(0, 0, 1, 1)), "(x:0.00, y:0.00, width:1.00, height:1.00)"},
      {ToText(Bounds(Vector3::zero(), Vector3::one())), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)"},
      {ToText(Plane(Vector3::up(), 0.0f)), "(normal:(0.0, 1.0, 0.0), distance:0.0)"},
      {ToText(Ray(Vector3::zero(), {0, 0, 5})), "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"},
      {ToText(Matrix4x4::identity()),
       "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
       "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n"},
      {ToText(1.5f), "1.5"},  // the scalar forms still resolve beside the math ones
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(MathTest, RandomIsSeededAndBounded) {
  // Mixes float and integer draws, so both must follow from the seed.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::value());
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    return out;
  };
  Random::InitState(42);
  auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);

  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is excluded for integers: 3, 4, 5 and 6 are possible, the four values
    // counted after the loop.
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
    // With the bounds reversed it is still the second one that is excluded, giving 6 to 10.
    int reversed = Random::Range(10, 5);
    ASSERT_GT(reversed, 5);
    ASSERT_LE(reversed, 10);
    // For floats both ends are allowed.
    float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty integer range returns its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The width of this range, 2^32 - 1, does not fit an int, so the subtraction must be done in a
  // wider or unsigned type.
  int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
