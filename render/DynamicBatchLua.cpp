// Script binding of DynamicBatch.
#include "render/DynamicBatchLua.h"

#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "engine/scene/GameObject.h"
#include "render/DynamicBatch.h"

namespace Vorkelgame {

void RegisterDynamicBatchLua(lua::LuaState& state) {
  using C = DynamicBatch;
  using engine::Color;
  using engine::Vector3;
  lua::Preload<C>(state, "Vorkelgame.DynamicBatch")
      .StaticProperty("Instance", [] { return C::Instance(); })
      .Method("InitParticleSystem", [](C& b, engine::GameObject* obj, int id) { b.InitParticleSystem(obj, id); })
      .Method("AddParticleObj", [](C& b, int kind, int id) { b.AddParticleObj(kind, id); })
      .Method("AddParticleObj_TextureAnimation", [](C& b, int kind, int id) { b.AddParticleObj_TextureAnimation(kind, id); })
      .Method("AddParticleObjs", [](C& b, int kind, const std::vector<int>& ids) { b.AddParticleObjs(kind, ids); })
      .Method("RemoveParticleObj", [](C& b, int kind, int id) { b.RemoveParticleObj(kind, id); })
      .Method("RemoveParticle", [](C& b, int kind) { b.RemoveParticle(kind); })
      .Method("SetPositionRotationScale", [](C& b, int kind, int id, Vector3 p, Vector3 r, float s) {
        b.SetPositionRotationScale(kind, id, p, r, s);
      })
      .Method("SetColor", [](C& b, int kind, int id, Color c) { b.SetColor(kind, id, c); })
      .Method("SetPosition", [](C& b, int kind, int id, Vector3 p) { b.SetPosition(kind, id, p); });
}

}  // namespace Vorkelgame
