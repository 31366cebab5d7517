// Script binding of CurveMeshBuilder (a scene component).
#include <vector>

#include "engine/render/Material.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/WorldGeometryLua.h"
#include "world/mesh/CurveMeshBuilder.h"

namespace Vorkelgame {

void RegisterCurveMeshBuilderLua(lua::LuaState& state) {
  using C = CurveMeshBuilder;
  lua::Preload<C, engine::Behaviour>(state, "Vorkelgame.CurveMeshBuilder")
      .Property("roadWidth", &C::roadWidth)
      .Property("thickness", &C::thickness)
      .Property("flattenSurface", &C::flattenSurface)
      .Method("Awake", [](C& c) { c.Awake(); })
      .Method("GeneratePath", &C::GeneratePath);
}

}  // namespace Vorkelgame
