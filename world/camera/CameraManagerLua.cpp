// Script binding of CameraManager. Frustum planes cross as a list of {normal = Vector3, distance}.
#include "world/camera/CameraManagerLua.h"

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/camera/CameraManager.h"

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
              [](M& m, bool forceRefresh) -> std::vector<engine::Plane> { return *m.GetMainCameraFrustumPlanes(forceRefresh); })
      .Property("IgnoreLayer", [](M& m) { return m.IgnoreLayer(); })
      .Property("Main", [](M& m) { return m.Main(); })
      .Property("UI", [](M& m) { return m.UI(); });
}

}  // namespace Vorkelgame
