// CameraManager's UI camera and the main camera's error when none exists.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"

using Vorkelgame::CameraManager;

namespace {

class CameraManagerUiTest : public testsupport::EngineTest {};

TEST_F(CameraManagerUiTest, UiCameraWhileAliveAndMainReportsAMissingCameraOnlyWhilePlaying) {
  auto& cm = CameraManager::Instance();
  EXPECT_EQ(cm.UI(), nullptr);
  auto* ui = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  cm.RegistCamera(CameraManager::ECameraType::UI, ui);
  EXPECT_EQ(cm.UI(), ui);
  engine::Object::DestroyImmediate(ui->gameObject());
  EXPECT_EQ(cm.UI(), nullptr);

  // No main camera anywhere: an error while playing, none otherwise.
  log_->Clear();
  EXPECT_EQ(cm.Main(), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Camera.main is null!"), 1);
  const engine::Application::Settings saved = engine::Application::Current();
  engine::Application::Settings editing = saved;
  editing.isPlaying = false;
  engine::Application::Configure(editing);
  EXPECT_EQ(cm.Main(), nullptr);
  engine::Application::Configure(saved);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Camera.main is null!"), 1);

  // A destroyed registered main camera gives way to the engine's main camera.
  auto* registered = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  cm.RegistCamera(CameraManager::ECameraType::Main, registered);
  auto* go = engine::GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  auto* engineMain = go->AddComponent<engine::Camera>();
  engine::Object::DestroyImmediate(registered->gameObject());
  EXPECT_EQ(cm.Main(), engineMain);
}

}  // namespace
