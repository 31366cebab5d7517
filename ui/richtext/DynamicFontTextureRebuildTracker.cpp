/*
 * Collects font rebuild events and acts on them at the end of the frame. Awake claims the instance
 * slot, Start subscribes to the rebuild event and the end-of-frame hook, and OnDestroy drops both.
 * Each font has one node in m_FontUpdateList, flagged by OnFontTextureRebuilt and cleared by
 * EndOfFrame, so several rebuilds of a font before the hook runs lead to one refresh.
 */
#include "ui/richtext/DynamicFontTextureRebuildTracker.h"

#include "engine/core/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

engine::Ref<DynamicFontTextureRebuildTracker>& InstanceSlot() {
  static engine::Ref<DynamicFontTextureRebuildTracker> slot;
  return slot;
}

}  // namespace

void DynamicFontTextureRebuildTracker::FontUpdateNode::Validate() {
  if (!m_FontRebuilt) {
    m_FontTextureRebuilt = false;
    Logman::LogWarning("You need a actual font to validate!");
    return;
  }
  m_FontTextureRebuilt = true;
}

DynamicFontTextureRebuildTracker* DynamicFontTextureRebuildTracker::Instance() { return InstanceSlot().get(); }

void DynamicFontTextureRebuildTracker::Awake() {
  if (InstanceSlot() && InstanceSlot().get() != this) {
    Logman::LogError("There is only one DynamicFontTextureRebuildTracker instance allowed!");
    engine::Object::Destroy(gameObject());
    return;
  }
  InstanceSlot() = engine::Ref<DynamicFontTextureRebuildTracker>(this);
}

void DynamicFontTextureRebuildTracker::Start() {
  if (Instance() != this) return;  // a second instance, destroyed at the end of this frame
  engine::Ref<DynamicFontTextureRebuildTracker> self(this);
  rebuilt_ = engine::ui::Font::textureRebuilt().AddListener([self](engine::ui::Font* f) {
    if (auto* t = self.get()) t->OnFontTextureRebuilt(f);
  });
  // Overwrites anything assigned to m_RebuildForFont earlier, so a substitute has to be set after
  // Start.
  m_RebuildForFont = engine::ui::FontUpdateTracker::FindMethod("RebuildForFont");
  Logman::Log("Get RebuildForFont method is: " +
              (m_RebuildForFont ? engine::ui::FontUpdateTracker::MethodText("RebuildForFont") : std::string()));
  // While the component is disabled, rebuild events still set flags; the refresh waits for a frame
  // that ends with it enabled.
  endHook_ = engine::Player::AddHook(engine::FramePhase::EndOfFrame, [self] {
    if (auto* t = self.get(); t && t->isActiveAndEnabled()) t->EndOfFrame();
  });
}

void DynamicFontTextureRebuildTracker::OnDestroy() {
  // Zero means not registered: a duplicate that left Start early arrives here with both ids at 0
  // and removes nothing.
  if (rebuilt_) engine::ui::Font::textureRebuilt().RemoveListener(rebuilt_);
  if (endHook_) engine::Player::RemoveHook(endHook_);
  rebuilt_ = endHook_ = 0;
}

void DynamicFontTextureRebuildTracker::OnFontTextureRebuilt(engine::ui::Font* font) {
  for (FontUpdateNode& node : m_FontUpdateList)
    if (node.font() == font) {
      node.Validate();
      return;
    }
  m_FontUpdateList.emplace_back(font);
}

void DynamicFontTextureRebuildTracker::EndOfFrame() {
  if (!m_RebuildForFont) return;
  // Indexing, with the size read again on each pass, keeps the loop valid if the refresh rebuilds
  // a new font and OnFontTextureRebuilt appends a node, which is then handled in this same pass.
  for (size_t k = 0; k < m_FontUpdateList.size(); ++k) {
    FontUpdateNode& node = m_FontUpdateList[k];
    if (!node.NeedUpdate()) continue;
    engine::ui::Font* font = node.font();
    m_RebuildForFont(font);
    Logman::Log("font.fontSize=======================" + std::to_string(font->fontSize()));
    engine::Texture* tex = font->material() ? font->material()->mainTexture() : nullptr;
    Logman::Info("Texture of dynamic font \"{0}\" is enlarged to {1}x{2}.", font->name(), tex ? tex->width() : 0,
                 tex ? tex->height() : 0);
    // Looked up again because an append during the refresh can move the nodes and leave the
    // reference above dangling. Clearing last also drops a flag that the refresh set again for
    // this same font.
    m_FontUpdateList[k].Invalidate();
  }
}

}  // namespace Vorkelgame
