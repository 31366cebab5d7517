#pragma once
// Refreshes, at the end of a frame in which a font's texture was rebuilt, the hypertext labels that
// draw with their style's font (they have no font of their own, so the engine's per-font refresh
// does not know them). While the device console asks for it, a debug button forces the refresh of
// those labels and of every text using the latest rebuilt font. Only the latest font of a frame counts.
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"

namespace Vorkelgame {

class UIFontGarbled : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.UIFontGarbled")
 public:
  bool isGarbled = false;
  engine::Ref<engine::ui::Font> dirtyFont;

  // The immediate-mode GUI pass (run once per frame).
  void OnGUI();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndOfFrame();
  int rebuilt_ = 0;
  int guiHook_ = 0;
  int endHook_ = 0;
};

}  // namespace Vorkelgame
