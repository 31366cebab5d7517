// Script binding of QuadTreeManager. Rectangles cross as Quad tables {MinX, MinY, MaxX, MaxY};
// DeleteElement takes an id (returning 0 or 1) or an area (returning a table id -> 0 or 1).
#include <memory>
#include <optional>

#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/WorldGeometryLua.h"
#include "world/spatial/QuadTreeManager.h"

namespace lua {
// Describes Quad to the binding: each entry pairs a script key with the member it reads or writes,
// so renaming a key changes what scripts must use.
template <>
struct ValueType<QuadTree::Quad> {
  using V = QuadTree::Quad;
  static constexpr const char* kName = "Quad";
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"MinX", &V::MinX}, Field<V, float>{"MinY", &V::MinY},
                                                  Field<V, float>{"MaxX", &V::MaxX}, Field<V, float>{"MaxY", &V::MaxY});
};
}  // namespace lua

namespace Vorkelgame {

void RegisterQuadTreeManagerLua(lua::LuaState& state) {
  using M = Core::QuadTree::Runtime::QuadTreeManager;
  lua::Module(state, "QuadTree").ValueType<QuadTree::Quad>();
  // Instance uses the aliasing shared_ptr constructor with an empty owner: the pointer reaches the
  // singleton but owns nothing, so releasing it never deletes the manager.
  lua::Preload<M>(state, "Vorkelgame.Core.QuadTree.Runtime.QuadTreeManager")
      .StaticProperty("Instance", [] { return std::shared_ptr<M>(std::shared_ptr<void>(), &M::Instance()); })
      .Method("Init", &M::Init)
      .Method("AddElement", &M::AddElement)
      .Method("DeleteElement",
              [](M& m, lua_State* L, float a, std::optional<float> z, std::optional<float> sizeX,
                 std::optional<float> sizeZ) -> lua::LuaRef {
                // The presence of z alone selects the overload: one argument is an id, cut to an
                // integer, and two or more are an area centred on (a, z).
                if (!z) {
                  lua_pushinteger(L, m.DeleteElement(static_cast<int>(a)));
                } else {
                  // A missing size becomes 0, which still deletes elements whose rectangle
                  // strictly surrounds the centre on that axis.
                  const std::map<int, int> deleted = m.DeleteElement(a, *z, sizeX.value_or(0), sizeZ.value_or(0));
                  lua_createtable(L, 0, static_cast<int>(deleted.size()));
                  for (const auto& [id, visible] : deleted) {
                    // The value tells whether the element was in view, not whether deletion
                    // succeeded: deleting visible 7 and hidden 9 gives {[7] = 1, [9] = 0}.
                    lua_pushinteger(L, visible);
                    // The table sits at -2 below the pushed value, which lua_rawseti pops, leaving
                    // the table on top for the next round.
                    lua_rawseti(L, -2, id);
                  }
                }
                // Both branches leave exactly one value on top; it is captured in the reference
                // before the pop restores the stack.
                lua::LuaRef r = lua::LuaRef::FromStack(L, -1);
                lua_pop(L, 1);
                return r;
              })
      .Method("UpdateElement", &M::UpdateElement)
      .Method("SearchElement", &M::SearchElement)
      .Method("SearchElementByMainCamera", &M::SearchElementByMainCamera)
      .Method("GetCameraVisualAreaLeftBottom", &M::GetCameraVisualAreaLeftBottom)
      .Method("Clear", &M::Clear)
      .Method("CalcElementYRate", &M::CalcElementYRate)
      .Property("CameraVisualArea", [](M& m) { return m.CameraVisualArea(); })
      .Property("CameraVisualAreaCenter", [](M& m) { return m.CameraVisualAreaCenter(); });
}

}  // namespace Vorkelgame
