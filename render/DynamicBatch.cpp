#include "render/DynamicBatch.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

engine::Ref<DynamicBatch>& Slot() { return engine::RunState<engine::Ref<DynamicBatch>>(); }

}  // namespace

ParticleObj* ParticleSystemObj::Find(int objId) {
  auto it = index.find(objId);
  return it == index.end() ? nullptr : &objects[it->second];
}

bool ParticleSystemObj::Add(int objId, Color color) {
  if (index.count(objId)) return false;
  index.emplace(objId, objects.size());
  ParticleObj o;
  o.id = objId;
  o.color = color;
  objects.push_back(o);
  return true;
}

bool ParticleSystemObj::Remove(int objId) {
  auto it = index.find(objId);
  if (it == index.end()) return false;
  const size_t at = it->second;
  index.erase(it);
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t i = at; i < objects.size(); ++i) index[objects[i].id] = i;
  return true;
}

void ParticleSystemObj::ClearObjects() {
  objects.clear();
  index.clear();
}

DynamicBatch* DynamicBatch::Instance() {
  engine::Ref<DynamicBatch>& slot = Slot();
  if (slot) return slot.get();
  engine::GameObject* go = engine::GameObject::Create("DynamicBatch");
  engine::GameObject::DontDestroyOnLoad(go);
  DynamicBatch* b = go->GetComponent<DynamicBatch>();
  if (!b) b = go->AddComponent<DynamicBatch>();
  slot = b;
  return b;
}

DynamicBatch* DynamicBatch::inst() { return Slot().get(); }
engine::GameObject* DynamicBatch::instObj() { return Slot() ? Slot()->gameObject() : nullptr; }
bool DynamicBatch::b_init() { return static_cast<bool>(Slot()); }

ParticleSystemObj* DynamicBatch::Find(int id) {
  for (auto& k : m_AllParticleSystem)
    if (k.id == id) return &k;
  return nullptr;
}

void DynamicBatch::InitParticleSystem(engine::GameObject* obj, int id) {
  if (Find(id)) {
    engine::Debug::LogError("fatal error !!! InitParticleSystem id " + std::to_string(id) + " already exist ");
    return;
  }
  if (!obj) {
    engine::Debug::LogError("AddParticleSystem fatal error !!   can't find particle system");
    return;
  }
  if (auto it = m_Dropped.find(id); it != m_Dropped.end()) {
    if (it->second) engine::Object::Destroy(it->second.get());
    m_Dropped.erase(it);
  }
  engine::GameObject* copy = engine::GameObject::Instantiate(obj);
  copy->set_hideFlags(engine::HideFlags::HideAndDontSave);
  copy->transform()->set_position(Vector3::zero());
  copy->transform()->set_rotation(engine::Quaternion::identity());
  copy->transform()->set_localScale(Vector3::one());
  engine::ParticleSystem* ps = copy->GetComponent<engine::ParticleSystem>();
  if (!ps) {
    engine::Debug::LogError("AddParticleSystem fatal error !!   can't find particle system");
    return;
  }
  auto& m = ps->main();
  m.loop = false;
  m.startLifetime = std::numeric_limits<float>::max();
  m.startSpeed = 0.0f;
  m.playOnAwake = false;
  ps->Clear();
  ParticleSystemObj k;
  k.id = id;
  k.m_ps = ps;
  m_AllParticleSystem.push_back(std::move(k));
}

bool DynamicBatch::Emitted(int idParticleSystem, int idParticleObj, Color color) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) return false;
  if (!k->Add(idParticleObj, color))
    engine::Debug::LogError("fatal error !! AddParticleObj---idParticleSystem=" + std::to_string(idParticleSystem) +
                            "--idParticleObj already exist=" + std::to_string(idParticleObj));
  return true;
}

void DynamicBatch::AddParticleObj(int idParticleSystem, int idParticleObj) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) {
    engine::Debug::LogError(std::to_string(idParticleSystem) + "----- not find  !!!");
    return;
  }
  if (k->m_ps) k->m_ps->Emit(1);
  Emitted(idParticleSystem, idParticleObj, Color::white());
}

void DynamicBatch::AddParticleObj(int idParticleSystem, int idParticleObj,
                                  const engine::ParticleSystem::EmitParams& param) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) {
    engine::Debug::LogError(std::to_string(idParticleSystem) + "----- not find  !!!");
    return;
  }
  if (k->m_ps) k->m_ps->Emit(param, 1);
  const Color32 c = param.applyStartColor ? param.startColor : Color32(255, 255, 255, 255);
  Emitted(idParticleSystem, idParticleObj, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
}

