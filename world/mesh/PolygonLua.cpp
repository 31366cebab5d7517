// Script binding of Polygon: the builders take a list of URect objects.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/WorldGeometryLua.h"
#include "world/mesh/Polygon.h"

namespace Vorkelgame {
namespace {

// Null entries are skipped, so the result can be shorter than the script's list and positions need
// not match. The rectangles are copied, which leaves the builders working on values apart from the
// script's objects.
std::vector<URect> Rects(const std::vector<std::shared_ptr<URect>>& list) {
  std::vector<URect> out;
  out.reserve(list.size());
  for (const auto& r : list)
    if (r) out.push_back(*r);
  return out;
}

}  // namespace

void RegisterPolygonLua(lua::LuaState& state) {
  using engine::Vector3;
  lua::Preload<Polygon>(state, "Vorkelgame.Polygon")
      .Static("MechCreate", [](const std::vector<std::shared_ptr<URect>>& rects) { return Polygon::MechCreate(Rects(rects)); })
      .Static("CurveMeshCreate",
              [](const std::vector<std::shared_ptr<URect>>& rects, int numberOfPoints, float offsetLength, float border) {
                return Polygon::CurveMeshCreate(Rects(rects), numberOfPoints, offsetLength, border);
              })
      .Static("CreateCurve", &Polygon::CreateCurve)
      .Static("GetCenterPos", &Polygon::GetCenterPos)
      .Static("GetMinPosition", &Polygon::GetMinPosition)
      .Static("GetMaxPosition", &Polygon::GetMaxPosition)
      .Static("Normalized", [](Vector3 v) {
        // The lambda owns its copy of the vector, so the result has to go back to the script as
        // the return value; the argument object is not how the script receives it.
        Polygon::Normalized(v);
        return v;
      });
}

}  // namespace Vorkelgame
