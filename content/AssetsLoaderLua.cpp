// Script binding of AssetsLoader. Loaders handed out by the manager live in the pool for the whole
// run, so scripts hold them without owning them; a loader made by a script (AssetsLoader.New())
// is owned by the script. A type argument is a type name ("Sprite", "Mesh", "GameObject",
// "TextAsset"); nil or another name loads any object.
#include "content/AssetsLoaderLua.h"

#include <memory>
#include <optional>
#include <string>

#include "content/AssetsLoader.h"
#include "engine/content/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// Turns a script's type name into the test that a loaded object has to pass. Matching is exact and
// case-sensitive.
AssetType TypeOf(const std::optional<std::string>& name) {
  if (!name) return AssetType::Any();
  // Keeps what follows the last dot, so a qualified name works like a short one: in
  // "engine.Sprite" the dot is at 6 and substr(7) gives "Sprite". Without a dot the start is 0 and
  // the whole name stays.
  const std::string n = name->substr(name->rfind('.') == std::string::npos ? 0 : name->rfind('.') + 1);
  if (n == "Sprite") return AssetType::Of<engine::Sprite>();
  if (n == "Mesh") return AssetType::Of<engine::Mesh>();
  if (n == "GameObject") return AssetType::Of<engine::GameObject>();
  if (n == "TextAsset") return AssetType::Of<engine::TextAsset>();
  // An unknown name is not reported: "sprite" in lower case ends here and the load then accepts
  // any object type.
  return AssetType::Any();
}

}  // namespace

// The lambdas supply defaults for arguments a script leaves out: byFolder becomes true, inst false
// and a nil path an empty string. The empty path is then refused by AssetsLoader itself, with a
// log and null for a synchronous load, or an answered callback and -2 for an asynchronous one.
void RegisterAssetsLoader(lua::LuaState& state) {
  using L = AssetsLoader;
  using Text = std::optional<std::string>;
  using Flag = std::optional<bool>;
  // A loader built through the constructor reads as alive at once, but has no content loader until
  // the script calls Init; loads before that are refused.
  lua::Module(state, "Vorkelgame.Asset.Runtime")
      .Class<AssetsLoader>("AssetsLoader")
      .Constructor<>()
      .Property("LoaderName", &L::LoaderName)
      .Property("LoaderAlive", &L::LoaderAlive)
      .Method("Init", [](L& l, const std::string& name) { l.Init(name); })
      .Method("LoadSpriteSync", [](L& l, Text path, Flag byFolder) { return l.LoadSpriteSync(path.value_or(""), byFolder.value_or(true)); })
      .Method("LoadMeshSync", [](L& l, Text path, Flag byFolder) { return l.LoadMeshSync(path.value_or(""), byFolder.value_or(true)); })
      .Method("LoadAudioClipSync",
              [](L& l, Text path, Flag byFolder) { return l.LoadAudioClipSync(path.value_or(""), byFolder.value_or(true)); })
      .Method("LoadAssetSync",
              [](L& l, Text path, Flag inst, Flag byFolder) { return l.LoadAssetSync(path.value_or(""), inst.value_or(false), byFolder.value_or(true)); })
      .Method("LoadAssetSyncByType",
              [](L& l, Text path, Text type, Flag inst, Flag byFolder) {
                // A nil type gives the same result as LoadAssetSync, since both end up with
                // AssetType::Any().
                return l.LoadAssetSyncByType(path.value_or(""), TypeOf(type), inst.value_or(false), byFolder.value_or(true));
              })
      .Method("LoadSpriteASync",
              [](L& l, Text path, lua::LuaTable self, lua::LuaFunction f, lua::LuaRef param, Flag byFolder) {
                // The three script handles are moved through to the request record, which keeps
                // them until the answer or a stop. The returned id is what StopAsyncLoad expects.
                return l.LoadSpriteASync(path.value_or(""), std::move(self), std::move(f), std::move(param), byFolder.value_or(true));
              })
      .Method("LoadMeshASync",
              [](L& l, Text path, lua::LuaTable self, lua::LuaFunction f, lua::LuaRef param, Flag byFolder) {
                return l.LoadMeshASync(path.value_or(""), std::move(self), std::move(f), std::move(param), byFolder.value_or(true));
              })
      .Method("LoadAudioClipASync",
              [](L& l, Text path, lua::LuaTable self, lua::LuaFunction f, lua::LuaRef param, Flag byFolder) {
                return l.LoadAudioClipASync(path.value_or(""), std::move(self), std::move(f), std::move(param),
                                            byFolder.value_or(true));
              })
      .Method("LoadAssetASync",
              [](L& l, Text path, lua::LuaTable self, lua::LuaFunction f, lua::LuaRef param, Flag inst, Flag byFolder) {
                // inst comes before byFolder, so a script that wants to change only byFolder has
                // to pass nil or false in the inst position.
                return l.LoadAssetASync(path.value_or(""), std::move(self), std::move(f), std::move(param), inst.value_or(false),
                                        byFolder.value_or(true));
              })
      .Method("LoadAssetASyncByType",
              [](L& l, Text path, Text type, lua::LuaTable self, lua::LuaFunction f, lua::LuaRef param, Flag inst,
                 Flag byFolder) {
                // The type name sits second, before the self table, unlike in the other
                // asynchronous calls, where self follows the path directly.
                return l.LoadAssetASyncByType(path.value_or(""), TypeOf(type), std::move(self), std::move(f),
                                              std::move(param), inst.value_or(false), byFolder.value_or(true));
              })
      .Method("UnLoadAsset", [](L& l, engine::Object* obj) { l.UnLoadAsset(obj); })
      .Method("StopAsyncLoad", [](L& l, int identity) { l.StopAsyncLoad(identity); })
      .Method("Reset", [](L& l) { l.Reset(); })
      .Method("PrintInfo", [](L& l) { l.PrintInfo(); });
}

}  // namespace Vorkelgame
