#pragma once
// Script binding of DynamicBatch (preload "Vorkelgame.DynamicBatch").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterDynamicBatchLua(lua::LuaState& state);
}
