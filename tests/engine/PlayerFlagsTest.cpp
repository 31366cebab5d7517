// The camera's intermediate-texture flag and the application's play and platform flags.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PlayerFlagsTest = testsupport::EngineTest;

TEST_F(PlayerFlagsTest, CameraForceIntoRenderTextureIsOffUntilSetAndSurvivesCloning) {
  GameObject* go = GameObject::Create("Cam");
  auto* cam = go->AddComponent<Camera>();
  EXPECT_FALSE(cam->forceIntoRenderTexture());
  cam->set_forceIntoRenderTexture(true);
  EXPECT_TRUE(cam->forceIntoRenderTexture());
  GameObject* copy = GameObject::Instantiate(go);
  EXPECT_TRUE(copy->GetComponent<Camera>()->forceIntoRenderTexture());
  cam->set_forceIntoRenderTexture(false);
  EXPECT_FALSE(cam->forceIntoRenderTexture());
}

TEST_F(PlayerFlagsTest, PlayingAndMobileFollowTheConfiguredPlayer) {
  const Application::Settings saved = Application::Current();
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_TRUE(Application::isMobilePlatform());  // the Android player by default
  struct Case {
    RuntimePlatform platform;
    bool mobile;
  };
  for (Case c : {Case{RuntimePlatform::Android, true}, Case{RuntimePlatform::IPhonePlayer, true},
                 Case{RuntimePlatform::LinuxPlayer, false}, Case{RuntimePlatform::WindowsEditor, false}}) {
    Application::Settings s = saved;
    s.platform = c.platform;
    s.isPlaying = false;
    Application::Configure(s);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << static_cast<int>(c.platform);
    EXPECT_FALSE(Application::isPlaying());
  }
  Application::Configure(saved);
  EXPECT_TRUE(Application::isPlaying());
}

}  // namespace
