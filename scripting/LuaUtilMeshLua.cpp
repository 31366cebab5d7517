// Script binding of the mesh, material and render helpers.
#include "scripting/LuaUtilMeshLua.h"

#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "scripting/LuaUtilMesh.h"
#include "scripting/LuaUtilModule.h"

namespace Vorkelgame {
namespace {

// SetShaderColor(material, name or id, r, g, b).
void SetShaderColor(engine::Material* material, lua_State* L, lua::LuaRef property, float r, float g, float b) {
  const int type = property.type();
  if (type == LUA_TNUMBER) {
    property.Push(L);
    const int id = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    LuaUtil::SetShaderColor(material, id, r, g, b);
  } else if (type == LUA_TSTRING) {
    property.Push(L);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    std::string name(s, n);
    lua_pop(L, 1);
    LuaUtil::SetShaderColor(material, name, r, g, b);
  } else {
    throw std::invalid_argument("SetShaderColor: the property must be a name or an id");
  }
}

}  // namespace

void RegisterLuaUtilMesh(lua::LuaState& state) {
  LuaUtilModule(state)
      .Function("SetVerticesBegin", &LuaUtil::SetVerticesBegin)
      .Function("SetVerticesXYZ", &LuaUtil::SetVerticesXYZ)
      .Function("SetVerticesEnd", &LuaUtil::SetVerticesEnd)
      .Function("SetMeshVerticesEnd", &LuaUtil::SetMeshVerticesEnd)
      .Function("SetUVsBegin", &LuaUtil::SetUVsBegin)
      .Function("SetUVsXY", &LuaUtil::SetUVsXY)
      .Function("SetUvsEnd", &LuaUtil::SetUvsEnd)
      .Function("SetMeshUvsEnd", &LuaUtil::SetMeshUvsEnd)
      .Function("SetVertices4XYZ", &LuaUtil::SetVertices4XYZ)
      .Function("SetVertices4Mesh", &LuaUtil::SetVertices4Mesh)
      .Function("SetUvs4", &LuaUtil::SetUvs4)
      .Function("SetUvs4Mesh", &LuaUtil::SetUvs4Mesh)
      .Function("SetTriangles6", &LuaUtil::SetTriangles6)
      .Function("SetMeshTriangles6", &LuaUtil::SetMeshTriangles6)
      .Function("GetMesh", &LuaUtil::GetMesh)
      .Function("GetMaterial", &LuaUtil::GetMaterial)
      .Function("CreatMaterial", &LuaUtil::CreatMaterial)
      .Function("ChangeMaterial", &LuaUtil::ChangeMaterial)
      .Function("SetWarObjColor", &LuaUtil::SetWarObjColor)
      .Function("SetShaderColor", &SetShaderColor)
      .Function("AddMaterial", &LuaUtil::AddMaterial)
      .Function("DelMaterial", &LuaUtil::DelMaterial)
      .Function("GetTransparentPBR", &LuaUtil::GetTransparentPBR)
      .Function("SetRUDMaterials", &LuaUtil::SetRUDMaterials)
      .Function("ShaderFind", &LuaUtil::ShaderFind)
      .Function("ConvertSprite2Texture", &LuaUtil::ConvertSprite2Texture)
      .Function("CreateRenderTexture", &LuaUtil::CreateRenderTexture)
      .Function("ReleaseRenderTexture", &LuaUtil::ReleaseRenderTexture)
      .Function("GetModelSize", &LuaUtil::GetModelSize)
      .Function("NewCube", &LuaUtil::NewCube);
}

}  // namespace Vorkelgame
