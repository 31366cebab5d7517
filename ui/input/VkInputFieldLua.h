#pragma once
namespace lua {
class LuaState;
}

namespace Vorkelgame {
// "Vorkelgame.VkInputField", "Vorkelgame.LInputField" and "OptimizedStandaloneInputModule" (preloads),
// after the engine classes.
void RegisterInputFieldsLua(lua::LuaState& state);
}  // namespace Vorkelgame
