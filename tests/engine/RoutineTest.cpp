/*
 * Drives coroutines through engine frames with Tick and checks when each wait resumes and what
 * ends a routine. StartRoutine runs the body at once up to its first wait; later steps happen
 * inside Tick. A routine ends by finishing, being stopped, throwing or losing its host.
 */
#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// The coroutine keeps a reference to `out`, so the caller's vector must outlive the routine.
Routine Record(std::vector<std::string>& out) {
  out.push_back("start@" + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  out.push_back("next@" + std::to_string(Time::frameCount()));
  co_await Seconds{0.25f};
  out.push_back("secs@" + std::to_string(Time::frameCount()));
  co_await EndOfFrame{};
  out.push_back("eof@" + std::to_string(Time::frameCount()));
  co_await EndOfFrame{};
  out.push_back("eof2@" + std::to_string(Time::frameCount()));
}

Routine Forever(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame{};
  }
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

using RoutineTest = testsupport::EngineTest;

}  // namespace

TEST_F(RoutineTest, WaitsResumeOnTheFixedStepClock) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> out;
  Tick(1, 0.1f);  // frame 1
  h->StartRoutine(Record(out));
  EXPECT_EQ(out, (std::vector<std::string>{"start@1"}));
  Tick(1, 0.1f);  // frame 2: next; seconds wait starts at time 0.2 -> ready at 0.45
  Tick(1, 0.1f);  // 0.3
  Tick(1, 0.1f);  // 0.4
  EXPECT_EQ(out.size(), 2u);
  Tick(1, 0.1f);  // frame 5: time 0.5 -> seconds done, then end of the same frame
  Tick(1, 0.1f);
  // The second end-of-frame wait begins at the end of frame 5 and so resumes in frame 6, not at
  // once.
  EXPECT_EQ(out, (std::vector<std::string>{"start@1", "next@2", "secs@5", "eof@5", "eof2@6"}));
}

TEST_F(RoutineTest, StoppedOneByOneAllAtOnceAndWithHost) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int a = 0, b = 0;
  int ida = h->StartRoutine(Forever(a));
  h->StartRoutine(Forever(b));
  Tick(2);
  // One count from the start plus one for each of two ticks.
  EXPECT_EQ(a, 3);
  h->StopRoutine(ida);
  Tick(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  h->StopAllRoutines();
  Tick(1);
  EXPECT_EQ(b, 5);
  int c = 0;
  h->StartRoutine(Forever(c));
  Object::DestroyImmediate(h->gameObject());
  Tick(2);
  // Only the count from the start remains: the routine went with its host before a tick could
  // resume it.
  EXPECT_EQ(c, 1);
  EXPECT_EQ(Player::Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int n = 0;
  h->StartRoutine(Throws());
  h->StartRoutine(Forever(n));
  Tick(3);
  EXPECT_EQ(log_->Count(LogType::Exception, "routine failed"), 1);
  // One at the start plus three ticks, so the throw on the first tick cost this routine no frame.
  EXPECT_EQ(n, 4);
}
