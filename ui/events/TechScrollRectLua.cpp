// Script binding of TechScrollRect.
#include "lua/LuaBind.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/TechScrollRect.h"

namespace Vorkelgame {

// Exposes the zoom limits through their accessors and the position limits both as single
// properties and through SetBounds, which write the same members, so the last write wins.
// SetDragLimit and the dragLimit property likewise share one flag.
void RegisterTechScrollRectLua(lua::LuaState& state) {
  BindBehaviourClass<TechScrollRect>(state, "Vorkelgame", "TechScrollRect", [](auto b) {
    b.Property("MinScale", &TechScrollRect::MinScale, &TechScrollRect::set_MinScale)
        .Property("MaxScale", &TechScrollRect::MaxScale, &TechScrollRect::set_MaxScale)
        .Method("SetBounds", &TechScrollRect::SetBounds)
        .Method("SetDragLimit", &TechScrollRect::SetDragLimit)
        .Property("dragLimit", &TechScrollRect::dragLimit)
        .Property("minX", &TechScrollRect::minX)
        .Property("maxX", &TechScrollRect::maxX)
        .Property("minY", &TechScrollRect::minY)
        .Property("maxY", &TechScrollRect::maxY);
  });
}

}  // namespace Vorkelgame
