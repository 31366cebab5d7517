#pragma once
// Scene objects made from the packaged primitive resources.
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {

struct GameObjectUtil {
  // A new instance of the packaged resource named after the type ("Sphere", ...); null with the error
  // "加载默认资源 : <type> 失败!" (engine log) when the resource is missing.
  static engine::GameObject* CreatePrimitive(engine::PrimitiveType primitiveType);
};

}  // namespace Vorkelgame
