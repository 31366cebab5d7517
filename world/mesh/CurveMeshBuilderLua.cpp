// Script bindings of CurveMeshBuilder and PolygonDrawer (scene components).
#include <vector>

#include "engine/render/Material.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/WorldGeometryLua.h"
#include "world/mesh/CurveMeshBuilder.h"

namespace Vorkelgame {

// Awake is exposed so that a script can make sure the mesh exists before it calls GeneratePath.
void RegisterCurveMeshBuilderLua(lua::LuaState& state) {
  using C = CurveMeshBuilder;
  lua::Preload<C, engine::Behaviour>(state, "Vorkelgame.CurveMeshBuilder")
      .Property("roadWidth", &C::roadWidth)
      .Property("thickness", &C::thickness)
      .Property("flattenSurface", &C::flattenSurface)
      .Method("Awake", [](C& c) { c.Awake(); })
      .Method("GeneratePath", &C::GeneratePath);
  lua::Preload<PolygonDrawer, engine::Behaviour>(state, "PolygonDrawer")
      .Property("material", [](PolygonDrawer& p) { return p.material.get(); },
                [](PolygonDrawer& p, engine::Material* m) { p.material = engine::Ref<engine::Material>(m); })
      .Property("vertices", [](PolygonDrawer& p) {
        std::vector<engine::Transform*> out;
        // Goes through points() so that references named by the scene are resolved; empty entries
        // stay in the list as null, which keeps the positions of the others.
        for (const auto& t : p.points()) out.push_back(t.get());
        return out;
      }, [](PolygonDrawer& p, std::vector<engine::Transform*> list) {
        // Resolves the scene's references before the list is replaced, so that they are not still
        // pending when Rebuild next calls points().
        p.points();
        p.vertices.assign(list.begin(), list.end());
      });
}

}  // namespace Vorkelgame
