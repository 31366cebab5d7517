// Script bindings of WorldMapDrag, ValcorController, NavMeshHelp, LineMove and GridController (a
// navigation path is the engine module's NavMeshPath).
#include "world/camera/WorldCameraLua.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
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

// Registers each type with its own Preload call. Reference properties share one pattern: the
// getter goes through the resolving accessor, and the setter calls that accessor before assigning,
// so a reference still pending from the scene is settled before the script's value replaces it.
void RegisterWorldCameraLua(lua::LuaState& state) {
  using engine::NavMeshPath;
  using engine::ui::PointerEventData;
  // Reading pointerDown hands out a clone, so the script's handle is separate from the one the
  // component holds. The event methods are wrapped in lambdas that fix the argument type to
  // PointerEventData.
  lua::Preload<WorldMapDrag>(state, "Vorkelgame.WorldMapDrag")
      .Property("canvas", [](WorldMapDrag& d) { return d.canvasRect(); },
                [](WorldMapDrag& d, engine::RectTransform* r) {
                  d.canvasRect();
                  d.canvas = r;
                })
      .Property("imgRect", [](WorldMapDrag& d) { return d.image(); },
                [](WorldMapDrag& d, engine::RectTransform* r) {
                  // Called for its resolving effect; the result is not needed.
                  d.image();
                  d.imgRect = r;
                })
      .Property("pointerDown", [](WorldMapDrag& d) { return d.pointerDown.Clone(); },
                [](WorldMapDrag& d, lua::LuaFunction f) { d.pointerDown = std::move(f); })
      .Method("OnPointerDown", [](WorldMapDrag& d, PointerEventData& e) { d.OnPointerDown(e); })
      .Method("OnDrag", [](WorldMapDrag& d, PointerEventData& e) { d.OnDrag(e); });

  using V = Logic::ValcorController;
  // `state` has no setter, so scripts can only observe it. It is passed as an integer: 0 until the
  // first walk or arrival, then 3 while running and 2 when standing.
  lua::Preload<V>(state, "Vorkelgame.Logic.ValcorController")
      .Method("Init", [](V& v, lua::LuaTable self, lua::LuaFunction onChangeState) {
        // Both script handles are moved on, leaving Init as their owner.
        v.Init(std::move(self), std::move(onChangeState));
      })
      .Method("ChangeTarget", &V::ChangeTarget)
      .Property("state", [](V& v) { return static_cast<int>(v.state); })
      .Property("rotateSpeed", &V::rotateSpeed)
      // A box collider (scripts see it as a component).
      .Property("playerCollider", [](V& v) -> engine::Component* { return v.collider(); },
                [](V& v, engine::Component* c) {
                  v.collider();
                  // A component of another type casts to null and clears the reference;
                  // OnTriggerExit then returns early, and arrival depends on the corner queue
                  // alone.
                  v.playerCollider = engine::Ref<engine::BoxCollider>(dynamic_cast<engine::BoxCollider*>(c));
                });

  // Bound as a static call: the script supplies the path object, which is filled in place, and
  // reads it afterwards.
  lua::Preload<NavMeshHelp>(state, "NavMeshHelp")
      .Static("CalculatePath1", [](engine::Vector3 from, engine::Vector3 to, int areaMask, NavMeshPath& path) {
        return NavMeshHelp::CalculatePath1(from, to, areaMask, path);
      });

  lua::Preload<LineMove>(state, "LineMove")
      .Property("speed", &LineMove::speed)
      .Property("unit", [](LineMove& l) { return l.unitRoot(); },
                [](LineMove& l, engine::Transform* t) {
                  // Resolves the scene's reference first, as in the other setters.
                  l.unitRoot();
                  l.unit = engine::Ref<engine::Transform>(t);
                })
      .Method("Init", &LineMove::Init)
      .Method("SetUnit", &LineMove::SetUnit)
      .Method("SetUnitProgress", &LineMove::SetUnitProgress);

  // The labels are text meshes (scripts see them as components).
  auto label = [](engine::Ref<engine::TextMesh> GridController::*field) {
    // `field` is captured by value because the returned lambda outlives this call and its
    // parameter.
    return [field](GridController& g) -> engine::Component* {
      // Labels are resolved on each read, so a script gets the text mesh even if it asks before
      // the controller has used it.
      g.ResolveLabels();
      return (g.*field).get();
    };
  };
  auto setLabel = [](engine::Ref<engine::TextMesh> GridController::*field) {
    return [field](GridController& g, engine::Component* c) {
      g.ResolveLabels();
      // A component that is not a text mesh casts to null, which empties the label.
      g.*field = engine::Ref<engine::TextMesh>(dynamic_cast<engine::TextMesh*>(c));
    };
  };
  // One getter and one setter factory serve the three labels; the member pointer selects which one
  // is meant.
  lua::Preload<GridController>(state, "GridController")
      .Property("terrainText", label(&GridController::terrainText), setLabel(&GridController::terrainText))
      .Property("surfaceText", label(&GridController::surfaceText), setLabel(&GridController::surfaceText))
      .Property("indexText", label(&GridController::indexText), setLabel(&GridController::indexText))
      .Property("materials",
                [](GridController& g) {
                  // Builds a fresh list of raw pointers, so changing it in a script does not alter
                  // the controller. Empty entries stay in as null, which keeps the positions
                  // aligned with `materials`.
                  std::vector<engine::Material*> out;
                  for (const auto& m : g.materials) out.push_back(m.get());
                  return out;
                },
                [](GridController& g, std::vector<engine::Material*> list) {
                  // Replaces the whole list; an empty one from the script leaves no materials.
                  g.materials.assign(list.begin(), list.end());
                })
      .Method("SetIndex", &GridController::SetIndex)
      .Method("SetTerrain", &GridController::SetTerrain)
      .Method("SetSurface", &GridController::SetSurface)
      .Method("SetColor", &GridController::SetColor);
}

}  // namespace Vorkelgame
