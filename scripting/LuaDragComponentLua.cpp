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
  lua::Module m(state, "Vorkelgame");
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    Bind(m.Class<LuaDragComponent, engine::Behaviour>("LuaDragComponent"));
  else
    Bind(m.Class<LuaDragComponent>("LuaDragComponent"));
}

}  // namespace Vorkelgame
