/*
 * Feeds synthetic key, touch and mouse events into the input system and reads them back frame by
 * frame. Key, touch and mouse events are queued and applied when the next tick starts, so each
 * check follows a tick. A press and release of the same key or finger within one frame are spread
 * over two, which keeps short taps visible.
 */
#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testsupport::EngineTest {};

TEST_F(InputTest, KeysAndButtonsAreDownForExactlyOneFrame) {
  Input::InjectKey(KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // applied when the next frame starts
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  Tick();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKey());
  // Down and up in one frame: the up waits for the next frame, so the press is seen.
  Input::InjectKey(KeyCode::Space, false);
  // Space has been down since an earlier frame, so its release applies at the next tick. Escape is
  // pressed and released together, so its release comes one tick later.
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode::Escape, false);
  Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TouchPhasesFollowTheInjectedEvents) {
  struct Step {
    const char* name;
    std::vector<std::pair<TouchPhase, Vector2>> inject;
    int count;
    TouchPhase phase;
    Vector2 position, delta;
  };
  const Step steps[] = {
      {"began", {{TouchPhase::Began, {10, 20}}}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
      {"held", {}, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {"moved", {{TouchPhase::Moved, {15, 30}}}, 1, TouchPhase::Moved, {15, 30}, {5, 10}},
      {"ended", {{TouchPhase::Ended, {15, 30}}}, 1, TouchPhase::Ended, {15, 30}, {0, 0}},
      {"gone", {}, 0, TouchPhase::Began, {}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Steps build on each other: the finger stays down between them, and a step without events
    // turns it stationary. Moving from (10,20) to (15,30) gives the delta (5,10).
    for (auto& [phase, pos] : s.inject) Input::InjectTouch(7, phase, pos);
    Tick();
    ASSERT_EQ(Input::touchCount(), s.count);
    // With no touches left there is nothing at index 0 to read.
    if (s.count == 0) continue;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
  }
  // The first touch drives the mouse; a quick tap spans two frames.
  Input::InjectTouch(1, TouchPhase::Began, {100, 50});
  Input::InjectTouch(1, TouchPhase::Ended, {100, 50});
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseAxesAndReset) {
  Input::InjectMousePosition({10, 10});
  Tick();
  Input::InjectMousePosition({30, 0});
  Input::InjectMouseScroll({0, 2});
  Input::InjectKey(KeyCode::LeftArrow, true);
  Tick();
  // The pointer moved by (20, -10) and the axes report a tenth of that; the scroll of 2 likewise
  // becomes 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  // An injected axis applies without a tick and wins over the left arrow key, which is still held
  // and gave -1 above.
  Input::InjectAxis("Horizontal", 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
  EXPECT_TRUE(log_->Contains("Input Axis Unknown is not setup."));
  Tick();
  // Scroll belongs to a single frame and returns to zero without a new event.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  // A fresh engine starts with released input.
  engine::Player::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

}  // namespace
