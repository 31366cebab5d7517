/*
 * Keeps the one device profile and the screen state derived from it, and answers the Screen and
 * SystemInfo queries from them. The public methods that touch this data take one mutex and then
 * use the unlocked helpers Profile, State and RestartScreen. That mutex is not recursive, so a
 * method holding it must not call another that locks. Replacing the profile, or a new player epoch
 * noticed on the main thread, restarts the screen state; changes made through Screen alter only
 * that state and leave the profile as it was.
 */
#include "engine/render/DeviceProfile.h"

#include <atomic>
#include <mutex>

#include "engine/core/Dispatcher.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"

namespace engine {
namespace {

// Holds the values that can change at run time. sleepTimeout and fullScreen have no counterpart in
// the profile, so a restart returns them to the defaults given here.
struct ScreenState {
  int width = 0;
  int height = 0;
  ScreenOrientation orientation = ScreenOrientation::Unknown;
  float brightness = -1.0f;
  int sleepTimeout = SleepTimeout::SystemSetting;
  bool fullScreen = true;
};

// A function-local static is built on first use, so the mutex is ready even for a call made during
// static initialization.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
// Goes up when the size may have changed; a restart counts even if it ends with the same width and
// height.
std::atomic<uint64_t> gSizeChanges{0};
void RestartScreen();

// A fresh engine (Player::Reset) starts again from the default device.
DeviceProfile& Profile() {
  // The caller must hold the mutex. Only the main thread compares epochs; other threads get the
  // profile as it stands.
  static DeviceProfile p;
  static int epoch = -1;
  if (Dispatcher::Main().IsMainThread()) {
    int now = PlayerEpoch();
    if (now != epoch) {
      // Must be stored before RestartScreen, which calls Profile again; with the old value still
      // in place the two would call each other without end.
      epoch = now;
      p = DeviceProfile{};
      RestartScreen();
    }
  }
  return p;
}
// Gives the state without the epoch check, for RestartScreen, which runs inside that check.
ScreenState& RawState() {
  static ScreenState s;
  return s;
}

// The screen state of the current profile (restarted with a fresh engine).
ScreenState& State() {
  // Called for its side effect: a pending restart happens before the state is read.
  Profile();
  return RawState();
}

void RestartScreen() {
  ++gSizeChanges;
  ScreenState& s = RawState();
  s = ScreenState{};
  const DeviceProfile& p = Profile();
  s.width = p.screenWidth;
  s.height = p.screenHeight;
  s.orientation = p.orientation;
  s.brightness = p.brightness;
}

bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

const DeviceProfile& DeviceProfile::Current() {
  std::lock_guard lock(Mutex());
  return Profile();
}

void DeviceProfile::Set(const DeviceProfile& profile) {
  std::lock_guard lock(Mutex());
  // Profile() handles a pending epoch change before the assignment, so a later call in the same
  // epoch does not overwrite the new profile with the default.
  Profile() = profile;
  RestartScreen();
}

// Takes no lock itself, because Set does.
void DeviceProfile::Reset() { Set(DeviceProfile{}); }

// ---- Screen ------------------------------------------------------------------------------------

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

int Screen::width() {
  std::lock_guard lock(Mutex());
  return State().width;
}
int Screen::height() {
  std::lock_guard lock(Mutex());
  return State().height;
}
float Screen::dpi() {
  std::lock_guard lock(Mutex());
  return Profile().dpi;
}
Rect Screen::safeArea() {
  std::lock_guard lock(Mutex());
  const Rect& r = Profile().safeArea;
  // Follows the current size, so the area turns with the screen. It reads State() rather than
  // width(), which would lock the mutex a second time.
  if (r.width <= 0 || r.height <= 0) return Rect(0, 0, static_cast<float>(State().width), static_cast<float>(State().height));
  return r;
}
Resolution Screen::currentResolution() {
  std::lock_guard lock(Mutex());
  return Resolution{State().width, State().height, Profile().refreshRate};
}
ScreenOrientation Screen::orientation() {
  std::lock_guard lock(Mutex());
  return State().orientation;
}
void Screen::set_orientation(ScreenOrientation o) {
  std::lock_guard lock(Mutex());
  ScreenState& s = State();
  // Width and height swap only between portrait and landscape: 1920x1080 in LandscapeLeft becomes
  // 1080x1920 in Portrait, while LandscapeLeft to LandscapeRight keeps the size and the change
  // count.
  if ((IsPortrait(o) && IsLandscape(s.orientation)) || (IsLandscape(o) && IsPortrait(s.orientation))) {
    std::swap(s.width, s.height);
    ++gSizeChanges;
  }
  s.orientation = o;
}
float Screen::brightness() {
  std::lock_guard lock(Mutex());
  return State().brightness;
}
void Screen::set_brightness(float b) {
  std::lock_guard lock(Mutex());
  State().brightness = b;
}
int Screen::sleepTimeout() {
  std::lock_guard lock(Mutex());
  return State().sleepTimeout;
}
void Screen::set_sleepTimeout(int t) {
  std::lock_guard lock(Mutex());
  State().sleepTimeout = t;
}
bool Screen::fullScreen() {
  std::lock_guard lock(Mutex());
  return State().fullScreen;
}
void Screen::set_fullScreen(bool on) {
  std::lock_guard lock(Mutex());
  State().fullScreen = on;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  std::lock_guard lock(Mutex());
  // A size that isn't positive rejects the whole call, including the fullScreen value.
  if (width <= 0 || height <= 0) return;
  State().width = width;
  State().height = height;
  ++gSizeChanges;
  State().fullScreen = fullScreen;
}
// Takes no lock, so a caller can poll it cheaply and query the size only when the number differs
// from the last one seen.
uint64_t Screen::sizeChanges() { return gSizeChanges.load(std::memory_order_acquire); }

void Screen::Reset() {
  std::lock_guard lock(Mutex());
  RestartScreen();
}

// ---- SystemInfo --------------------------------------------------------------------------------

#define ENGINE_PROFILE_VALUE(type, name) \
  type SystemInfo::name() {              \
    std::lock_guard lock(Mutex());       \
    return Profile().name;               \
  }
// Each name must be both a SystemInfo method and a DeviceProfile field. Results are returned by
// value, so strings are copied while the lock is held.
ENGINE_PROFILE_VALUE(std::string, deviceModel)
ENGINE_PROFILE_VALUE(std::string, deviceName)
ENGINE_PROFILE_VALUE(DeviceType, deviceType)
ENGINE_PROFILE_VALUE(std::string, deviceUniqueIdentifier)
ENGINE_PROFILE_VALUE(std::string, operatingSystem)
ENGINE_PROFILE_VALUE(std::string, operatingSystemFamily)
ENGINE_PROFILE_VALUE(int, systemMemorySize)
ENGINE_PROFILE_VALUE(int, processorCount)
ENGINE_PROFILE_VALUE(int, processorFrequency)
ENGINE_PROFILE_VALUE(std::string, processorType)
ENGINE_PROFILE_VALUE(std::string, graphicsDeviceName)
ENGINE_PROFILE_VALUE(std::string, graphicsDeviceVendor)
ENGINE_PROFILE_VALUE(int, graphicsDeviceID)
ENGINE_PROFILE_VALUE(int, graphicsDeviceVendorID)
ENGINE_PROFILE_VALUE(std::string, graphicsDeviceVersion)
ENGINE_PROFILE_VALUE(std::string, graphicsDeviceType)
ENGINE_PROFILE_VALUE(int, graphicsMemorySize)
ENGINE_PROFILE_VALUE(int, graphicsShaderLevel)
ENGINE_PROFILE_VALUE(bool, graphicsMultiThreaded)
ENGINE_PROFILE_VALUE(int, maxTextureSize)
ENGINE_PROFILE_VALUE(int, maxCubemapSize)
ENGINE_PROFILE_VALUE(int, supportedRenderTargetCount)
ENGINE_PROFILE_VALUE(bool, supportsShadows)
ENGINE_PROFILE_VALUE(bool, supportsInstancing)
ENGINE_PROFILE_VALUE(bool, supportsComputeShaders)
ENGINE_PROFILE_VALUE(bool, supportsAccelerometer)
ENGINE_PROFILE_VALUE(bool, supportsGyroscope)
ENGINE_PROFILE_VALUE(bool, supportsVibration)
ENGINE_PROFILE_VALUE(bool, supportsLocationService)
ENGINE_PROFILE_VALUE(bool, supportsAudio)
ENGINE_PROFILE_VALUE(bool, supportsImageEffects)
#undef ENGINE_PROFILE_VALUE

}  // namespace engine
