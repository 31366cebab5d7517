// Script binding of the effect components: preloaded under their keys.
#include "render/effects/EffectsLua.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectTiming.h"
#include "render/effects/MaterialAnimators.h"
#include "render/effects/MotionEffects.h"
#include "render/ParticleScaler.h"

namespace Vorkelgame {

// Lists, per component, what a script can reach. The lambdas forward to public methods and fields
// without checks of their own, so ranges and null entries are left to the component. Members not
// named here stay out of reach through these bindings.
void RegisterEffectsLua(lua::LuaState& state) {
  lua::Preload<ParticleAutoDestruction, engine::Behaviour>(state, "Vorkelgame.ParticleAutoDestruction")
      .Method("SetDestroyFunction",
              [](ParticleAutoDestruction& p, lua::LuaFunction f) { p.SetDestroyFunction(std::move(f)); });
  // The three lists are set independently: assigning `particleList` does not touch `initData`,
  // although the two pair up by index. A script that replaces the systems must therefore also
  // assign one start delay per system, in the same order. The `initData` getter returns a copy, so
  // editing the returned list changes nothing until it is assigned back.
  lua::Preload<FxSetVelocity, engine::Behaviour>(state, "Vorkelgame.FxSetVelocity")
      .Method("SetScale", [](FxSetVelocity& v, float scale) { v.SetScale(scale); })
      .Property("initData", [](FxSetVelocity& v) { return v.initData; },
                [](FxSetVelocity& v, std::vector<float> d) { v.initData = std::move(d); })
      .Property("particleList", [](FxSetVelocity& v) { return v.particleList.resolve(); },
                [](FxSetVelocity& v, const std::vector<engine::ParticleSystem*>& list) { v.particleList.assign(list); })
      .Property("animatorList", [](FxSetVelocity& v) { return v.animatorList.resolve(); },
                [](FxSetVelocity& v, const std::vector<engine::Animator*>& list) { v.animatorList.assign(list); });
  lua::Preload<EffectStatusReset, engine::Behaviour>(state, "Vorkelgame.EffectStatusReset")
      .Method("Reset", [](EffectStatusReset& e) { e.Reset(); });
  // `color` is a plain number here, passed on unchanged together with `totalTime`, and not a
  // colour value.
  lua::Preload<BuildEffect, engine::Behaviour>(state, "Vorkelgame.BuildEffect")
      .Method("PlayClickEffect", [](BuildEffect& b, float color, float totalTime) { b.PlayClickEffect(color, totalTime); });
  // Bound for scripts that look it up on an upgrade effect; it has no members of its own.
  lua::Preload<BuildUpgradeEffAnim, engine::Behaviour>(state, "Vorkelgame.BuildUpgradeEffAnim");
  // Setting `particleScale` or `alsoScaleGameobject` only stores the value; the binding does not
  // call `Once`, which the script has to do itself if it wants it run.
  lua::Preload<ParticleScaler, engine::Behaviour>(state, "Vorkelgame.ParticleScaler")
      .Method("Once", [](ParticleScaler& p) { p.Once(); })
      .Property("particleScale", [](ParticleScaler& p) { return p.particleScale; },
                [](ParticleScaler& p, float v) { p.particleScale = v; })
      .Property("alsoScaleGameobject", [](ParticleScaler& p) { return p.alsoScaleGameobject; },
                [](ParticleScaler& p, bool v) { p.alsoScaleGameobject = v; });
  // The development walker's template fields (keys drive it).
  lua::Preload<FPSController, engine::Behaviour>(state, "FPSController")
      .Property("CamAnimator", [](FPSController& f) { return f.CamAnimator.get(); },
                [](FPSController& f, engine::Animator* a) { f.CamAnimator.set(a); })
      .Property("WeaponAnimator", [](FPSController& f) { return f.WeaponAnimator.get(); },
                [](FPSController& f, engine::Animator* a) { f.WeaponAnimator.set(a); })
      .Property("moveSpeed", &FPSController::moveSpeed);
}

}  // namespace Vorkelgame
