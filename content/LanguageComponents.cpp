/*
 * Swaps an image's sprite for the one the language manager names for it, loading the replacement
 * synchronously while the component wakes.
 */
#include "content/LanguageComponents.h"

#include "content/GameLoader.h"
#include "content/SpriteLanguageManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/Logman.h"

namespace Vorkelgame::Asset::Runtime {

void imageLanguageChange::Awake() {
  auto* image = GetComponent<engine::ui::Image>();
  if (!image || !image->sprite()) return;
  const std::string path = SpriteLanguageManager::Instance().getSpriteLanguagePrefabPath(image->sprite()->name());
  // An empty path means there is no replacement, so the sprite stays as it is.
  if (path.empty()) return;
  GameLoader* loader = GameLoader::Instance();
  // Without a loader the result is null and takes the same logged failure route as an asset that
  // is no sprite; the image then keeps its old sprite.
  engine::Object* o = loader ? loader->LoadAssetSync(path, AssetType::Of<engine::Sprite>()) : nullptr;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(o)) {
    image->set_sprite(sprite);
    return;
  }
  Logman::Log("error ====  " + path);
}

void LanguageText::Fields(engine::FieldArchive& a) {
  a("type1", type1);
  a("type2", type2);
  a("maxLimit", maxLimit);
  a("notes", notes);
}

}  // namespace Vorkelgame::Asset::Runtime
