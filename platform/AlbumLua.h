#pragma once
namespace lua {
class LuaState;
}

namespace Vorkelgame {
// The globals TextureFileUtils and LuaAlbumReceiver.
void RegisterAlbumLua(lua::LuaState& state);
}  // namespace Vorkelgame
