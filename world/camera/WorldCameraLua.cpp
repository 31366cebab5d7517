// Script bindings of WorldMapDrag, ValcorController, NavMeshHelp, LineMove and GridController (a
// navigation path is the engine module's NavMeshPath).
#include "world/camera/WorldCameraLua.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/camera/GridController.h"
#include "world/camera/LineMove.h"
#include "world/camera/ValcorController.h"
#include "world/camera/WorldMapDrag.h"

namespace Vorkelgame {

void RegisterWorldCameraLua(lua::LuaState& state) {
  using engine::NavMeshPath;
  using engine::ui::PointerEventData;
  lua::Preload<WorldMapDrag>(state, "Vorkelgame.WorldMapDrag")
      .Property("canvas", [](WorldMapDrag& d) { return d.canvasRect(); },
                [](WorldMapDrag& d, engine::RectTransform* r) {
                  d.canvasRect();
                  d.canvas = r;
                })
      .Property("imgRect", [](WorldMapDrag& d) { return d.image(); },
                [](WorldMapDrag& d, engine::RectTransform* r) {
                  d.image();
                  d.imgRect = r;
                })
      .Property("pointerDown", [](WorldMapDrag& d) { return d.pointerDown.Clone(); },
                [](WorldMapDrag& d, lua::LuaFunction f) { d.pointerDown = std::move(f); })
      .Method("OnPointerDown", [](WorldMapDrag& d, PointerEventData& e) { d.OnPointerDown(e); })
      .Method("OnDrag", [](WorldMapDrag& d, PointerEventData& e) { d.OnDrag(e); });

  using V = Logic::ValcorController;
  lua::Preload<V>(state, "Vorkelgame.Logic.ValcorController")
      .Method("Init", [](V& v, lua::LuaTable self, lua::LuaFunction onChangeState) {
        v.Init(std::move(self), std::move(onChangeState));
      })
      .Method("ChangeTarget", &V::ChangeTarget)
      .Property("state", [](V& v) { return static_cast<int>(v.state); })
      .Property("rotateSpeed", &V::rotateSpeed);

  lua::Preload<NavMeshHelp>(state, "NavMeshHelp")
      .Static("CalculatePath1", [](engine::Vector3 from, engine::Vector3 to, int areaMask, NavMeshPath& path) {
        return NavMeshHelp::CalculatePath1(from, to, areaMask, path);
      });

  lua::Preload<LineMove>(state, "LineMove")
      .Property("speed", &LineMove::speed)
      .Method("Init", &LineMove::Init)
      .Method("SetUnit", &LineMove::SetUnit)
      .Method("SetUnitProgress", &LineMove::SetUnitProgress);

  lua::Preload<GridController>(state, "GridController")
      .Method("SetIndex", &GridController::SetIndex)
      .Method("SetTerrain", &GridController::SetTerrain)
      .Method("SetSurface", &GridController::SetSurface)
      .Method("SetColor", &GridController::SetColor);
}

}  // namespace Vorkelgame
