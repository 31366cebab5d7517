// Script binding of LuaDragComponent.
#include "scripting/LuaDragComponentLua.h"

#include "engine/scene/GameObject.h"
#include "scripting/LuaDragComponent.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

namespace {

template <class B>
void Bind(B builder) {
  using lua::LuaFunction;
  builder
      .Method("AddDragCallback",
              [](LuaDragComponent& d, LuaFunction begin, LuaFunction end) {
                d.AddDragCallback(std::move(begin), std::move(end));
              })
      .Property("mActive", [](LuaDragComponent& d) { return d.mActive; })
      .Property("mResolutionX", [](LuaDragComponent& d) { return d.mResolutionX; })
      .Property("mPixelX", [](LuaDragComponent& d) { return d.mPixelX; });
}

}  // namespace

void RegisterLuaDragComponentLua(lua::LuaState& state) {
  constexpr const char* kKey = "Vorkelgame.LuaDragComponent";
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    Bind(lua::Preload<LuaDragComponent, engine::Behaviour>(state, kKey));
  else
    Bind(lua::Preload<LuaDragComponent>(state, kKey));
}

}  // namespace Vorkelgame
