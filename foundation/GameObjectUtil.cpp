/*
 * Uses the text form of a primitive type as prefab name and returns a fresh instance, or null
 * after logging a failed load.
 */
#include "foundation/GameObjectUtil.h"

#include "engine/core/Debug.h"
#include "engine/storage/Resources.h"

namespace Vorkelgame {

engine::GameObject* GameObjectUtil::CreatePrimitive(engine::PrimitiveType primitiveType) {
  const std::string name = engine::ToText(primitiveType);
  engine::Prefab* prefab = engine::Resources::LoadPrefab(name);
  if (!prefab) {
    engine::Debug::LogError("加载默认资源 : " + name + " 失败!");
    return nullptr;
  }
  return prefab->Instantiate();
}

}  // namespace Vorkelgame
