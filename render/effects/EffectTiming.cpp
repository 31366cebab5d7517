/*
 * Small components that time the life of effects: showing late, expiring, flying forward,
 * reporting the end of particles and rescaling speed. Most timers pass a method name to
 * engine::Delayed::Invoke, and OnInvoke maps that name back to the method, so the two strings must
 * stay identical. The particle watcher polls in Update instead, while the reset and velocity
 * helpers collect their targets in Awake and act when called.
 */
#include "render/effects/EffectTiming.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// ---- Delay / ETDelayEffect -------------------------------------------------------------------------

void Delay::Start() {
  // Hides the object for the wait, which relies on the delayed call still reaching a component on
  // an inactive object.
  gameObject()->SetActive(false);
  engine::Delayed::Invoke(this, "DelayFunc", delayTime);
}

void Delay::DelayFunc() {
  gameObject()->SetActive(true);
  // The lifetime counts from the moment of showing, so delayTime 1 and duration 2 end the object
  // about 3 seconds after Start. Zero or less keeps it.
  if (duration > 0.0f) engine::Delayed::DestroyAfter(gameObject(), duration);
}

bool Delay::OnInvoke(const std::string& method) {
  if (method != "DelayFunc") return false;
  DelayFunc();
  return true;
}

void Delay::Fields(engine::FieldArchive& a) {
  a("delayTime", delayTime);
  a("duration", duration);
}

void ETDelayEffect::Start() {
  // Delay here is this component's own member, which hides the class of the same name.
  engine::Delayed::Invoke(this, "SetObjectActive", Delay);
  gameObject()->SetActive(false);
}

bool ETDelayEffect::OnInvoke(const std::string& method) {
  if (method != "SetObjectActive") return false;
  gameObject()->SetActive(true);
  return true;
}

void ETDelayEffect::Fields(engine::FieldArchive& a) { a("Delay", Delay); }

// ---- HitPlay ---------------------------------------------------------------------------------------

void HitPlay::Start() {
  // Remembered so that PlayEnd can undo scaling done while the effect plays.
  scale = transform()->localScale();
  animator = GetComponent<engine::Animator>();
  image = GetComponent<engine::ui::Image>();
}

void HitPlay::PlayEnd() {
  transform()->set_localScale(scale);
  if (engine::ui::Image* img = image.get()) {
    engine::Color c = img->color();
    // Only the alpha is restored; the tint stays as it is. Together with the scale, this readies
    // the object for its next activation.
    c.a = 1.0f;
    img->set_color(c);
  }
  gameObject()->SetActive(false);
}

// ---- DeadTime / DestroyAfterTime / TankProjectile ---------------------------------------------------

void DeadTime::Awake() {
  // With destroyRoot the whole hierarchy goes, including siblings and parents of this object.
  engine::GameObject* target = destroyRoot ? transform()->root()->gameObject() : gameObject();
  engine::Delayed::DestroyAfter(target, deadTime);
}

void DeadTime::Fields(engine::FieldArchive& a) {
  a("deadTime", deadTime);
  a("destroyRoot", destroyRoot);
}

void DestroyAfterTime::Start() { engine::Delayed::Invoke(this, "DestroyMe", lifetime); }
void DestroyAfterTime::DestroyMe() { engine::Object::Destroy(gameObject()); }
bool DestroyAfterTime::OnInvoke(const std::string& method) {
  if (method != "DestroyMe") return false;
  DestroyMe();
  return true;
}
void DestroyAfterTime::Fields(engine::FieldArchive& a) { a("lifetime", lifetime); }

void TankProjectile::Start() { engine::Delayed::Invoke(this, "DestroySelf", Lifetime); }
void TankProjectile::Update() {
  // Scaling by the frame time makes Speed a distance per second: Speed 10 over a 0.02 second frame
  // moves 0.2 along forward.
  transform()->set_position(transform()->position() + transform()->forward() * (Speed * engine::Time::deltaTime()));
}
void TankProjectile::DestroySelf() { engine::Object::Destroy(gameObject()); }
bool TankProjectile::OnInvoke(const std::string& method) {
  if (method != "DestroySelf") return false;
  DestroySelf();
  return true;
}
void TankProjectile::Fields(engine::FieldArchive& a) {
  a("Speed", Speed);
  a("Lifetime", Lifetime);
}

namespace Vorkelgame {

// ---- ParticleAutoDestruction -----------------------------------------------------------------------

void ParticleAutoDestruction::SetDestroyFunction(lua::LuaFunction f) {
  // Only one callback is held at a time; a second is refused with an error and the first stays in
  // place.
  if (callback) {
    engine::Debug::LogError("add ParticleAutoDestruction error callback != null");
    return;
  }
  callback = std::move(f);
}

void ParticleAutoDestruction::Start() {
  particleSystems.clear();
  for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particleSystems.emplace_back(p);
}

void ParticleAutoDestruction::Update() {
  if (mFired) return;
  // One living system that has not stopped postpones the end. Systems already gone count as
  // finished, and with none at all the callback runs on the first Update.
  for (auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.get(); p && !p->isStopped()) return;
  // Set before the script call, so the callback cannot fire twice even if Update runs again before
  // the component is gone.
  mFired = true;
  // A script error is logged by the protected call; the component goes either way.
  if (callback) callback.Call();
  callback.Dispose();
  engine::Object::Destroy(this);
}

// Releases the callback when the object dies before its particles stop; after a normal finish this
// is a second Dispose.
void ParticleAutoDestruction::OnDestroy() { callback.Dispose(); }

// ---- EffectStatusReset -----------------------------------------------------------------------------

void EffectStatusReset::Awake() {
  trails.clear();
  for (engine::TrailRenderer* t : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
    trails.emplace_back(t);
}

void EffectStatusReset::Reset() {
  for (auto& ref : trails)
    if (engine::TrailRenderer* t = ref.get()) t->Clear();
}

// ---- FxSetVelocity ---------------------------------------------------------------------------------

void FxSetVelocity::Awake() {
  initData.clear();
  // Pushes one entry per list element, with 0 for a null system, so that initData and particleList
  // keep matching indices.
  for (auto& ref : particleList) {
    if (engine::ParticleSystem* p = ref.get()) {
      initData.push_back(p->main().startDelay);
    } else {
      engine::Debug::Log("==============" + gameObject()->name() + "=======particleSystem is null=========\n");
      initData.push_back(0.0f);
    }
  }
}

void FxSetVelocity::SetScale(float scale) {
  // Turns away zero, negative and NaN scales, which would spoil the division below.
  if (!(scale > 0.0f)) return;
  // Divides the delay saved in Awake, not the current one, so calls do not compound: a delay of 2
  // becomes 1 at scale 2 and then 0.5 at scale 4. Before Awake has run, initData is empty and no
  // delay changes.
  for (size_t i = 0; i < particleList.size() && i < initData.size(); ++i)
    if (engine::ParticleSystem* p = particleList[i].get()) p->main().startDelay = initData[i] / scale;
  for (auto& ref : animatorList)
    if (engine::Animator* a = ref.get()) a->set_speed(scale);
}

void FxSetVelocity::Fields(engine::FieldArchive& a) {
  particleList.Field(a, "particleList");
  animatorList.Field(a, "animatorList");
}

}  // namespace Vorkelgame
