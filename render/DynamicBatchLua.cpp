// Script binding of DynamicBatch.
#include "render/DynamicBatchLua.h"

#include <optional>
#include <string>

#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "engine/scene/GameObject.h"
#include "render/DynamicBatch.h"

namespace Vorkelgame {
namespace {

// A field of the emission table: absent (nil) leaves the parameter unset; a value of another type is
// an error naming the field.
template <class V>
bool Field(const lua::LuaTable& t, const char* key, const char* expected, V& out) {
  const std::optional<lua::LuaRef> raw = t.Get<lua::LuaRef>(key);
  if (!raw || !*raw) return false;
  std::optional<V> v = t.Get<V>(key);
  if (!v) throw lua::Error(std::string("bad emission parameter '") + key + "' (" + expected + " expected)");
  out = *v;
  return true;
}

// Emission parameters from a script table {position, velocity, startLifetime, startSize, startColor};
// each field given is applied.
engine::ParticleSystem::EmitParams EmitParamsFrom(const lua::LuaTable& t) {
  engine::ParticleSystem::EmitParams p;
  p.applyPosition = Field(t, "position", "Vector3", p.position);
  p.applyVelocity = Field(t, "velocity", "Vector3", p.velocity);
  p.applyStartLifetime = Field(t, "startLifetime", "number", p.startLifetime);
  p.applyStartSize = Field(t, "startSize", "number", p.startSize);
  engine::Color c;
  if ((p.applyStartColor = Field(t, "startColor", "Color", c))) p.startColor = engine::Color32(c);
  return p;
}

}  // namespace

void RegisterDynamicBatchLua(lua::LuaState& state) {
  using C = DynamicBatch;
  using engine::Color;
  using engine::Vector3;
  lua::Preload<C>(state, "Vorkelgame.DynamicBatch")
      .StaticProperty("Instance", [] { return C::Instance(); })
      .Method("InitParticleSystem", [](C& b, engine::GameObject* obj, int id) { b.InitParticleSystem(obj, id); })
      // AddParticleObj(kind, id) or AddParticleObj(kind, id, emitParams).
      .Method("AddParticleObj",
              [](C& b, int kind, int id, lua::LuaTable param) {
                if (param) b.AddParticleObj(kind, id, EmitParamsFrom(param));
                else b.AddParticleObj(kind, id);
              })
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