Color32 DynamicBatch::EncodeTime(double t) {
  const double s = std::floor(t);
  const double whole = std::floor(s / 1000.0) / 1000.0;
  const double part = std::fmod(s, 1000.0) / 1000.0;
  return Color32(Color(static_cast<float>(whole), static_cast<float>(part), static_cast<float>(t - s), 1.0f));
}

void DynamicBatch::AddParticleObj_TextureAnimation(int idParticleSystem, int idParticleObj) {
  engine::ParticleSystem::EmitParams p;
  p.startLifetime = std::numeric_limits<float>::max();
  p.applyStartLifetime = true;
  // A random point inside the unit sphere.
  Vector3 v;
  do {
    v = Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
  } while (v.sqrMagnitude() > 1.0f);
  p.position = v;
  p.applyPosition = true;
  p.velocity = Vector3::zero();
  p.applyVelocity = true;
  p.startColor = EncodeTime(engine::Time::realtimeSinceStartup());
  p.applyStartColor = true;
  AddParticleObj(idParticleSystem, idParticleObj, p);
}

void DynamicBatch::AddParticleObjs(int idParticleSystem, const std::vector<int>& ids) {
  if (ids.empty()) return;
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) {
    engine::Debug::LogError(std::to_string(idParticleSystem) + "----- not find  !!!");
    return;
  }
  if (k->m_ps) k->m_ps->Emit(static_cast<int>(ids.size()));
  for (int id : ids) Emitted(idParticleSystem, id, Color::white());
}

void DynamicBatch::RemoveParticleObj(int idParticleSystem, int idParticleObj) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) return;
  if (k->objects.empty()) {
    if (k->m_ps && k->m_ps->gameObject()) m_Dropped[idParticleSystem] = k->m_ps->gameObject();
    std::erase_if(m_AllParticleSystem, [idParticleSystem](const ParticleSystemObj& o) { return o.id == idParticleSystem; });
    return;
  }
  if (!k->Remove(idParticleObj)) return;
  engine::ParticleSystem* ps = k->m_ps.get();
  if (!ps) return;
  const size_t live = static_cast<size_t>(ps->particleCount());
  if (m_Particles.size() < live) m_Particles.resize(live);
  const int n = ps->GetParticles(m_Particles.data(), static_cast<int>(live));
  ps->SetParticles(m_Particles.data(), std::min(n, static_cast<int>(k->objects.size())));
}

void DynamicBatch::RemoveParticle(int idParticleSystem) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (!k) return;
  k->ClearObjects();
  if (k->m_ps && k->m_ps->gameObject()) engine::Object::Destroy(k->m_ps->gameObject());
  std::erase_if(m_AllParticleSystem, [idParticleSystem](const ParticleSystemObj& o) { return o.id == idParticleSystem; });
}

void DynamicBatch::SetPositionRotationScale(int idParticleSystem, int idParticleObj, Vector3 position,
                                            Vector3 rotation, float size) {
  ParticleSystemObj* k = Find(idParticleSystem);
  ParticleObj* o = k ? k->Find(idParticleObj) : nullptr;
  if (!o) return;
  o->pos = position;
  o->rotation = rotation;
  o->size = size;
}

void DynamicBatch::SetColor(int idParticleSystem, int idParticleObj, Color color) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (ParticleObj* o = k ? k->Find(idParticleObj) : nullptr) o->color = color;
}

void DynamicBatch::SetPosition(int idParticleSystem, int idParticleObj, Vector3 position) {
  ParticleSystemObj* k = Find(idParticleSystem);
  if (ParticleObj* o = k ? k->Find(idParticleObj) : nullptr) o->pos = position;
}

void DynamicBatch::Refresh() {
  for (auto& k : m_AllParticleSystem) {
    engine::ParticleSystem* ps = k.m_ps.get();
    if (!ps) continue;
    const size_t live = static_cast<size_t>(ps->particleCount());
    if (m_Particles.size() < live) m_Particles.resize(live);
    const int n = ps->GetParticles(m_Particles.data(), static_cast<int>(live));
    const size_t count = std::min(static_cast<size_t>(n), k.objects.size());
    for (size_t i = 0; i < count; ++i) {
      const ParticleObj& o = k.objects[i];
      auto& p = m_Particles[i];
      p.position = o.pos;
      p.rotation3D = o.rotation;
      p.startSize = o.size;
      p.startColor = Color32(o.color);
    }
    ps->SetParticles(m_Particles.data(), n);
  }
}

void DynamicBatch::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace Vorkelgame
