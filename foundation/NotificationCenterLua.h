#pragma once
// Script binding of NotificationCenter (preload "Vorkelgame.NotificationCenter").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterNotificationCenterLua(lua::LuaState& state);
}
