// Script binding of LuaDragComponent.
#include "scripting/LuaDragComponentLua.h"

#include "engine/scene/GameObject.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/lua/LuaBind.h"

namespace Vorkelgame {

void RegisterLuaDragComponentLua(lua::LuaState& state) {
  using lua::LuaFunction;
  lua::Module(state, "Vorkelgame")
      .Class<LuaDragComponent>("LuaDragComponent")
      .Method("AddDragCallback",
              [](LuaDragComponent& d, LuaFunction begin, LuaFunction end) {
                d.AddDragCallback(std::move(begin), std::move(end));
              })
      .Property("mActive", [](LuaDragComponent& d) { return d.mActive; })
      .Property("mResolutionX", [](LuaDragComponent& d) { return d.mResolutionX; })
      .Property("mPixelX", [](LuaDragComponent& d) { return d.mPixelX; });
}

}  // namespace Vorkelgame
