/*
 * Checks the camera's conversions between world, screen and viewport, the lookup of the main
 * camera, command buffers attached to a camera, and the settings derived from the device profile.
 * The conversion test sends points there and back and compares them with the start, so it needs no
 * table of screen positions. The screen size behind the other numbers comes from the device
 * profile, which the last test replaces through a static call.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderCameraTest : public testsupport::EngineTest {};

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCameraTest, WorldScreenAndRayConversionsRoundTrip) {
  struct Pose {
    const char* name;
    bool ortho;
    Vector3 position;
    Vector3 euler;
  };
  // Covers both projections, each with and without rotation, because a mistake in the order of the
  // transforms shows only once the camera is turned.
  const Pose poses[] = {{"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
                        {"perspective looking down", false, {10, 30, -20}, {50, 30, 0}},
                        {"orthographic", true, {0, 5, -10}, {0, 0, 0}},
                        {"orthographic tilted", true, {3, 8, -4}, {30, -45, 10}}};
  const Vector3 points[] = {{0, 0, 10}, {2, -1, 15}, {-3, 4, 40}, {1, 1, 5}};
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.name);
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(pose.ortho);
    go->transform()->set_position(pose.position);
    go->transform()->set_eulerAngles(pose.euler);
    for (Vector3 local : points) {
      // Points are given in the camera's space and then moved into the world, so all of them lie
      // in front of the camera whatever its pose, and the local z is the depth expected on screen.
      const Vector3 world = go->transform()->TransformPoint(local);
      const Vector3 s = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(s.z, local.z, 1e-3f);  // distance in front of the camera
      // The screen point carries its depth in z; without it the way back would be a whole line and
      // not one point.
      ExpectNear(cam->ScreenToWorldPoint(s), world, 2e-3f);
      const Ray ray = cam->ScreenPointToRay(s);
      const Vector3 toPoint = world - ray.origin();
      // The cross product of two unit vectors is zero when they are parallel, but also when they
      // are opposite. The dot product on the next line rules out a ray pointing backwards.
      EXPECT_NEAR(Vector3::Cross(ray.direction(), toPoint.normalized()).magnitude(), 0.0f, 1e-3f);
      EXPECT_GT(Vector3::Dot(ray.direction(), toPoint), 0.0f);
      // The ray starts on the near plane, not at the camera's position.
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin()).z, cam->nearClipPlane(), 1e-3f);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 2e-3f);
    }
    // Removes the camera at once, so the next pose starts without the previous one still in the
    // scene.
    Object::DestroyImmediate(go);
  }
}

TEST_F(RenderCameraTest, ScreenCentreTargetsAndMainCamera) {
  GameObject* go = GameObject::Create("Main");
  auto* cam = go->AddComponent<Camera>();
  // An active camera is not enough; the lookup goes by the tag set on the next line.
  EXPECT_EQ(Camera::main(), nullptr);
  go->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), cam);
  const Vector3 s = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(s.x, Screen::width() * 0.5f, 1e-3f);
  EXPECT_NEAR(s.y, Screen::height() * 0.5f, 1e-3f);
  EXPECT_EQ(cam->pixelWidth(), 1920);
  cam->set_rect(Rect(0.5f, 0, 0.5f, 1));
  // The rectangle is given in fractions of the target: half of 1920 gives an offset of 960 and a
  // width of 960.
  EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 960, 1080));
  RenderTexture* rt = RenderTexture::Create(256, 128, 16);
  cam->set_targetTexture(rt);
  // The fractions now apply to the texture: 0.5 * 256 = 128 wide and 1 * 128 = 128 high. The equal
  // numbers are a coincidence of the sizes.
  EXPECT_EQ(cam->pixelWidth(), 128);
  EXPECT_EQ(cam->pixelHeight(), 128);
  go->SetActive(false);
  // A camera on an inactive object drops out of both the main lookup and the count, even though it
  // keeps its tag.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(RenderCameraTest, CommandBuffersRunWhenTheCameraRenders) {
  GameObject* go = GameObject::Create("Cam");
  auto* cam = go->AddComponent<Camera>();
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(1, 0, 0, 1));
  RenderTexture* target = RenderTexture::Create(8, 8, 0);
  RenderTexture* copy = RenderTexture::Create(4, 4, 0);
  cam->set_targetTexture(target);
  CommandBuffer* cb = CommandBuffer::Create("Blur");
  const int tmp = Shader::PropertyToID("_BlurTempTex");
  // These calls just record: the five commands run in this order inside Render(). The temporary
  // texture is known by its id alone, so it must be requested before the first blit and released
  // after the last.
  cb->GetTemporaryRT(tmp, -2, -2, 0, FilterMode::Bilinear);
  cb->Blit(BuiltinRenderTextureType::CameraTarget, tmp);
  cb->Blit(tmp, copy);
  cb->ReleaseTemporaryRT(tmp);
  cb->SetGlobalFloat(Shader::PropertyToID("_BlurDone"), 1.0f);
  cam->AddCommandBuffer(CameraEvent::AfterImageEffects, cb);
  EXPECT_EQ(cam->commandBufferCount(), 1);
  EXPECT_EQ(cb->commands().size(), 5u);
  cam->Render();
  // The red comes from the camera's clear and reached the copy through the temporary, so the
  // buffer ran after the clear and both blits took place.
  EXPECT_TRUE(copy->pixels()[0] == Color32(255, 0, 0, 255));
  // Set by the last command, so the whole buffer was carried out; the zero count on the next line
  // shows that the temporary was given back.
  EXPECT_EQ(Shader::GetGlobalFloat("_BlurDone"), 1.0f);
  EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
  cam->RemoveCommandBuffer(CameraEvent::AfterImageEffects, cb);
  EXPECT_EQ(cam->commandBufferCount(), 0);
}

TEST_F(RenderCameraTest, DeviceProfileDrivesScreenSystemInfoAndQuality) {
  DeviceProfile p;
  p.screenWidth = 2400;
  p.screenHeight = 1080;
  p.dpi = 400;
  p.safeArea = Rect(88, 0, 2224, 1080);
  p.deviceModel = "Vendor Phone X";
  p.systemMemorySize = 6000;
  p.graphicsShaderLevel = 45;
  DeviceProfile::Set(p);
  EXPECT_EQ(Screen::width(), 2400);
  EXPECT_EQ(Screen::safeArea(), Rect(88, 0, 2224, 1080));
  EXPECT_EQ(SystemInfo::deviceModel(), "Vendor Phone X");
  EXPECT_EQ(SystemInfo::systemMemorySize(), 6000);
  EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 45);
  // The profile describes the device in landscape. Portrait swaps the two sizes reported, 2400 x
  // 1080 becoming 1080 x 2400.
  Screen::set_orientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 2400);
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), -1);
  Screen::set_brightness(0.3f);
  EXPECT_FLOAT_EQ(Screen::brightness(), 0.3f);

  EXPECT_EQ(QualitySettings::names().size(), 6u);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  // There are six levels, 0 to 5, so a level past the end is clamped to the last one.
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  // A sample count of 3 is not kept; the setting falls to 2.
  QualitySettings::set_antiAliasing(3);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  QualitySettings::set_vSyncCount(0);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
}

}  // namespace
