// Script binding of CameraManager. Frustum planes cross as a list of {normal = Vector3, distance}:
// the table made for the registry's planes is handed out again while the registry keeps those planes,
// so every unforced call of a frame gives the same table.
#include "world/camera/CameraManagerLua.h"

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {

// A planes table handed out again (named in the API reference as the list it is).
struct PlanesTable;

}  // namespace
}  // namespace Vorkelgame

template <>
struct lua::LuaValue<Vorkelgame::PlanesTable> {
  static void Push(lua_State* L, const Vorkelgame::PlanesTable& v);
  static std::string Name(lua_State* L) { return LuaValue<std::vector<engine::Plane>>::Name(L); }
};

namespace Vorkelgame {
namespace {

// The table of the planes last handed to a script.
struct PlanesTable {
  CameraManager::Planes planes;  // kept, so its address is not reused while cached
  lua::LuaTable table;
};

PlanesTable PlanesFor(lua_State* L, const CameraManager::Planes& planes) {
  static PlanesTable cache;
  if (cache.planes != planes || cache.table.state() != L) {
    lua::LuaValue<std::vector<engine::Plane>>::Push(L, *planes);
    cache.table = lua::LuaTable::FromStack(L, -1);
    lua_pop(L, 1);
    cache.planes = planes;
  }
  return PlanesTable{cache.planes, cache.table.Clone()};
}

}  // namespace
}  // namespace Vorkelgame

void lua::LuaValue<Vorkelgame::PlanesTable>::Push(lua_State* L, const Vorkelgame::PlanesTable& v) { v.table.Push(L); }

namespace Vorkelgame {

void RegisterCameraManagerLua(lua::LuaState& state) {
  using M = CameraManager;
  using T = M::ECameraType;
  lua::Module(state, "Vorkelgame.Core.Runtime")
      .Enum<T>("ECameraType", {{"None", T::None}, {"Main", T::Main}, {"UI", T::UI}});
  lua::Preload<M>(state, "Vorkelgame.Core.Runtime.CameraManager")
      .StaticProperty("Instance", [] { return std::shared_ptr<M>(std::shared_ptr<void>(), &M::Instance()); })
      .Method("RegistCamera", [](M& m, int type, engine::Camera* camera) { m.RegistCamera(T(type), camera); })
      .Method("UnRegistCamera", [](M& m, int type, engine::Camera* camera) { m.UnRegistCamera(T(type), camera); })
      .Method("GetMainCameraFrustumPlanes",
              [](M& m, bool forceRefresh, lua_State* L) { return PlanesFor(L, m.GetMainCameraFrustumPlanes(forceRefresh)); })
      .Property("IgnoreLayer", [](M& m) { return m.IgnoreLayer(); })
      .Property("Main", [](M& m) { return m.Main(); })
      .Property("UI", [](M& m) { return m.UI(); });
}

}  // namespace Vorkelgame
