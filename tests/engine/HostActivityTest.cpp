#include <gtest/gtest.h>

#include <string>

#include "engine/core/Player.h"
#include "engine/host/HostActivity.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using engine::HostActivity;
using engine::HostValue;

namespace {

class HostActivityTest : public testsupport::EngineTest {
 protected:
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

struct Receiver : engine::Behaviour {
  std::string got;
  bool OnMessage(const std::string& method, const std::string& text) override {
    if (method != "OnLogin") return false;
    got = text;
    return true;
  }
};

}  // namespace

TEST_F(HostActivityTest, RecordsCallsAndAnswersFromItsTable) {
  HostActivity& host = HostActivity::Current();
  host.SetAnswer("getChannel", std::string("store"));
  host.SetHandler("add", [](const std::vector<HostValue>& a) {
    return HostValue(std::get<long long>(a.at(0)) + std::get<long long>(a.at(1)));
  });
  EXPECT_EQ(std::get<std::string>(host.Call("getChannel")), "store");
  EXPECT_EQ(std::get<long long>(host.Call("add", {2LL, 3LL})), 5);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call("HideSplash")));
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

TEST_F(HostActivityTest, WindowBrightnessChangesOnTheUiThreadAtTheEndOfTheFrame) {
  HostActivity& host = HostActivity::Current();
  EXPECT_FLOAT_EQ(host.getWindow().getAttributes().screenBrightness, -1.0f);
  host.runOnUiThread([] {
    auto w = HostActivity::Current().getWindow();
    auto a = w.getAttributes();
    a.screenBrightness = 0.4f;
    w.setAttributes(a);
  });
  EXPECT_EQ(host.PendingUiThreadTasks(), 1);
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), -1.0f);
  Tick();
  EXPECT_EQ(host.PendingUiThreadTasks(), 0);
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), 0.4f);
  std::vector<std::string> methods;
  for (const auto& c : host.calls()) methods.push_back(c.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"getWindow", "getAttributes", "runOnUiThread", "getWindow",
                                               "getAttributes", "setAttributes"}));
  EXPECT_EQ(engine::ToText(host.calls().back().args.at(0)), "0.4");
}

TEST_F(HostActivityTest, AFailingTaskDoesNotDropTheOthers) {
  HostActivity& host = HostActivity::Current();
  int ran = 0;
  host.runOnUiThread([] { throw std::runtime_error("task failed"); });
  host.runOnUiThread([&] { ++ran; });
  EXPECT_EQ(host.RunUiThreadTasks(), 2);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log_->Contains("task failed"));
}

TEST_F(HostActivityTest, CallbacksReachTheNamedObjectOnTheMainThread) {
  auto* go = engine::GameObject::Create("VorkelGameSDK");
  auto* r = go->AddComponent<Receiver>();
  HostActivity::Current().SendCallback("VorkelGameSDK", "OnLogin", "uid=7");
  EXPECT_EQ(r->got, "");
  Tick();
  EXPECT_EQ(r->got, "uid=7");
}

#include <thread>

TEST_F(HostActivityTest, CallsFromSeveralThreadsAreAllRecorded) {
  HostActivity& host = HostActivity::Current();
  host.SetAnswer("ping", 1LL);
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
  EXPECT_EQ(host.PendingUiThreadTasks(), 400);
  Tick();  // the frame hook was registered through the dispatcher and runs the tasks
  EXPECT_EQ(host.PendingUiThreadTasks(), 0);
}
