// Script binding of the plane, ray and camera helpers. Planes cross as tables {normal, distance}
// and the area rectangles as Rect tables {x, y, width, height}.
#include "scripting/LuaUtilPlaneLua.h"

#include <optional>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scripting/LuaUtilModule.h"
#include "scripting/LuaUtilPlane.h"

namespace Vorkelgame {
namespace {

// DrawLine(screenX, screenY, x, y, z) or DrawLine(ox, oy, oz, x, y, z).
void DrawLine(float a, float b, float c, float d, float e, std::optional<float> f) {
  if (f) LuaUtil::DrawLine(a, b, c, d, e, *f);
  else LuaUtil::DrawLine(a, b, c, d, e);
}

}  // namespace

void RegisterLuaUtilPlane(lua::LuaState& state) {
  LuaUtilModule(state)
      .Function("Raycast", &LuaUtil::Raycast)
      .Function("GetHeight", &LuaUtil::GetHeight)
      .Function("CalcNavMeshPath", &LuaUtil::CalcNavMeshPath)
      .Function("GetCameraVisualArea", &LuaUtil::GetCameraVisualArea)
      .Function("DrawLine", &DrawLine)
      .Function("AddCameraUnit", &LuaUtil::AddCameraUnit)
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
