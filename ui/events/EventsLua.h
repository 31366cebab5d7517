#pragma once
// Script bindings of the UI events, tween and widget classes (ui/events). Each needs the engine
// classes registered first (engine.Behaviour, engine.GameObject).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterUIEventListenerLua(lua::LuaState& state);
void RegisterPanelEventListenerLua(lua::LuaState& state);
void RegisterTweenControllerLua(lua::LuaState& state);
void RegisterUITabUtilLua(lua::LuaState& state);
void RegisterInvokeComponentLua(lua::LuaState& state);
void RegisterUIUtilsLua(lua::LuaState& state);
void RegisterTechScrollRectLua(lua::LuaState& state);
void RegisterMyGridLayoutLua(lua::LuaState& state);
void RegisterRectDragItemLua(lua::LuaState& state);
}  // namespace Vorkelgame
