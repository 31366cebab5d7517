// Script binding of the effect components: preloaded under their keys.
#include "render/effects/EffectsLua.h"

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectTiming.h"
#include "render/ParticleScaler.h"

namespace Vorkelgame {

void RegisterEffectsLua(lua::LuaState& state) {
  lua::Preload<ParticleAutoDestruction, engine::Behaviour>(state, "Vorkelgame.ParticleAutoDestruction")
      .Method("SetDestroyFunction",
              [](ParticleAutoDestruction& p, lua::LuaFunction f) { p.SetDestroyFunction(std::move(f)); });
  lua::Preload<FxSetVelocity, engine::Behaviour>(state, "Vorkelgame.FxSetVelocity")
      .Method("SetScale", [](FxSetVelocity& v, float scale) { v.SetScale(scale); })
      .Property("initData", [](FxSetVelocity& v) { return v.initData; },
                [](FxSetVelocity& v, std::vector<float> d) { v.initData = std::move(d); })
      .Property("particleList",
                [](FxSetVelocity& v) {
                  std::vector<engine::ParticleSystem*> out;
                  for (auto& r : v.particleList) out.push_back(r.get());
                  return out;
                })
      .Property("animatorList", [](FxSetVelocity& v) {
        std::vector<engine::Animator*> out;
        for (auto& r : v.animatorList) out.push_back(r.get());
        return out;
      });
  lua::Preload<EffectStatusReset, engine::Behaviour>(state, "Vorkelgame.EffectStatusReset")
      .Method("Reset", [](EffectStatusReset& e) { e.Reset(); });
  lua::Preload<BuildEffect, engine::Behaviour>(state, "Vorkelgame.BuildEffect")
      .Method("PlayClickEffect", [](BuildEffect& b, float color, float totalTime) { b.PlayClickEffect(color, totalTime); });
  lua::Preload<ParticleScaler, engine::Behaviour>(state, "Vorkelgame.ParticleScaler")
      .Method("Once", [](ParticleScaler& p) { p.Once(); })
      .Property("particleScale", [](ParticleScaler& p) { return p.particleScale; },
                [](ParticleScaler& p, float v) { p.particleScale = v; })
      .Property("alsoScaleGameobject", [](ParticleScaler& p) { return p.alsoScaleGameobject; },
                [](ParticleScaler& p, bool v) { p.alsoScaleGameobject = v; });
}

}  // namespace Vorkelgame
