#pragma once
// Many small script-driven objects of one kind drawn as the live particles of one particle system:
// scripts register a template per kind id, add and remove objects by object id and set their
// position, rotation, size and colour; once a frame the values are written into the particles, the
// n-th object of a kind (in insertion order) onto its n-th particle. A persistent scene singleton.
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

struct ParticleObj {
  int id = 0;
  engine::Vector3 pos;
  engine::Vector3 rotation;  // Euler degrees
  float size = 0.0f;         // 0: not shown
  engine::Color color = engine::Color::white();
};

struct ParticleSystemObj {
  int id = 0;
  engine::Ref<engine::ParticleSystem> m_ps;
  // The objects in insertion order, and where each id sits in it.
  std::vector<ParticleObj> objects;
  std::unordered_map<int, size_t> index;

  ParticleObj* Find(int objId);
  bool Add(int objId, engine::Color color);
  bool Remove(int objId);
  void ClearObjects();
};

class DynamicBatch : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DynamicBatch")
 public:
  // Found or made on first use: an object "DynamicBatch" kept across scene loads.
  static DynamicBatch* Instance();
  static DynamicBatch* inst();
  static engine::GameObject* instObj();
  static bool b_init();

  void InitParticleSystem(engine::GameObject* obj, int id);
  void AddParticleObj(int idParticleSystem, int idParticleObj);
  void AddParticleObj(int idParticleSystem, int idParticleObj, const engine::ParticleSystem::EmitParams& param);
  void AddParticleObj_TextureAnimation(int idParticleSystem, int idParticleObj);
  void AddParticleObjs(int idParticleSystem, const std::vector<int>& ids);
  void RemoveParticleObj(int idParticleSystem, int idParticleObj);
  void RemoveParticle(int idParticleSystem);
  void SetPositionRotationScale(int idParticleSystem, int idParticleObj, engine::Vector3 position,
                                engine::Vector3 rotation, float size);
  void SetColor(int idParticleSystem, int idParticleObj, engine::Color color);
  void SetPosition(int idParticleSystem, int idParticleObj, engine::Vector3 position);

  // The start colour that carries the moment t (seconds since start-up).
  static engine::Color32 EncodeTime(double t);

  // Writes every kind's objects into its particles (done each frame).
  void Refresh();
  void LateUpdate() override { Refresh(); }

  ParticleSystemObj* Find(int idParticleSystem);
  const std::vector<ParticleSystemObj>& kinds() const { return m_AllParticleSystem; }
  size_t bufferSize() const { return m_Particles.size(); }

 protected:
  void OnDestroy() override;

 private:
  bool Emitted(int idParticleSystem, int idParticleObj, engine::Color color);

  // Kinds in registry order.
  std::vector<ParticleSystemObj> m_AllParticleSystem;
  // Systems of kinds dropped while empty: their objects stay in the scene until the id is registered again.
  std::unordered_map<int, engine::Ref<engine::GameObject>> m_Dropped;
  std::vector<engine::ParticleSystem::Particle> m_Particles;
};

}  // namespace Vorkelgame
