// Script binding of the mesh, material and render helpers.
#include "scripting/LuaUtilMeshLua.h"

#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scripting/LuaUtilMesh.h"
#include "scripting/LuaUtilModule.h"

namespace Vorkelgame {
namespace {

// SetShaderColor(material, name or id, r, g, b).
void SetShaderColor(engine::Material* material, lua_State* L, lua::LuaRef property, float r, float g, float b) {
  // The exact type decides how the property is read: a number is an id and a string is a name,
  // even a string of digits. So 12 goes to the id overload, while "12" is passed on as a name.
  const int type = property.type();
  if (type == LUA_TNUMBER) {
    // The value is pushed, read at the top and popped again, so the stack is back at its earlier
    // height before the helper runs.
    property.Push(L);
    const int id = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    LuaUtil::SetShaderColor(material, id, r, g, b);
  } else if (type == LUA_TSTRING) {
    property.Push(L);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // The name is copied with its length before the pop, because Lua only guarantees the
    // characters while the string is on the stack. The length also keeps embedded zero bytes.
    std::string name(s, n);
    lua_pop(L, 1);
    LuaUtil::SetShaderColor(material, name, r, g, b);
  } else {
    // Reached for nil, booleans, tables and other types, even when the material is null, since the
    // type is tested before the material is used.
    throw std::invalid_argument("SetShaderColor: the property must be a name or an id");
  }
}

// GetAnimationClipLength(animator, idx) or (legacy animation, state name); 0 for anything else.
int GetAnimationClipLength(lua_State* L) {
  // Stays null when argument 1 yields no box. Both casts below then fail and the script receives 0
  // instead of an error.
  engine::Object* target = nullptr;
  if (lua::detail::Box* box = lua::detail::ToBox(L, 1)) target = box->ref.get();
  float length = 0.0f;
  // One script name serves two C++ overloads, so the runtime type of the object picks the branch
  // and argument 2 is then checked for the type that branch needs.
  if (auto* animator = dynamic_cast<engine::Animator*>(target)) {
    // The helper does the range check: with three clips, indices 1 and 2 give a length, while 0
    // and 3 give 0.
    if (lua_type(L, 2) == LUA_TNUMBER)
      length = LuaUtil::GetAnimationClipLength(animator, static_cast<int>(lua_tointeger(L, 2)));
  } else if (auto* animation = dynamic_cast<engine::Animation*>(target)) {
    size_t n = 0;
    // The type is tested first because lua_tolstring also accepts a number and converts it in
    // place on the stack. A numeric state name therefore gives 0.
    const char* s = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &n) : nullptr;
    if (s) length = LuaUtil::GetAnimationClipLength(animation, std::string(s, n));
  }
  lua_pushnumber(L, length);
  return 1;
}

}  // namespace

// SetShaderColor and GetAnimationClipLength are bound to the local functions above, because their
// LuaUtil versions are overloaded and a plain address would be ambiguous. The other names bind
// straight to LuaUtil, so overloading one of those later needs a similar dispatcher here.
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
      .Function("SetTexture", &LuaUtil::SetTexture)
      .Function("GetLight", &LuaUtil::GetLight)
      .Function("SetLightColor", &LuaUtil::SetLightColor)
      .Function("SetDepthRendererEnable", &LuaUtil::SetDepthRendererEnable)
      .Function("SetRUDCameraPostProcessLayerEnable", &LuaUtil::SetRUDCameraPostProcessLayerEnable)
      .Function("GetRUDPostProcessVolumeObj", &LuaUtil::GetRUDPostProcessVolumeObj)
      .Function("SetRUDPostProcessingParam", &LuaUtil::SetRUDPostProcessingParam)
      .Function("GetTimelineDuration", &LuaUtil::GetTimelineDuration)
      .Function("PlayTimeline", &LuaUtil::PlayTimeline)
      .Function("StopTimeline", &LuaUtil::StopTimeline)
      .Function("SetTimelineInitialTime", &LuaUtil::SetTimelineInitialTime)
      .Function("GetAnimName", &LuaUtil::GetAnimName)
      .Function("GetAnimationClipLength", &GetAnimationClipLength)
      .Function("GetModelSize", &LuaUtil::GetModelSize)
      .Function("NewCube", &LuaUtil::NewCube);
}

}  // namespace Vorkelgame
