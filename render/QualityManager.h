#pragma once
// The quality manager as far as the launcher and the loaders use it: the recommended and the chosen
// preset level, kept in the key-value store, and switching the preset.
#include "foundation/Singleton.h"

namespace Vorkelgame::Quality::Runtime {

enum class EQualityPresetLevel : int { Low = 0, Middle = 1, High = 2, Recommend = 100 };

class QualityManager : public Vorkelgame::Singleton<QualityManager> {
 public:
  static constexpr const char* RecommendLevelKey = "Quality_RecommendLevelKey";
  static constexpr const char* PresetLevelKey = "Quality_PresetLevelKey";

  static QualityManager& Instance() { return Singleton<QualityManager>::Instance(); }

  // High (2) when none is stored yet; stored then, so it is never -1 when read.
  int RecommendLevel();
  // True once a recommended level is stored (the benchmark measures only without one).
  bool HasRecommendLevel() const;
  void SetRecommendLevel(int level);
  // Recommend (100) when none is stored yet; stored then.
  int PresetLevel();
  // A negative level is refused with an error line; otherwise stored and applied
  // (Recommend applies the recommended level).
  void SwitchPresetLevel(int level);
  // The preset level in force on the device.
  int AppliedLevel() const { return mApplied; }
  // Forgets the quality configuration; it is read again on next use.
  void Reset();

 private:
  void Apply(int level);
  int mApplied = -1;
};

}  // namespace Vorkelgame::Quality::Runtime
