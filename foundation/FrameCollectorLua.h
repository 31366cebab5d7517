#pragma once
// Script binding of FrameCollector and EFrameState (module Vorkelgame.Core.Runtime).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterFrameCollector(lua::LuaState& state);
}
