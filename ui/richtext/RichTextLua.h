#pragma once
// Script bindings of the rich-text classes: TezRichText (global), Vorkelgame.EmojiUtil,
// Vorkelgame.TextGradient. Register after the engine classes (their bases).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterTezRichTextLua(lua::LuaState& state);
void RegisterEmojiUtilLua(lua::LuaState& state);
void RegisterTextGradientLua(lua::LuaState& state);
}  // namespace Vorkelgame
