#pragma once
// Script bindings of the UI effects, shaped images, guide mask, screen and HUD classes, video and
// prize draw.
namespace lua {
class LuaState;
}

namespace Vorkelgame {

void RegisterUIGraphicsLua(lua::LuaState& state);

}  // namespace Vorkelgame
