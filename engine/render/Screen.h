#pragma once
#include <cstdint>
// The screen of the device profile, with the state the app changes (orientation, brightness, ...).
#include "engine/math/Rect.h"
#include "engine/render/DeviceProfile.h"

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Pixels; the whole screen when the profile gives none.
  static Rect safeArea();
  static Resolution currentResolution();
  static ScreenOrientation orientation();
  // Turning between portrait and landscape swaps width and height.
  static void set_orientation(ScreenOrientation o);
  static float brightness();
  static void set_brightness(float b);
  static int sleepTimeout();
  static void set_sleepTimeout(int t);
  static bool fullScreen();
  static void set_fullScreen(bool on);
  static void SetResolution(int width, int height, bool fullScreen);
  // Changes whenever width or height may have changed (a new profile, resolution or orientation);
  // lets a caller that keeps what it computed from the size skip reading it. No lock.
  static uint64_t sizeChanges();
  static bool autorotateToPortrait;
  static bool autorotateToPortraitUpsideDown;
  static bool autorotateToLandscapeLeft;
  static bool autorotateToLandscapeRight;

  // Back to the device profile's values.
  static void Reset();
};

}  // namespace engine
