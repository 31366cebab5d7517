#include <gtest/gtest.h>

#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "foundation/FrameCollector.h"
#include "foundation/StandbyProtection.h"
#include "platform/AndroidSDK.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class StandbyTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::Reset();
    engine::HostActivity::Reset();
    engine::DeviceProfile::Reset();
    engine::Application::setTargetFrameRate(30);
    auto* go = engine::GameObject::Create("Launcher");
    standby_ = go->AddComponent<StandbyProtection>();
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::HostActivity::Reset();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // Idle until saving starts; returns the seconds it took.
  float IdleUntilSaving() {
    float t = 0;
    for (int i = 0; i < 10000 && !standby_->bStandby; ++i) {
      Tick(1, kDt);
      t += kDt;
    }
    return t;
  }
  void Tap() {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {100, 100});
    Tick();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {100, 100});
    Tick();
  }
  // The screen brightness once the host's UI thread has run what was posted to it.
  static float Brightness() {
    engine::HostActivity::Current().WaitForUiThread();
    return engine::Screen::brightness();
  }
  static constexpr float kDt = 0.25f;
  StandbyProtection* standby_ = nullptr;
};

}  // namespace

TEST_F(StandbyTest, SavesAfterTheIdleTimeAndATouchRestores) {
  EXPECT_EQ(StandbyProtection::Instance(), standby_);
  standby_->OpenStandbyProtection(true, 15, 0.2f, 15);
  EXPECT_FLOAT_EQ(IdleUntilSaving(), 15.0f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 15);
  EXPECT_FLOAT_EQ(Brightness(), 0.2f);  // set by a task on the host's UI thread
  EXPECT_FLOAT_EQ(standby_->fbrightness, -1.0f);
  EXPECT_TRUE(FrameCollector::Instance()->IsMarked(EFrameState::Idle));
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "ProtectionSetting"), 1);
  auto& host = engine::HostActivity::Current();
  EXPECT_GE(host.CallCount("getAttributes"), 1);
  EXPECT_EQ(host.CallCount("runOnUiThread"), 1);
  EXPECT_EQ(host.CallCount("setAttributes"), 1);

  engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10, 10});
  Tick(1, kDt);  // the frame in which the touch takes effect restores everything
  EXPECT_FALSE(standby_->bStandby);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_FLOAT_EQ(Brightness(), -1.0f);  // back to the system brightness
  EXPECT_FALSE(FrameCollector::Instance()->IsMarked(EFrameState::Idle));
  EXPECT_FLOAT_EQ(standby_->mCurStandbyTime, 0.0f);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "RevertSetting"), 1);
}

TEST_F(StandbyTest, RestoresABrightnessOverrideOfTheWindow) {
  engine::DeviceProfile p;
  p.brightness = 0.7f;
  engine::DeviceProfile::Set(p);
  standby_->OpenStandbyProtection(true, 10, 0.1f, 2);
  IdleUntilSaving();
  EXPECT_FLOAT_EQ(Brightness(), 0.1f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 10);
  Tap();
  EXPECT_FLOAT_EQ(Brightness(), 0.7f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(StandbyTest, HeldInputKeepsTheTimerAtZero) {
  standby_->OpenStandbyProtection(true, 15, 0.2f, 1);
  engine::Input::InjectKey(engine::KeyCode::Space, true);
  Tick(100, kDt);
  EXPECT_FALSE(standby_->bStandby);
  EXPECT_FLOAT_EQ(standby_->mCurStandbyTime, 0.0f);
  engine::Input::InjectKey(engine::KeyCode::Space, false);
  IdleUntilSaving();
  EXPECT_TRUE(standby_->bStandby);
}

TEST_F(StandbyTest, SavingStartsOnceAndKeepsTheEarlierFrameRate) {
  standby_->OpenStandbyProtection(true, 15, 0.2f, 1);
  IdleUntilSaving();
  Tick(40, kDt);
  EXPECT_EQ(standby_->iFrame, 30);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "ProtectionSetting"), 1);
  engine::HostActivity::Current().WaitForUiThread();
  EXPECT_EQ(engine::HostActivity::Current().CallCount("setAttributes"), 1);
  Tap();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(StandbyTest, SwitchingOffWhileSavingRestoresAtOnce) {
  standby_->OpenStandbyProtection(true, 15, 0.2f, 1);
  IdleUntilSaving();
  standby_->OpenStandbyProtection(false, 15, 0.2f, 1);
  Tick();
  EXPECT_FALSE(standby_->bStandby);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_FLOAT_EQ(Brightness(), -1.0f);
  EXPECT_FALSE(FrameCollector::Instance()->IsMarked(EFrameState::Idle));
  Tick(100, kDt);  // off: idle time changes nothing
  EXPECT_FALSE(standby_->bStandby);
}

TEST_F(StandbyTest, OffNeverSaves) {
  Tick(200, kDt);
  EXPECT_FALSE(standby_->bStandby);
  EXPECT_EQ(engine::HostActivity::Current().calls().size(), 0u);
}

TEST_F(StandbyTest, GoesThroughTheSdkBridgeWhenItExists) {
  auto* sdkObject = engine::GameObject::Create("VorkelGameSDK");
  AndroidSDK* sdk = sdkObject->AddComponent<AndroidSDK>();
  EXPECT_EQ(AndroidSDK::Instance(), sdk);
  standby_->OpenStandbyProtection(true, 12, 0.3f, 1);
  IdleUntilSaving();
  EXPECT_FLOAT_EQ(Brightness(), 0.3f);
  Tap();
  EXPECT_FLOAT_EQ(Brightness(), -1.0f);
  engine::Object::DestroyImmediate(sdkObject);
  EXPECT_EQ(AndroidSDK::Instance(), nullptr);
}
