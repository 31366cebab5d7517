#pragma once
namespace lua {
class LuaState;
}

namespace Vorkelgame {
// The globals TextureFileUtils, LuaAlbumReceiver and OpenAlbum.
void RegisterAlbumLua(lua::LuaState& state);
}  // namespace Vorkelgame
