// Script binding of Catwalk.
#include "render/CatwalkLua.h"

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "render/Catwalk.h"

namespace Vorkelgame {

void RegisterCatwalkLua(lua::LuaState& state) {
  using C = ::Catwalk;
  lua::Preload<C>(state, "Catwalk")
      .StaticProperty("ModelLayerName", [] { return std::string(C::ModelLayerName); })
      .Property("Camera", [](C& c) { return c.Camera.get(); }, [](C& c, engine::Camera* cam) { c.Camera = cam; })
      .Property("Independent", &C::Independent)
      .Property("ModelRoot", [](C& c) { return c.ModelRoot.get(); }, [](C& c, engine::Transform* t) { c.ModelRoot = t; })
      .Property("AmbientColor", &C::AmbientColor)
      .Property(
          "CameraPosList",
          [](C& c) { return c.CameraPosList.resolve(); },
          [](C& c, const std::vector<engine::Transform*>& list) { c.CameraPosList.assign(list); })
      .Method("InitRenderTarget", [](C& c, int w, int h, int depth, int aa) -> engine::Texture* {
        return c.InitRenderTarget(w, h, depth, aa);
      })
      .Method("AttachModel", [](C& c, engine::GameObject* model, std::optional<engine::Transform*> parent) {
        c.AttachModel(model, parent.value_or(nullptr));
      })
      .Method("SetCameraPositonIndex", [](C& c, int index) { c.SetCameraPositonIndex(index); });
}

}  // namespace Vorkelgame
