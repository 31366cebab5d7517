#pragma once
// The device the engine presents: screen and system facts. Tests and the app set a profile; Screen and
// SystemInfo read it. The default profile is a landscape Android phone.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/TextureFormat.h"

namespace engine {

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

struct DeviceProfile {
  // Screen
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 440.0f;
  // In pixels; an empty rectangle means the whole screen.
  Rect safeArea;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  // -1 = no override of the system brightness, else 0..1.
  float brightness = -1.0f;
  int refreshRate = 60;

  // System
  std::string deviceModel = "Valcor Headless";
  std::string deviceName = "valcor";
  DeviceType deviceType = DeviceType::Handheld;
  std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
  std::string operatingSystem = "Android OS 11 / API-30";
  std::string operatingSystemFamily = "Other";
  int systemMemorySize = 4096;  // MB
  int processorCount = 8;
  int processorFrequency = 2400;  // MHz
  std::string processorType = "ARM64 FP ASIMD AES";
  std::string graphicsDeviceName = "Valcor Software Rasterizer";
  std::string graphicsDeviceVendor = "Valcor";
  int graphicsDeviceID = 0;
  int graphicsDeviceVendorID = 0;
  std::string graphicsDeviceVersion = "OpenGL ES 3.2";
  std::string graphicsDeviceType = "OpenGLES3";
  int graphicsMemorySize = 2048;  // MB
  int graphicsShaderLevel = 50;
  bool graphicsMultiThreaded = true;
  int maxTextureSize = 8192;
  int maxCubemapSize = 8192;
  int supportedRenderTargetCount = 8;
  bool supportsShadows = true;
  bool supportsInstancing = true;
  bool supportsComputeShaders = true;
  bool supportsAccelerometer = true;
  bool supportsGyroscope = true;
  bool supportsVibration = true;
  bool supportsLocationService = true;
  bool supportsAudio = true;
  bool supportsImageEffects = true;
  // Render-texture formats the device cannot render into.
  std::vector<RenderTextureFormat> unsupportedRenderTextureFormats = {RenderTextureFormat::BGRA10101010_XR,
                                                                      RenderTextureFormat::BGR101010_XR};
  // Whether the frame's render pass draws pixels. Off, every camera still culls and runs its
  // callbacks; Camera::Render and screenshots draw regardless.
  bool drawPixels = false;

  static const DeviceProfile& Current();
  // Replaces the profile; Screen's state (size, orientation, brightness, sleep time-out) restarts from it.
  static void Set(const DeviceProfile& profile);
  static void Reset();
};

}  // namespace engine
