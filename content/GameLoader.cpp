/*
 * Keeps the current loader and reads text through its virtual load and unload methods.
 */
#include "content/GameLoader.h"

#include "engine/content/Assets.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

engine::Ref<GameLoader>& Current() {
  static engine::Ref<GameLoader> current;
  return current;
}

}  // namespace

GameLoader* GameLoader::Instance() { return Current().get(); }

void GameLoader::Initialize() {
  // Made current before Init, so code reached from Init already gets this loader from Instance.
  Current() = this;
  if (engine::GameObject* go = gameObject()) engine::GameObject::DontDestroyOnLoad(go);
  Init();
  mResetFlag = false;
}

std::string GameLoader::LoadTextSync(const std::string& path) {
  if (path.empty()) {
    Logman::LogError("Empty path!!");
    return {};
  }
  engine::Object* obj = LoadAssetSync(path, AssetType::Any(), false);
  if (!obj) return {};
  std::string text;
  if (auto* asset = dynamic_cast<engine::TextAsset*>(obj)) text = std::string(asset->text());
  // Given back only after the text is copied, and also when the object was no text asset.
  UnLoadGameObject(obj);
  return text;
}

}  // namespace Vorkelgame
