#pragma once
namespace lua {
class LuaState;
}

namespace Vorkelgame {
// "Vorkelgame.VkInputField" and "Vorkelgame.LInputField" (preloads), after the engine classes.
void RegisterInputFieldsLua(lua::LuaState& state);
}  // namespace Vorkelgame
