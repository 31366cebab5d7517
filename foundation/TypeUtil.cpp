/*
 * Each accessor returns one shared handle, built on first use, that pairs a type name with a test.
 * Handles compare by name alone, while Accepts rules out null before it runs the test, so the
 * tests here may dereference their argument.
 */
#include "foundation/TypeUtil.h"

#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Vorkelgame {
namespace {

// Types without an engine class of their own yet are matched by their registered type name.
bool NamedType(const engine::Object* o, const char* name) { return std::strcmp(o->TypeName(), name) == 0; }

}  // namespace

const AssetType& TypeUtil::TypeObject() {
  static const AssetType t("engine.Object", [](const engine::Object*) { return true; });
  return t;
}

const AssetType& TypeUtil::TypeGameObject() {
  static const AssetType t("engine.GameObject", [](const engine::Object* o) {
    // Either cast is enough, so a request for a game object also takes a prefab; classes derived
    // from the two pass as well.
    return dynamic_cast<const engine::GameObject*>(o) != nullptr || dynamic_cast<const engine::Prefab*>(o) != nullptr;
  });
  return t;
}

const AssetType& TypeUtil::TypeSprite() {
  // An exact name match: an object reporting any other type name is refused, even if its class is
  // derived.
  static const AssetType t("engine.Sprite", [](const engine::Object* o) { return NamedType(o, "engine.Sprite"); });
  return t;
}

const AssetType& TypeUtil::TypeMesh() {
  static const AssetType t("engine.Mesh",
                           [](const engine::Object* o) { return dynamic_cast<const engine::Mesh*>(o) != nullptr; });
  return t;
}

const AssetType& TypeUtil::TypeAudioClip() {
  static const AssetType t("engine.AudioClip", [](const engine::Object* o) { return NamedType(o, "engine.AudioClip"); });
  return t;
}

}  // namespace Vorkelgame
