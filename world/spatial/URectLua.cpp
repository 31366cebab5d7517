// Script binding of URect: URect(s, e) or URect() for the all-zero rectangle.
#include <memory>
#include <optional>

#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/WorldGeometryLua.h"
#include "world/spatial/URect.h"

namespace Vorkelgame {

void RegisterURectLua(lua::LuaState& state) {
  using engine::Vector2;
  lua::Preload<URect>(state, "Vorkelgame.URect")
      .Constructor([](std::optional<Vector2> s, std::optional<Vector2> e) {
        if (!s && !e) return std::make_shared<URect>();
        return std::make_shared<URect>(s.value_or(Vector2()), e.value_or(Vector2()));
      })
      .Property("TopLeft", &URect::TopLeft, [](URect& r, Vector2 v) { r.set_TopLeft(v); })
      .Property("TopRight", &URect::TopRight, [](URect& r, Vector2 v) { r.set_TopRight(v); })
      .Property("BottomRight", &URect::BottomRight, [](URect& r, Vector2 v) { r.set_BottomRight(v); })
      .Property("BottomLeft", &URect::BottomLeft, [](URect& r, Vector2 v) { r.set_BottomLeft(v); })
      .Property("Center", &URect::Center, [](URect& r, Vector2 v) { r.set_Center(v); })
      .Property("Width", &URect::Width, [](URect& r, float v) { r.set_Width(v); })
      .Property("Height", &URect::Height, [](URect& r, float v) { r.set_Height(v); })
      .Method("Contains", &URect::Contains)
      .Method("Cross", &URect::Cross)
      .Method("ToString", &URect::ToString)
      .Method("Draw", &URect::Draw);
}

}  // namespace Vorkelgame
