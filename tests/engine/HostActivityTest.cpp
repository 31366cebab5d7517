/*
 * Exercises the host activity: a table of answers and handlers, a log of the calls made, and one
 * UI thread that runs posted tasks in order. Most tests park that thread at a latch, queue work
 * behind it, check what is pending, then open the latch and wait for the queue to drain. Callbacks
 * travel the other way and reach a named game object at the next tick on the main thread. The host
 * is shared between tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Player.h"
#include "engine/host/DesktopAccountSdk.h"
#include "engine/host/HostActivity.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/Latch.h"

using engine::HostActivity;
using engine::HostValue;

namespace {

class HostActivityTest : public testsupport::EngineTest {
 protected:
  // The engine fixture is set up first and torn down last, so both resets run while it is in
  // place.
  void SetUp() override {
    EngineTest::SetUp();
    HostActivity::Reset();
    engine::DeviceProfile::Reset();
  }
  void TearDown() override {
    HostActivity::Reset();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
};

using testsupport::Latch;

// Posts a task that holds the UI thread at `gate`; returns once the task runs.
void HoldUiThread(Latch& gate) {
  auto started = std::make_shared<Latch>();  // the task may still be leaving Open when this returns
  // The gate is captured by reference, so the caller's latch must outlive this task. Callers
  // therefore open it and wait for the UI thread, or shut it down, before they return.
  HostActivity::Current().runOnUiThread([started, &gate] {
    started->Open();
    gate.Wait();
  });
  // Without this wait the holding task might still be queued, and the pending counts checked by
  // callers would be one too high.
  started->Wait();
}

struct Receiver : engine::Behaviour {
  std::string got;
  bool OnMessage(const std::string& method, const std::string& text) override {
    // Returning false leaves the text untouched, so a wrongly named message shows up as an empty
    // string in the test.
    if (method != "OnLogin") return false;
    got = text;
    return true;
  }
};

}  // namespace

TEST_F(HostActivityTest, RecordsCallsAndAnswersFromItsTable) {
  HostActivity& host = HostActivity::Current();
  host.SetAnswer("getChannel", std::string("store"));
  // std::get throws when the variant holds another type, which is why the arguments below are
  // written as long long literals.
  host.SetHandler("add", [](const std::vector<HostValue>& a) {
    return HostValue(std::get<long long>(a.at(0)) + std::get<long long>(a.at(1)));
  });
  EXPECT_EQ(std::get<std::string>(host.Call("getChannel")), "store");
  EXPECT_EQ(std::get<long long>(host.Call("add", {2LL, 3LL})), 5);
  // A method without an answer or handler returns the empty alternative, yet the call is still
  // recorded and counts among the four below.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call("HideSplash")));
  // A later answer replaces the earlier one and may have another type.
  host.SetAnswer("getChannel", true);
  EXPECT_TRUE(std::get<bool>(host.Call("getChannel")));

  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].method, "add");
  EXPECT_EQ(engine::ToText(calls[1].args[1]), "3");
  EXPECT_EQ(host.CallCount("getChannel"), 2);
  host.ClearCalls();
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostActivityTest, WindowBrightnessChangesOnTheUiThread) {
  HostActivity& host = HostActivity::Current();
  EXPECT_FLOAT_EQ(host.getWindow().getAttributes().screenBrightness, -1.0f);
  Latch gate;
  HoldUiThread(gate);
  host.runOnUiThread([] {
    auto w = HostActivity::Current().getWindow();
    auto a = w.getAttributes();
    a.screenBrightness = 0.4f;
    w.setAttributes(a);
  });
  EXPECT_EQ(host.PendingUiThreadTasks(), 1);  // the held one runs, the brightness task waits
  Tick(3);
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), -1.0f);  // frames do not run UI-thread tasks
  gate.Open();
  // Two tasks ran: the one held at the gate and the brightness change.
  EXPECT_EQ(host.WaitForUiThread(), 2);
  EXPECT_EQ(host.PendingUiThreadTasks(), 0);
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), 0.4f);
  std::vector<std::string> methods;
  for (const auto& c : host.calls()) methods.push_back(c.method);
  // Posting is itself recorded, on the posting thread. The two runOnUiThread entries come from
  // HoldUiThread and from the brightness task; the last three entries are made inside that task.
  EXPECT_EQ(methods, (std::vector<std::string>{"getWindow", "getAttributes", "runOnUiThread", "runOnUiThread",
                                               "getWindow", "getAttributes", "setAttributes"}));
  const auto calls = host.calls();
  EXPECT_EQ(calls[2].thread, std::this_thread::get_id());
  EXPECT_NE(host.UiThreadId(), std::this_thread::get_id());
  // Entries 0 to 3 come from the test thread, so the check of UI-thread calls starts at 4.
  for (size_t i = 4; i < calls.size(); ++i) EXPECT_EQ(calls[i].thread, host.UiThreadId()) << calls[i].method;
  EXPECT_EQ(engine::ToText(calls.back().args.at(0)), "0.4");
}

TEST_F(HostActivityTest, UiThreadTasksRunInOrderOneAtATime) {
  HostActivity& host = HostActivity::Current();
  std::vector<int> order;  // written on the UI thread only, read after the wait
  // Plain ints are enough because only UI-thread tasks touch them. A second task starting between
  // the increment and the decrement would raise overlap.
  int running = 0, overlap = 0;
  Latch gate;
  HoldUiThread(gate);
  for (int i = 0; i < 50; ++i)
    host.runOnUiThread([&, i] {
      if (++running > 1) ++overlap;
      order.push_back(i);
      // Runs for 0, 10, 20, 30 and 40, adding five follow-up tasks. Both captures of i are by
      // value, since the loop variable is gone by the time they run.
      if (i % 10 == 0) HostActivity::Current().runOnUiThread([&order, i] { order.push_back(1000 + i); });
      --running;
    });
  gate.Open();
  // 1 held task + 50 posted + 5 follow-ups = 56. The held one writes nothing to order, which
  // leaves 55 entries.
  EXPECT_EQ(host.WaitForUiThread(), 56);
  EXPECT_EQ(overlap, 0);
  ASSERT_EQ(order.size(), 55u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(order[50], 1000);  // posted from the UI thread: after everything queued before it
  EXPECT_EQ(order[54], 1040);
}

TEST_F(HostActivityTest, ShutdownRunsWhatIsQueuedAndJoins) {
  HostActivity& host = HostActivity::Current();
  std::atomic<int> ran{0};
  Latch gate;
  HoldUiThread(gate);
  for (int i = 0; i < 5; ++i) host.runOnUiThread([&ran] { ++ran; });
  // Shutdown blocks until the queue is drained, and the queue is stuck behind the gate, so another
  // thread has to open it.
  std::thread opener([&gate] { gate.Open(); });
  host.Shutdown();
  opener.join();
  EXPECT_EQ(ran.load(), 5);
  // A default-constructed id stands for no thread, which shows that the UI thread was joined.
  EXPECT_EQ(host.UiThreadId(), std::thread::id());
  host.runOnUiThread([&ran] { ++ran; });  // a later post starts a new UI thread
  host.WaitForUiThread();
  EXPECT_EQ(ran.load(), 6);
}

TEST_F(HostActivityTest, AFailingTaskDoesNotDropTheOthers) {
  HostActivity& host = HostActivity::Current();
  std::atomic<int> ran{0};
  // An exception leaving a std::thread function would end the process, so it has to be caught
  // around the task. The text must reach the log, and the throwing task still counts as run below.
  host.runOnUiThread([] { throw std::runtime_error("task failed"); });
  host.runOnUiThread([&] { ++ran; });
  EXPECT_EQ(host.WaitForUiThread(), 2);
  EXPECT_EQ(ran.load(), 1);
  EXPECT_TRUE(log_->Contains("task failed"));
}

TEST_F(HostActivityTest, CallbacksReachTheNamedObjectOnTheMainThread) {
  auto* go = engine::GameObject::Create("VorkelGameSDK");
  auto* r = go->AddComponent<Receiver>();
  HostActivity::Current().SendCallback("VorkelGameSDK", "OnLogin", "uid=7");
  // Sending only queues the callback; nothing arrives before the tick.
  EXPECT_EQ(r->got, "");
  Tick();
  EXPECT_EQ(r->got, "uid=7");
}

TEST_F(HostActivityTest, CallsFromSeveralThreadsAreAllRecorded) {
  HostActivity& host = HostActivity::Current();
  host.SetAnswer("ping", 1LL);
  Latch gate;
  HoldUiThread(gate);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&host] {
      for (int i = 0; i < 100; ++i) {
        host.Call("ping", {static_cast<long long>(i)});
        host.runOnUiThread([] {});
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(host.CallCount("ping"), 400);
  // 4 threads times 100 posts. The held task is already running, so it is not pending, but it does
  // count in the 401 reported after the wait.
  EXPECT_EQ(host.PendingUiThreadTasks(), 400);
  gate.Open();
  EXPECT_EQ(host.WaitForUiThread(), 401);
  EXPECT_EQ(host.PendingUiThreadTasks(), 0);
}

TEST_F(HostActivityTest, TheDesktopAccountSdkAnswersInitLoginAndPay) {
  struct Sdk : engine::Behaviour {
    std::vector<std::string> got;
    bool OnMessage(const std::string& method, const std::string& text) override {
      got.push_back(method + " " + text);
      return true;
    }
  };
  auto* sdk = engine::GameObject::Create("VorkelGameSDK")->AddComponent<Sdk>();
  HostActivity& host = HostActivity::Current();
  engine::DesktopAccountSdk desktop = engine::DesktopAccountSdk::Default("ch1");
  desktop.Install(host);
  // The announcement and the Android_InitSdk call below each produce an SDKInit message, hence two
  // equal entries at the front of the result.
  desktop.AnnounceStart(host);
  host.Call("Android_InitSdk");
  host.Call("Login");
  host.Call("Pay", {std::string("{}")});
  host.Call("Logout");  // not a method the stand-in answers
  EXPECT_TRUE(sdk->got.empty());  // answers arrive through the dispatcher
  Tick();
  // Five requests but four messages: Logout gets no reply. The order follows the order of the
  // requests.
  ASSERT_EQ(sdk->got.size(), 4u);
  EXPECT_EQ(sdk->got[0], "SDKInit " + desktop.initPayload);
  EXPECT_EQ(sdk->got[1], "SDKInit " + desktop.initPayload);
  EXPECT_EQ(sdk->got[2], "PlatformLogin " + desktop.loginPayload);
  EXPECT_EQ(sdk->got[3], "PaySuccess {\"payType\":\"desktop\"}");
  EXPECT_NE(desktop.initPayload.find("\"snid\":\"ch1\""), std::string::npos);
  EXPECT_NE(desktop.initPayload.find("\"logoutType\":\"2\""), std::string::npos);
  EXPECT_NE(desktop.loginPayload.find("\"uid\":\"desktop-player\""), std::string::npos);
}

TEST_F(HostActivityTest, ScreenBrightnessIsSafeToChangeFromTheUiThread) {
  HostActivity& host = HostActivity::Current();
  for (int i = 1; i <= 200; ++i)
    host.runOnUiThread([i] { engine::Screen::set_brightness(static_cast<float>(i) / 200.0f); });
  int out = 0;
  for (int k = 0; k < 2000; ++k) {  // the main thread reads while the UI thread writes
    const float b = engine::Screen::brightness();
    // -1 is the value before the first task has run, so it is accepted beside the 0 to 1 range the
    // tasks write.
    out += b != -1.0f && (b < 0.0f || b > 1.0f);
  }
  host.WaitForUiThread();
  EXPECT_EQ(out, 0);
  // Tasks run in posting order, so the last write is 200 / 200 = 1.
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), 1.0f);
}
