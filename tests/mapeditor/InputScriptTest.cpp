// The editor host's timed input scripts: parsing with line-numbered errors, and injection by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "mapeditor/scene/InputScript.h"
#include "support/EngineFixture.h"

namespace {

using com::vorkelgame::tools::InputScript;
using com::vorkelgame::tools::InputScriptEvent;
using engine::Input;
using engine::KeyCode;

using InputScriptTest = testsupport::EngineTest;

TEST_F(InputScriptTest, ParsesEveryCommandAndRefusesBadLinesByNumber) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("# a session\n\n0 move 10 20.5\n0 down 1\n2 up 1\n2 wheel -1\n3 keydown Left Shift\n"
                      "3 keyup a\n4 text hi\\n\\\\ there\n",
                      error))
      << error;
  // The comment and the blank line give no event, which leaves seven from nine lines.
  ASSERT_EQ(s.events.size(), 7u);
  EXPECT_EQ(s.events[0].kind, InputScriptEvent::Kind::Move);
  EXPECT_FLOAT_EQ(s.events[0].pos.y, 20.5f);
  EXPECT_EQ(s.events[1].button, 1);
  EXPECT_FLOAT_EQ(s.events[3].delta, -1);
  // The key name runs to the end of the line, so a name may contain a space.
  EXPECT_EQ(s.events[4].key, KeyCode::LeftShift);
  EXPECT_EQ(s.events[5].key, KeyCode::A);
  // The script itself holds a backslash followed by n, and then two backslashes; parsing turns
  // them into a line break and one backslash.
  EXPECT_EQ(s.events[6].text, "hi\n\\ there");
  EXPECT_EQ(s.lastFrame(), 4);

  struct Bad {
    const char* text;
    const char* error;
  };
  for (const Bad& b : {Bad{"0 move 1\n", "line 1: move takes x and y"},
                       Bad{"0 move 1 2\n# ok\nx down 0\n", "line 3: a frame number (0 or more) comes first"},
                       Bad{"-1 up 0\n", "line 1: a frame number (0 or more) comes first"},
                       Bad{"5 up 0\n4 up 0\n", "line 2: frames must not decrease"},
                       Bad{"0 down 7\n", "line 1: down takes a mouse button 0 to 6"},
                       Bad{"0 wheel nan\n", "line 1: wheel takes one step value"},
                       Bad{"0 keydown hyper\n", "line 1: unknown key name 'hyper'"},
                       Bad{"0 text\n", "line 1: text takes the characters to type"},
                       Bad{"0 jump\n", "line 1: unknown command 'jump'"}}) {
    EXPECT_FALSE(s.Parse(b.text, error)) << b.text;
    EXPECT_EQ(error, b.error) << b.text;
    // A refused script leaves nothing behind, neither the events of the previous parse nor the
    // good lines before the bad one, such as "5 up 0" ahead of "4 up 0".
    EXPECT_TRUE(s.events.empty());
  }
  // A byte-order mark before the first line is skipped; one elsewhere is an error like any other.
  ASSERT_TRUE(s.Parse("\xEF\xBB\xBF" "0 move 1 2\n1 up 0\n", error)) << error;
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_FLOAT_EQ(s.events[0].pos.x, 1);
  // The literal is split because a hex escape takes every hex digit that follows; joined up, the 1
  // would become part of the last byte's escape.
  EXPECT_FALSE(s.Parse("0 move 1 2\n\xEF\xBB\xBF" "1 up 0\n", error));
  EXPECT_EQ(error, "line 2: a frame number (0 or more) comes first");
  EXPECT_FALSE(s.Load("/nonexistent/input.txt", error));
  EXPECT_EQ(error, "cannot read /nonexistent/input.txt");
}

TEST_F(InputScriptTest, InjectsEachFramesEventsBeforeThatFrame) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("0 move 30 40\n1 down 0\n2 up 0\n2 wheel 2\n3 keydown space\n4 text ok\n", error)) << error;
  struct Frame {
    bool down, up, space;
    float wheel;
    std::string text;
  };
  // Row f is what frame f must show. Presses, releases, wheel and text last for one frame, and two
  // wheel steps read as 0.2 on the axis.
  const Frame expect[] = {{false, false, false, 0, ""}, {true, false, false, 0, ""}, {false, true, false, 0.2f, ""},
                          {false, false, true, 0, ""},   {false, false, false, 0, "ok"}};
  for (int f = 0; f < 5; ++f) {
    // Injection comes before the Tick, so the events are seen in the frame they are numbered for
    // and not in the one after.
    s.Inject(f);
    Tick();
    // The only move is in frame 0, so the later frames check that the pointer stays where it was
    // put.
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0)) << f;
    EXPECT_EQ(Input::GetMouseButtonDown(0), expect[f].down) << f;
    EXPECT_EQ(Input::GetMouseButtonUp(0), expect[f].up) << f;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expect[f].space) << f;
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), expect[f].wheel) << f;
    EXPECT_EQ(Input::inputString(), expect[f].text) << f;
  }
  s.Inject(9);  // nothing left
  Tick();
  // Space went down in frame 3 and the script has no release for it, so the key is still held.
  // GetKey reads the held state, unlike GetKeyDown above.
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

}  // namespace
