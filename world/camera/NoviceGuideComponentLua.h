#pragma once
// Script binding of NoviceGuideComponent (preload "Vorkelgame.NoviceGuide.NoviceGuideComponent").
namespace lua {
class LuaState;
}

namespace Vorkelgame::NoviceGuide {
void RegisterNoviceGuideComponentLua(lua::LuaState& state);
}
