// Script binding of Vorkelgame.TextGradient.
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "ui/richtext/RichTextLua.h"
#include "ui/richtext/TextGradient.h"

namespace Vorkelgame {

void RegisterTextGradientLua(lua::LuaState& state) {
  using G = TextGradient;
  // ModifyMesh takes a VertexHelper from scripts, so the mesh-building bindings are set up first.
  EnsureMeshBuildingLua(state);
  lua::Module m(state, "Vorkelgame");
  auto bind = [](auto builder) {
    // A null helper makes the call do nothing, as ModifyMesh itself needs a reference.
    builder.Method("ModifyMesh", [](G& g, std::shared_ptr<engine::ui::VertexHelper> vh) {
             if (vh) g.ModifyMesh(*vh);
           })
        .Property("control0", &G::control0)
        .Property("control1", &G::control1)
        .Property("top", &G::top)
        .Property("center", &G::center)
        .Property("bottom", &G::bottom);
  };
  // Without a registered Behaviour the class is bound with no base, and scripts then see just the
  // members listed above.
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    bind(m.Class<G, engine::Behaviour>("TextGradient"));
  else
    bind(m.Class<G>("TextGradient"));
}

}  // namespace Vorkelgame
