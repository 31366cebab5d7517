#pragma once
// Script binding of the engine's scene objects as far as scripts hold them: UnityEngine.Object
// (name) and UnityEngine.GameObject (name, active flag), so loaded objects can cross to scripts.
// Registers nothing that is registered already.
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterGameObjectLua(lua::LuaState& state);
}
