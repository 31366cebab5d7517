#pragma once
// Script bindings of the scene markers: preloads "Vorkelgame.UserData", "Vorkelgame.BuildInfo",
// "Vorkelgame.AdventureStage", "Vorkelgame.NpcInfo", "Vorkelgame.WarCurve", "UnionFlagObject".
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterSceneMarkersLua(lua::LuaState& state);
}
