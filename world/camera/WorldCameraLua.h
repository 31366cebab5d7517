#pragma once
// Script bindings of the camera gestures and movers: preloads "Vorkelgame.WorldMapDrag",
// "Vorkelgame.Logic.ValcorController", "NavMeshHelp", "LineMove", "GridController".
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterWorldCameraLua(lua::LuaState& state);
}
