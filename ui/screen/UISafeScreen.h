#pragma once
// Fits the UI to the device screen against the design size of 1280 x 720: once until the next
// Reset, the first panel fitted on a screen of another size refits the UI root's canvas scaler;
// every fitted panel gets its safe-area rectangle anchored to the device's horizontal safe area
// and its background sized to cover the screen. A per-device table (data asset
// "DynLoad/SafeArea/SafeAreaConfig.asset") overrides the engine's safe area for listed models.
// Static, main thread only.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Object;
class RectTransform;
}  // namespace engine

class UISafeScreen {
 public:
  static constexpr const char* ConfigFilePath = "DynLoad/SafeArea/SafeAreaConfig.asset";

  struct SafeAreaData {
    std::string deviceModel;
    int offestX = 0;  // pixels cut from the left and from the right
    int offestY = 0;  // pixels cut from the bottom and from the top
  };

  struct SafeScreen {
    std::string name;
    bool isHair = false;
    int width = 0;
    int height = 0;
    engine::Rect safeRect;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;

    SafeScreen(std::string n, int w, int h);
    // Stores the size, then the rectangle with its anchors.
    void SetData(int w, int h, engine::Rect rect);
    // Its fields as pretty-printed JSON.
    std::string ToString() const;
  };

  // Loads the per-device table through the content loader (kept when it is a safe-area table).
  static void Init();
  // Gives the table back, re-arms the one-time refit and sets the runtime screen to 1280 x 720.
  static void Reset();
  // Fits one panel: `safeArea` and `safeBg` may be null; `panel` names the panel only.
  static void SetSafeScreen(engine::GameObject* panel, engine::RectTransform* safeArea, engine::RectTransform* safeBg);

  // Inspection.
  static const SafeScreen& RuntimeSafeScreen();
  static engine::Vector2 Resolution();
  static bool HaveSet();
  static const std::vector<SafeAreaData>& Configs();

 private:
  static void SetSafeAreaRect();
  static void SetRuntimeSafeScreen();
  static void SetRuntimeUIRoot();
};
