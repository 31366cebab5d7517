// Script binding of the effect sort-order and effect helpers.
#include "scripting/LuaUtilEffectLua.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "scripting/LuaUtilEffect.h"
#include "scripting/LuaUtilModule.h"

namespace Vorkelgame {

// The quoted names are what scripts call, so renaming one breaks its callers even though the C++
// code still builds. The functions are bound by address, which makes their C++ parameter lists the
// script's argument lists: adding or reordering a parameter changes the script interface as well.
// CombineTargets is not bound and can change more freely.
void RegisterLuaUtilEffect(lua::LuaState& state) {
  // The device helpers are registered through the same LuaUtilModule, so a new name here should
  // not repeat one used there.
  LuaUtilModule(state)
      .Function("SetEffectSortOrder", &LuaUtil::SetEffectSortOrder)
      .Function("SetSortOrderByParticalSystem", &LuaUtil::SetSortOrderByParticalSystem)
      .Function("SetSortOrderParticle", &LuaUtil::SetSortOrderParticle)
      .Function("SetSortOrderCanvas", &LuaUtil::SetSortOrderCanvas)
      .Function("SetSortOrderTrailRenderer", &LuaUtil::SetSortOrderTrailRenderer)
      .Function("SetSortOrderMeshRenderer", &LuaUtil::SetSortOrderMeshRenderer)
      .Function("SetParticleSystemRenderOrder", &LuaUtil::SetParticleSystemRenderOrder)
      .Function("SetCanvasSortOrder", &LuaUtil::SetCanvasSortOrder)
      .Function("SetUIActive", &LuaUtil::SetUIActive)
      .Function("SetAllCanvasActive", &LuaUtil::SetAllCanvasActive)
      .Function("UpdateCanvasEnabled", &LuaUtil::UpdateCanvasEnabled)
      .Function("SetParticleMask", &LuaUtil::SetParticleMask)
      .Function("ReplayParticle", &LuaUtil::ReplayParticle)
      .Function("TrailRendererClear", &LuaUtil::TrailRendererClear)
      .Function("ResetDelay", &LuaUtil::ResetDelay)
      .Function("Combine", &LuaUtil::Combine)
      .Function("AddDisableUIPanel", &LuaUtil::AddDisableUIPanel);
}

}  // namespace Vorkelgame
