// Script binding of MapMeshHelpler. SetTextureOffsetAndTill takes the texture property by name
// or by id.
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "world/MapMeshHelpler.h"
#include "world/WorldGeometryLua.h"

namespace Vorkelgame {

// The static methods are bound by member pointer except SetTextureOffsetAndTill: it has two
// overloads, so its bare address would be ambiguous, and a lambda picks one at run time from the
// Lua type of the argument.
void RegisterMapMeshHelplerLua(lua::LuaState& state) {
  using H = MapMeshHelpler;
  lua::Preload<H>(state, "Vorkelgame.MapMeshHelpler")
      .StaticProperty("edgeWidth", &H::edgeWidth)
      .StaticProperty("cellsCols", &H::cellsCols)
      .Static("InitMapMesh", &H::InitMapMesh)
      .Static("RemoveMapMeshCell", &H::RemoveMapMeshCell)
      .Static("InitCellsMeshBegin", &H::InitCellsMeshBegin)
      .Static("RemoveCell", &H::RemoveCell)
      .Static("InitCellsMeshEnd", &H::InitCellsMeshEnd)
      .Static("InitMoveLine", &H::InitMoveLine)
      .Static("CreateNormalGameObject", &H::CreateNormalGameObject)
      .Static("CreateManorMeshBegin", &H::CreateManorMeshBegin)
      .Static("AddManor", &H::AddManor)
      .Static("CreateManorMeshEnd", &H::CreateManorMeshEnd)
      .Static("CreateKingdomEdgeBegin", &H::CreateKingdomEdgeBegin)
      .Static("AddKingdomEdge", &H::AddKingdomEdge)
      .Static("CreateKingdomEdgeEnd", &H::CreateKingdomEdgeEnd)
      .Static("CreateAreaSizeEffect", &H::CreateAreaSizeEffect)
      .Static("SetGameObjectMaterial", &H::SetGameObjectMaterial)
      .Static("SetGameObjectSkinMaterial", &H::SetGameObjectSkinMaterial)
      .Static("GetGameObjectMaterial", &H::GetGameObjectMaterial)
      .Static("GetGameObjectSkinMaterial", &H::GetGameObjectSkinMaterial)
      .Static("SetTextureOffsetAndTill",
              [](engine::Material* mat, lua_State* L, lua::LuaRef property, engine::Sprite* sprite) {
                // Puts the referenced value on the stack so that its type can be read. Each of the
                // three branches pops it before calling on or throwing, which keeps the stack
                // level even when the helper throws.
                property.Push(L);
                const int type = lua_type(L, -1);
                // lua_type reports the stored type without converting, so the number 12 is taken
                // as an id while the string "12" is looked up as a property name.
                if (type == LUA_TNUMBER) {
                  const int id = static_cast<int>(lua_tointeger(L, -1));
                  lua_pop(L, 1);
                  H::SetTextureOffsetAndTill(mat, id, sprite);
                } else if (type == LUA_TSTRING) {
                  // Copied before the pop, because Lua owns the characters and may collect them
                  // once the value leaves the stack.
                  const std::string name = lua_tostring(L, -1);
                  lua_pop(L, 1);
                  H::SetTextureOffsetAndTill(mat, name, sprite);
                } else {
                  lua_pop(L, 1);
                  throw lua::Error("SetTextureOffsetAndTill: the texture property is a name or an id");
                }
              });
}

}  // namespace Vorkelgame
