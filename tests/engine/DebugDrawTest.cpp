#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/Player.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using DebugDrawTest = testsupport::EngineTest;

TEST_F(DebugDrawTest, LinesLastTheirDurationOrTheirFrame) {
  Tick();
  DebugDraw::DrawLine({0, 0, 0}, {1, 2, 3}, Color::red(), 0.25f);
  DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0});  // this frame only
  DebugDraw::DrawRay({1, 1, 1}, {0, 0, 2}, Color::green(), 10000.0f, false);
  std::vector<DebugLine> lines = DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].end, Vector3(1, 2, 3));
  EXPECT_EQ(lines[0].color, Color::red());
  EXPECT_EQ(lines[2].end, Vector3(1, 1, 3));
  EXPECT_FALSE(lines[2].depthTest);

  Tick(1, 0.1f);
  EXPECT_EQ(DebugDraw::Lines().size(), 2u);  // the frame line is gone
  Tick(2, 0.1f);
  EXPECT_EQ(DebugDraw::Lines().size(), 1u);  // 0.3 s later the short line is gone too
  EXPECT_EQ(DebugDraw::Lines()[0].duration, 10000.0f);

  Player::Reset();  // a fresh engine shows none of the old lines
  EXPECT_TRUE(DebugDraw::Lines().empty());
  DebugDraw::DrawLine({}, {1, 0, 0}, Color::white(), 1.0f);
  DebugDraw::Clear();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
