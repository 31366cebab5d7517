// Script binding of LuaPointerButton.
#include "scripting/LuaPointerButtonLua.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "scripting/LuaPointerButton.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

template <class B>
void Bind(B builder) {
  using lua::LuaFunction;
  using lua::LuaTable;
  builder
      .Method("AddPointerClick",
              [](LuaPointerButton& b, LuaTable self, LuaFunction down, LuaFunction up) {
                b.AddPointerClick(std::move(self), std::move(down), std::move(up));
              })
      .Method("AddClick",
              [](LuaPointerButton& b, LuaTable self, LuaFunction click) { b.AddClick(std::move(self), std::move(click)); })
      .Method("DisposeAll", &LuaPointerButton::DisposeAll)
      .Property("duration", &LuaPointerButton::duration);
}

}  // namespace

void RegisterLuaPointerButtonLua(lua::LuaState& state) {
  constexpr const char* kKey = "Vorkelgame.LuaPointerButton";
  if (lua::detail::FindClass(state.L(), typeid(engine::ui::Button)))
    Bind(lua::Preload<LuaPointerButton, engine::ui::Button>(state, kKey));
  else
    Bind(lua::Preload<LuaPointerButton>(state, kKey));
}

}  // namespace Vorkelgame
