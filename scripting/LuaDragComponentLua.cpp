// Script binding of LuaDragComponent.
#include "scripting/LuaDragComponentLua.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "lua/LuaObject.h"
#include "scripting/LuaButtonLua.h"
#include "scripting/LuaDragComponent.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

namespace {

// A template, so the builder made with the Behaviour base and the one made without it share one
// member list.
template <class B>
void Bind(B builder) {
  using lua::LuaFunction;
  builder
      .Method("AddDragCallback",
              [](LuaDragComponent& d, LuaFunction begin, LuaFunction end) {
                // If either handle is empty, the component logs an error and keeps its current
                // pair.
                d.AddDragCallback(std::move(begin), std::move(end));
              })
      // Asks the script's begin-drag function whether to take the drag; answers whether it did.
      .Method("OnBeginDragFunc",
              [](LuaDragComponent& d, std::shared_ptr<engine::ui::PointerEventData> e) {
                // The component takes the event by reference, so a missing one has to be stopped
                // here. The object's name in the message shows which component was called.
                if (!e) throw lua::Error("LuaDragComponent \"" + d.gameObject()->name() + "\": OnBeginDragFunc needs the event data");
                // Has the same effect as a real begin-drag event: it updates mActive and the
                // stored pointer position.
                return d.OnBeginDragFunc(*e);
              })
      .Property("mActive", [](LuaDragComponent& d) { return d.mActive; })
      .Property("mResolutionX", [](LuaDragComponent& d) { return d.mResolutionX; })
      .Property("mPixelX", [](LuaDragComponent& d) { return d.mPixelX; });
}

}  // namespace

void RegisterLuaDragComponentLua(lua::LuaState& state) {
  // Runs before the class is bound because OnBeginDragFunc takes this event class as its argument.
  EnsurePointerEventDataLua(state);
  constexpr const char* kKey = "Vorkelgame.LuaDragComponent";
  // Looked up once, so Behaviour must already be bound for the class to derive from it in scripts.
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    Bind(lua::Preload<LuaDragComponent, engine::Behaviour>(state, kKey));
  else
    Bind(lua::Preload<LuaDragComponent>(state, kKey));
}

}  // namespace Vorkelgame
