// Host stand-ins of the vendor SDKs: the telemetry SDK's scripted results, the push bridge's
// numbered answers and the platform glue's clipboard and exit.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/host/DesktopPlatformGlue.h"
#include "engine/host/DesktopPushBridge.h"
#include "engine/host/HostActivity.h"
#include "engine/host/HostClass.h"
#include "engine/host/ZephServices.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"

namespace zs = engine::ZephServices;

namespace {

class StandInTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
    engine::HostClass::Reset();
    zs::Sdk::Install(nullptr);
  }
  void TearDown() override {
    zs::Sdk::Install(nullptr);
    engine::HostClass::Reset();
    engine::HostActivity::Reset();
    engine::Application::ResetQuit();
    EngineTest::TearDown();
  }
};

TEST_F(StandInTest, TelemetrySdkAnswersFromItsTable) {
  zs::DesktopZephServices* sdk = zs::DesktopZephServices::Installed();
  ASSERT_NE(sdk, nullptr);
  sdk->eventsFile = (persistent_ / "events.jsonl").string();
  sdk->createSessionOutcome = {2, true, {}, "ok", ""};
  sdk->uninitializeBusyAnswers = 2;

  EXPECT_EQ(sdk->configureSdk({}), 0);
  std::unique_ptr<zs::Facade> facade = sdk->newFacade();
  EXPECT_EQ(facade->getEventClient(), nullptr);
  auto session = facade->createSession({"{}", "old"});
  EXPECT_TRUE(session->isProcessing());
  EXPECT_TRUE(session->isProcessing());
  EXPECT_FALSE(session->hasSucceeded());
  EXPECT_FALSE(session->isProcessing());
  EXPECT_TRUE(session->hasSucceeded());
  ASSERT_NE(facade->getEventClient(), nullptr);
  EXPECT_EQ(facade->getEventClient()->pushEvent({"mobile.start", R"({"a":1})"}), "Success");
  EXPECT_EQ(facade->getEventClient()->pushEvent({"bare", std::nullopt}), "Success");

  // A failing result, and wait() ends processing at once.
  sdk->popUnsentOutcome = {5, false, {7, "no"}, "pop", ""};
  auto pop = facade->getEventClient()->popUnsentEvents("prev");
  EXPECT_FALSE(pop->wait());
  EXPECT_TRUE(pop->hasFailed());
  EXPECT_EQ(pop->getError().code, 7);

  // Uninitialise: 1, 1, then 0; and again for the next one.
  EXPECT_EQ(sdk->uninitializeSdk(), 1);
  EXPECT_EQ(sdk->uninitializeSdk(), 1);
  EXPECT_EQ(sdk->uninitializeSdk(), 0);
  EXPECT_EQ(sdk->uninitializeSdk(), 1);

  facade.reset();
  EXPECT_EQ(sdk->Count("disposeFacade"), 1);
  EXPECT_EQ(sdk->sessions.at(0).unsentEvents, "old");
  std::ifstream in(sdk->eventsFile);
  std::string line1, line2;
  std::getline(in, line1);
  std::getline(in, line2);
  EXPECT_EQ(line1, R"({"name":"mobile.start","data":{"a":1}})");
  EXPECT_EQ(line2, R"({"name":"bare","data":null})");
}

// Collects the push results sent to its object.
class PushInbox : public engine::Behaviour {
 public:
  bool OnMessage(const std::string& method, const std::string& text) override {
    got.push_back(method + " " + text);
    return true;
  }
  std::vector<std::string> got;
};

TEST_F(StandInTest, PushBridgeAnswersWithTheRequestsSequenceAndChosenCode) {
  engine::DesktopPushBridge bridge;
  engine::HostClass::Register("bridge.Class", &bridge);
  EXPECT_EQ(engine::HostClass::GetInstance("other.Class"), nullptr);
  engine::HostObject* obj = engine::HostClass::GetInstance("bridge.Class");
  ASSERT_EQ(obj, &bridge);
  EXPECT_EQ(engine::HostClass::GetInstanceCount("bridge.Class"), 1);

  auto* inbox = engine::GameObject::Create("inbox")->AddComponent<PushInbox>();
  obj->Call("initPush", {std::string("inbox")});
  obj->Call("setAlias", {7LL, std::string("hero")});
  bridge.resultCode = 6002;
  obj->Call("setTags", {8LL, std::string(R"({"Items":["a","b"]})")});
  bridge.resultCode = 0;
  obj->Call("setTags", {9LL, std::string(R"({"Items":["a","b"]})")});
  bridge.autoAnswer = false;
  obj->Call("getAlias", {10LL});
  Tick();
  ASSERT_EQ(inbox->got.size(), 3u);
  EXPECT_EQ(inbox->got[0], R"(OnJPushAliasOperateResult {"alias":"hero","code":0,"sequence":7})");
  EXPECT_EQ(inbox->got[1], R"(OnJPushTagOperateResult {"code":6002,"isBind":false,"sequence":8,"tag":[]})");
  EXPECT_EQ(inbox->got[2], R"(OnJPushTagOperateResult {"code":0,"isBind":false,"sequence":9,"tag":["a","b"]})");
  EXPECT_EQ(std::get<std::string>(obj->Call("getRegistrationId")), "desktop-registration-id");
  EXPECT_EQ(bridge.CallCount("getAlias"), 1);
}

TEST_F(StandInTest, PlatformGlueKeepsTheClipboardAndQuits) {
  auto& host = engine::HostActivity::Current();
  engine::DesktopPlatformGlue::Install(host, "start");
  EXPECT_EQ(std::get<std::string>(host.Call("getTextFromClipboard")), "start");
  host.Call("copyTextToClipboard", {std::string("复制 & paste")});
  EXPECT_EQ(std::get<std::string>(host.Call("getTextFromClipboard")), "复制 & paste");
  EXPECT_FALSE(engine::Application::isQuitting());
  host.Call("PlatformExitGame");
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(host.CallCount("copyTextToClipboard"), 1);
}

}  // namespace
