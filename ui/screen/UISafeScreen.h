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
class DataAsset;
class GameObject;
class Object;
class RectTransform;
}  // namespace engine

namespace Vorkelgame {

// One device row of the safe-area table.
struct SafeAreaData {
  std::string deviceModel;  // compared without regard to case
  int offestX = 80;         // pixels cut from the left and from the right
  int offestY = 0;          // pixels cut from the bottom and from the top
};

// The safe-area table: the data asset "Vorkelgame.SafeAreaConfig", rows in file order.
struct SafeAreaConfig {
  static constexpr const char* TypeName = "Vorkelgame.SafeAreaConfig";
  std::vector<SafeAreaData> Configs;
  // The table of a data asset of this type; false for another type or a value that is not an object
  // with a "Configs" array. Rows that are not objects are skipped; a field of the wrong type keeps
  // its default.
  static bool FromAsset(const engine::DataAsset* asset, SafeAreaConfig& out);
};

}  // namespace Vorkelgame

class UISafeScreen {
 public:
  static constexpr const char* ConfigFilePath = "DynLoad/SafeArea/SafeAreaConfig.asset";
  using SafeAreaData = Vorkelgame::SafeAreaData;

  struct SafeScreen {
    std::string name;
    bool isHair = false;
    int width = 0;
    int height = 0;
    engine::Rect safeRect;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;

    SafeScreen(std::string n, int w, int h);
    // Stores the size, then the rectangle with its anchors. A zero or negative width gives the
    // full-width anchors (nothing is divided by it).
    void SetData(int w, int h, engine::Rect rect);
    void SetName(std::string n, bool hair) {
      name = std::move(n);
      isHair = hair;
    }
    void SetSize(int w, int h) {
      width = w;
      height = h;
    }
    void CopyFrom(const SafeScreen& other) { *this = other; }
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
