#pragma once
// Script binding of the camera registry (preload "Vorkelgame.Core.Runtime.CameraManager", enum
// Vorkelgame.Core.Runtime.ECameraType).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterCameraManagerLua(lua::LuaState& state);
}
