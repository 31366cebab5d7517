/*
 * Answers questions about the device through static functions, so no instance is needed. Those
 * with a body here return constants, and code that branches on them takes the same path on every
 * device.
 */
#pragma once
// Facts about the device, from the device profile.
#include <string>

#include "engine/render/DeviceProfile.h"

namespace engine {

class SystemInfo {
 public:
  // Text facts come back by value: keep the std::string itself, because a c_str() taken from the
  // temporary dangles after the statement.
  static std::string deviceModel();
  static std::string deviceName();
  static DeviceType deviceType();
  static std::string deviceUniqueIdentifier();
  static std::string operatingSystem();
  static std::string operatingSystemFamily();
  static int systemMemorySize();
  static int processorCount();
  static int processorFrequency();
  static std::string processorType();
  static std::string graphicsDeviceName();
  static std::string graphicsDeviceVendor();
  static int graphicsDeviceID();
  static int graphicsDeviceVendorID();
  static std::string graphicsDeviceVersion();
  static std::string graphicsDeviceType();
  static int graphicsMemorySize();
  static int graphicsShaderLevel();
  static bool graphicsMultiThreaded();
  // Matches the software textures, whose row 0 is the bottom row.
  static bool graphicsUVStartsAtTop() { return false; }
  // Device depth runs from -1 near to 1 far, so a larger value is farther away.
  static bool usesReversedZBuffer() { return false; }
  static int maxTextureSize();
  static int maxCubemapSize();
  static int supportedRenderTargetCount();
  static bool supportsShadows();
  static bool supportsInstancing();
  static bool supportsComputeShaders();
  static bool supportsAccelerometer();
  static bool supportsGyroscope();
  static bool supportsVibration();
  static bool supportsLocationService();
  static bool supportsAudio();
  static bool supportsImageEffects();
  static bool supportsRenderToCubemap() { return true; }
  static bool supports3DTextures() { return true; }
  static bool supports2DArrayTextures() { return true; }
  static bool supports3DRenderTextures() { return true; }
  static bool supportsCubemapArrayTextures() { return true; }
  static bool supportsAsyncCompute() { return false; }
  static bool supportsGPUFence() { return false; }
  static bool supportsMotionVectors() { return true; }
  static bool supportsMultisampledTextures() { return true; }
  static bool supportsRawShadowDepthSampling() { return true; }
  static bool supportsSparseTextures() { return false; }
  static bool supportsTextureWrapMirrorOnce() { return true; }
  // A plain int, so code that works with an enum has to cast it.
  static int copyTextureSupport() { return 31; }
  static int npotSupport() { return 2; }  // full
  // Compare its text, for example against a std::string; comparing pointers is unreliable because
  // equal literals need not share an address.
  static constexpr const char* unsupportedIdentifier = "n/a";
};

}  // namespace engine
