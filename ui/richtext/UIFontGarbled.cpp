/*
 * Collects font texture rebuilds during a frame and refreshes the affected labels once at its end,
 * however many rebuilds came in. The rebuild listener only records the font and a flag; the
 * end-of-frame hook does the work and resets both. The UI hook offers the manual refresh.
 */
#include "ui/richtext/UIFontGarbled.h"

#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GUI.h"
#include "engine/ui/HyperText.h"
#include "foundation/DeviceConsole.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

// Active hypertext labels without a font of their own whose style font is `font`.
std::vector<engine::Ref<engine::ui::HyperText>> StyleFontLabels(engine::ui::Font* font) {
  // Labels are gathered as Refs before any is refreshed, so callers can skip one that is gone by
  // its turn.
  std::vector<engine::Ref<engine::ui::HyperText>> out;
  if (!font) return out;
  for (auto* label : engine::SceneManager::FindObjectsOfType<engine::ui::HyperText>())
    if (label->isActiveAndEnabled() && !label->hasOwnFont() && label->renderFont() == font) out.emplace_back(label);
  return out;
}

}  // namespace

void UIFontGarbled::Awake() {
  // The callbacks hold a Ref and test it on each call instead of capturing the bare pointer. The
  // listener records a font even while the component is disabled; the two hooks check that it is
  // active.
  engine::Ref<UIFontGarbled> self(this);
  rebuilt_ = engine::ui::Font::textureRebuilt().AddListener([self](engine::ui::Font* f) {
    if (UIFontGarbled* g = self.get()) {
      g->isGarbled = true;
      g->dirtyFont = engine::Ref<engine::ui::Font>(f);
    }
  });
  guiHook_ = engine::Player::AddHook(engine::FramePhase::UI, [self] {
    if (UIFontGarbled* g = self.get(); g && g->isActiveAndEnabled()) g->OnGUI();
  });
  endHook_ = engine::Player::AddHook(engine::FramePhase::EndOfFrame, [self] {
    if (UIFontGarbled* g = self.get(); g && g->isActiveAndEnabled()) g->EndOfFrame();
  });
}

void UIFontGarbled::OnDestroy() {
  // The ids stored in Awake are what unregisters the callbacks.
  engine::ui::Font::textureRebuilt().RemoveListener(rebuilt_);
  engine::Player::RemoveHook(guiHook_);
  engine::Player::RemoveHook(endHook_);
}

void UIFontGarbled::EndOfFrame() {
  if (!isGarbled) return;
  isGarbled = false;
  for (auto& label : StyleFontLabels(dirtyFont.get()))
    if (auto* l = label.get()) l->FontTextureChanged();
  dirtyFont = nullptr;
}

void UIFontGarbled::OnGUI() {
  if (!DeviceConsole::isShowForceUpdateText) return;
  if (!engine::GUI::Button(engine::Rect(30, 50, 200, 50), "Force Update Text")) return;
  engine::ui::Font* font = dirtyFont.get();
  for (auto& label : StyleFontLabels(font))
    if (auto* l = label.get()) {
      l->FontTextureChanged();
      Logman::Log(l->gameObject()->name() +
                  "==============动态字主要的文本：============================================ " + l->textUtf8());
    }
  if (font) {
    // The first pass skips labels with a font of their own; this one finds texts by the font they
    // report.
    std::vector<engine::Ref<engine::ui::Text>> texts;
    for (auto* t : engine::SceneManager::FindObjectsOfType<engine::ui::Text>())
      if (t->isActiveAndEnabled() && t->font() == font) texts.emplace_back(t);
    for (auto& ref : texts)
      if (auto* t = ref.get()) {
        t->FontTextureChanged();
        Logman::Log(t->gameObject()->name() +
                    "==============Text字主要的文本：============================================ " + t->textUtf8());
      }
  }
  dirtyFont = nullptr;
}

}  // namespace Vorkelgame
