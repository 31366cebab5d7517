/*
 * Maps a routine name to a callable that walks the scene's texts and notifies those whose own font
 * matches.
 */
#include "engine/ui/FontUpdateTracker.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine::ui {

FontUpdateTracker::Method FontUpdateTracker::FindMethod(const std::string& name) {
  if (name == "RebuildForFont") return &FontUpdateTracker::RebuildForFont;
  return {};
}

std::string FontUpdateTracker::MethodText(const std::string& name) {
  return name == "RebuildForFont" ? "Void RebuildForFont(Font)" : std::string();
}

void FontUpdateTracker::RebuildForFont(Font* font) {
  if (!font) return;
  // Matches are gathered as references before the first is notified, so notifying works on a
  // finished list; a reference that is null by then is skipped.
  std::vector<Ref<Text>> texts;
  for (Text* t : SceneManager::FindObjectsOfType<Text>())
    if (t->isActiveAndEnabled() && t->font() == font) texts.emplace_back(t);
  for (auto& t : texts)
    if (Text* text = t.get()) text->FontTextureChanged();
}

}  // namespace engine::ui
