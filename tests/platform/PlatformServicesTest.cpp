// The platform components the launcher adds: the splash request by platform type, the SDK facade's
// initialisation message and the gift-code service's area choice.
#include <gtest/gtest.h>

#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "platform/AndroidPlatform.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "support/EngineFixture.h"

namespace {

class PlatformServicesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
  }
  void TearDown() override {
    engine::HostActivity::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(PlatformServicesTest, HideSplashAsksTheHostOnlyOnAndroid) {
  engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
  auto* relay = sdk->AddComponent<Vorkelgame::PlatformHelper>();
  ASSERT_EQ(Vorkelgame::PlatformHelper::Instance(), relay);
  EXPECT_EQ(relay->type, "win");
  auto& host = engine::HostActivity::Current();

  relay->HideSplash();  // no type: nothing, and no glue yet either
  relay->type = "android";
  relay->HideSplash();  // without the Android glue: nothing to ask
  EXPECT_EQ(host.CallCount("HideSplash"), 0);

  sdk->AddComponent<AndroidPlatform>();
  for (const char* type : {"ios", "win", "android"}) {
    relay->type = type;
    relay->HideSplash();
  }
  EXPECT_EQ(host.CallCount("HideSplash"), 1);
}

TEST_F(PlatformServicesTest, FacadeBecomesReadyOnTheHostsInitMessage) {
  EXPECT_EQ(Vorkelgame::SDKHelper::Instance(), nullptr);
  engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
  auto* facade = sdk->AddComponent<Vorkelgame::SDKHelper>();
  EXPECT_EQ(Vorkelgame::SDKHelper::Instance(), facade);
  EXPECT_FALSE(facade->Success);
  engine::HostActivity::Current().SendCallback("VorkelGameSDK", "SDKInit", R"({"logoutType":"2"})");
  Tick();  // callbacks arrive through the main-thread dispatcher
  EXPECT_TRUE(facade->Success);
  EXPECT_TRUE(log_->Contains(R"(SDKInit:{"logoutType":"2"})"));
}

TEST_F(PlatformServicesTest, ServicesAreReachableThroughTheirInstances) {
  engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
  auto* vexa = sdk->AddComponent<VexaManager>();
  EXPECT_EQ(VexaManager::Instance(), vexa);
  CDKeySDKImpl* cdkey = CDKeySDKImpl::Instance();
  ASSERT_NE(cdkey, nullptr);
  EXPECT_EQ(CDKeySDKImpl::Instance(), cdkey);
  cdkey->Init(false);
  EXPECT_FALSE(cdkey->isChina);
  cdkey->Init(true);
  EXPECT_TRUE(cdkey->isChina);
  engine::Object::DestroyImmediate(sdk);
  EXPECT_EQ(VexaManager::Instance(), nullptr);
}

}  // namespace
