// Script binding of LuaHelper: every operation is a static of Vorkelgame.LuaHelper.
#include "scripting/LuaHelperLua.h"

#include "engine/content/AsyncOperation.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scripting/LuaHelper.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

using H = LuaHelper;

// Scene operations reach scripts as their pending operation; the class is registered here unless
// the engine's content binding has registered it already.
void EnsureAsyncOperation(lua::LuaState& state) {
  // The lookup goes by C++ type, so an earlier registration counts whatever script name it used.
  if (lua::detail::FindClass(state.L(), typeid(engine::AsyncOperation))) return;
  lua::Module(state, "engine")
      .Class<engine::AsyncOperation>("AsyncOperation")
      .Property("isDone", [](engine::AsyncOperation& op) { return op.isDone(); })
      .Property("progress", [](engine::AsyncOperation& op) { return op.progress(); });
}

// The engine object a script value holds, or null for any other value.
engine::Object* EngineObjectOf(const lua::LuaRef& value) {
  lua_State* L = value.state();
  // A reference without a state holds no value, so there is no stack to push to.
  if (!L) return nullptr;
  value.Push(L);
  lua::detail::Box* box = lua::detail::ToBox(L, -1);
  // The class flag is tested before the object is taken, so a boxed value of a non-engine class
  // gives null, as does a plain number, string or table.
  engine::Object* o = box && box->cls->engineObject ? box->ref.get() : nullptr;
  // Undoes the push above, so the script stack is left as it was found. The caller's reference
  // still holds the value, so the box outlives the pop.
  lua_pop(L, 1);
  return o;
}

}  // namespace

void RegisterLuaHelperLua(lua::LuaState& state) {
  using lua::LuaFunction;
  using lua::LuaTable;
  // The operation class must be known before a script calls LoadLevelASync or UnLoadLevelASync,
  // since both return one.
  EnsureAsyncOperation(state);
  // Static properties call their getter on every read, so reading CachePanel can create the panel,
  // and UIRoot follows a root that changes. CurrentTicks is passed as a double, which has 53 bits
  // of precision: for present-day values near 6.4e17 neighbouring doubles are 128 ticks apart, so
  // scripts see steps of 12.8 microseconds. That is fine for clocks but not for exact tick
  // arithmetic.
  lua::Module(state, "Vorkelgame")
      .Class<H>("LuaHelper")
      .StaticProperty("LoadObj", &H::LoadObj)
      .StaticProperty("UIRoot", &H::UIRoot)
      .StaticProperty("UI3DRoot", &H::UI3DRoot)
      .StaticProperty("UICamera", &H::UICamera)
      .StaticProperty("CanvasRectTransform", &H::CanvasRectTransform)
      .StaticProperty("Resolution", &H::Resolution)
      .StaticProperty("CurrentTicks", [] { return static_cast<double>(H::CurrentTicks()); })
      .StaticProperty("PackerType", &H::PackerType)
      .StaticProperty(
          "debugFunc", [] { return H::debugFunc().Clone(); },
          [](LuaFunction f) {
            // The previous function's handle is released before the new one takes its place. The
            // getter hands out a clone, so the stored handle stays with LuaHelper when a script
            // lets go of its copy.
            H::debugFunc().Dispose();
            H::debugFunc() = std::move(f);
          })
      .StaticProperty("fps", &H::GetFps, [](engine::GameObject* go) { H::SetFps(go); })
      .StaticProperty("CachePanel", &H::CachePanel)
      .Static("AddAllLayer", &H::AddAllLayer)
      .Static("AddChild", &H::AddChild)
      .Static("AddChildByIndex", &H::AddChildByIndex)
      .Static("AddChild2", &H::AddChild2)
      .Static("ResetCanvasOrder", &H::ResetCanvasOrder)
      .Static("SetCanvasSortOrder", &H::SetCanvasSortOrder)
      .Static("GetSortOrderByObj", &H::GetSortOrderByObj)
      .Static("SetLayerActive", &H::SetLayerActive)
      .Static("ShowBlur",
              [](int layer, engine::GameObject* panel, bool includeUI, LuaFunction func, bool isGuideUI) {
                // The wrapper receives the function by value and moves it on, so ownership passes
                // to ShowBlur, which disposes of it after the call.
                H::ShowBlur(layer, panel, includeUI, std::move(func), isGuideUI);
              })
      .Static("HideBlur", &H::HideBlur)
      .Static("HideAllBlur", &H::HideAllBlur)
      .Static("SetBlurLocalScale", &H::SetBlurLocalScale)
      .Static("InitUI3DRoot", &H::InitUI3DRoot)
      .Static("LoadLevelASync",
              [](const std::string& name, bool isAdditive, LuaTable table, LuaFunction func) {
                // Both handles move through to the scene callback; nothing is left here to
                // release.
                return H::LoadLevelASync(name, isAdditive, std::move(table), std::move(func));
              })
      .Static("UnLoadLevelASync",
              [](const std::string& name, LuaTable table, LuaFunction func) {
                return H::UnLoadLevelASync(name, std::move(table), std::move(func));
              })
      .Static("IsPointerOverUIObject", &H::IsPointerOverUIObject)
      .Static("IsPointerOverUIObjectExpectElse", &H::IsPointerOverUIObjectExpectElse)
      .Static("IsPointerOverUIObjectsExpectElse",
              [](float x, float y, std::optional<std::vector<engine::GameObject*>> objs) {
                // The list is optional: a nil from the script gives false, and the list is
                // dereferenced only when present.
                return objs && H::IsPointerOverUIObjectsExpectElse(x, y, *objs);
              })
      .Static("ResetAllBehaviour", &H::ResetAllBehaviour)
      .Static("GetComponents",
              [](engine::GameObject* obj, const std::string& type, LuaTable table) {
                // The same script table is filled in place, so the caller reads the results from
                // the table it passed and gets no return value.
                H::GetComponents(obj, type, std::move(table));
              })
      .Static("UnLoadGameObj", [](lua::LuaRef value) { H::UnLoadGameObj(EngineObjectOf(value)); })
      // The script heap is the one collected heap here.
      .Static("GC", [](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); })
      .Static("InitLanguage", &H::InitLanguage)
      .Static("OpenLaunchPanelOnLayer", &H::OpenLaunchPanelOnLayer)
      .Static("DestroyLaunchPanel", &H::DestroyLaunchPanel)
      .Static("SetupLaunchPanelVisible", &H::SetupLaunchPanelVisible)
      .Static("SetGameLogoutState", &H::SetGameLogoutState)
      .Static("RunLauncher", &H::RunLauncher);
}

}  // namespace Vorkelgame
