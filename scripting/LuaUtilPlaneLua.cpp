// Script binding of the plane, ray and camera helpers. Planes cross as tables {normal, distance}
// and the area rectangles as Rect tables {x, y, width, height}.
#include "scripting/LuaUtilPlaneLua.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scripting/LuaUtilModule.h"
#include "scripting/LuaUtilPlane.h"

namespace lua {
template <>
struct ValueType<engine::Plane> {
  using V = engine::Plane;
  static constexpr const char* kName = "Plane";
  static constexpr auto kFields =
      std::make_tuple(Field<V, engine::Vector3>{"normal", &V::normal}, Field<V, float>{"distance", &V::distance});
};
}  // namespace lua

namespace Vorkelgame {

void RegisterLuaUtilPlane(lua::LuaState& state) {
  LuaUtilModule(state)
      .Function("CalcPlanePosition", &LuaUtil::CalcPlanePosition)
      .Function("CalcScreenToPlanePosition", &LuaUtil::CalcScreenToPlanePosition)
      .Function("CalcScreenPositionToPlanePosition", &LuaUtil::CalcScreenPositionToPlanePosition)
      .Function("IsVisible", &LuaUtil::IsVisible)
      .Function("GetDeltaArea", &LuaUtil::GetDeltaArea)
      .Function("GetPlaneByTwoPoint", &LuaUtil::GetPlaneByTwoPoint)
      .Function("GetCrossPoint", &LuaUtil::GetCrossPoint)
      .Function("LookAt", &LuaUtil::LookAt)
      .Function("Follow", &LuaUtil::Follow)
      .Function("SetCullingMask", &LuaUtil::SetCullingMask)
      .Function("AddMask", &LuaUtil::AddMask)
      .Function("RemoveMask", &LuaUtil::RemoveMask)
      .Function("SetCameraRect", &LuaUtil::SetCameraRect)
      .Function("GetSignedAngle", &LuaUtil::GetSignedAngle)
      .Function("GetAxisScrollWheel", &LuaUtil::GetAxisScrollWheel);
}

}  // namespace Vorkelgame
