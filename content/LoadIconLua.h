#pragma once
// Script binding of LoadIcon: Vorkelgame.LoadIcon with the static Instance and the instance
// methods LoadImage(path, dir, name, callback) and LoadNoticeImage(path, dir, callback).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLoadIconLua(lua::LuaState& state);
}
