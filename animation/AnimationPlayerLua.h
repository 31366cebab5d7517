#pragma once
namespace lua {
class LuaState;
}
namespace Vorkelgame {
// Vorkelgame.Animation.Runtime: AnimationPlayer, AnimationCallback, the clip records and the
// renderer base; the preloads "Vorkelgame.XTimeline" and "Vorkelgame.AnimatorEventDispatcher".
void RegisterAnimationLua(lua::LuaState& state);
}  // namespace Vorkelgame
