#pragma once
// Script bindings of the recycled lists (ui/lists). Each needs the engine classes registered first.
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterBaseLoopListLua(lua::LuaState& state);
void RegisterUILoopListLua(lua::LuaState& state);
void RegisterExpandLoopListLua(lua::LuaState& state);
void RegisterExpandTipsLoopListLua(lua::LuaState& state);
void RegisterFlipPageLoopListLua(lua::LuaState& state);
void RegisterAnyCellLoopListLua(lua::LuaState& state);
void RegisterChatListLua(lua::LuaState& state);
}  // namespace Vorkelgame
