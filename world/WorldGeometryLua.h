#pragma once
// Script bindings of the world-map geometry: culling, map rectangles, grid search, outline bands,
// map meshes and the road builder. The road builder's base (the engine behaviour) must be
// registered first.
namespace lua {
class LuaState;
}

namespace Vorkelgame {

void RegisterQuadTreeManagerLua(lua::LuaState& state);
void RegisterURectLua(lua::LuaState& state);
void RegisterAStarLua(lua::LuaState& state);
void RegisterPolygonLua(lua::LuaState& state);
void RegisterMapMeshHelplerLua(lua::LuaState& state);
void RegisterCurveMeshBuilderLua(lua::LuaState& state);

}  // namespace Vorkelgame
