#pragma once
// At the end of a frame, calls the UI library's per-font refresh for every font whose texture was
// rebuilt in that frame (once per font, in the order the fonts were first rebuilt) and logs the
// font's new texture size. One instance: a second one destroys its own object.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontUpdateTracker.h"

namespace Vorkelgame {

class DynamicFontTextureRebuildTracker : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DynamicFontTextureRebuildTracker")
 public:
  class FontUpdateNode {
   public:
    explicit FontUpdateNode(engine::ui::Font* font) : m_FontRebuilt(font) { Validate(); }
    void Validate();
    void Invalidate() { m_FontTextureRebuilt = false; }
    bool NeedUpdate() const { return m_FontTextureRebuilt && m_FontRebuilt; }
    engine::ui::Font* font() const { return m_FontRebuilt.get(); }

   private:
    bool m_FontTextureRebuilt = false;
    engine::Ref<engine::ui::Font> m_FontRebuilt;
  };

  static DynamicFontTextureRebuildTracker* Instance();
  void OnFontTextureRebuilt(engine::ui::Font* font);
  const std::vector<FontUpdateNode>& fontUpdateList() const { return m_FontUpdateList; }

  // The refresh routine found at start (replaceable, so callers can observe the calls).
  engine::ui::FontUpdateTracker::Method m_RebuildForFont;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EndOfFrame();
  std::vector<FontUpdateNode> m_FontUpdateList;
  int rebuilt_ = 0;
  int endHook_ = 0;
};

}  // namespace Vorkelgame
