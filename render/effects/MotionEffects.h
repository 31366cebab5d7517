#pragma once
// Components that move things on effect templates: billboards, a spinning halo, a drift, a viewport
// shake, chain lightning, a spawner of child templates, texture scrolling, a wavering line and a
// development walker. Random draws come from the engine's seeded generator.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"

// Turned like the main camera whenever it is about to be drawn.
class Billboard : public engine::Behaviour {
  ENGINE_TYPE("Billboard")
 protected:
  void OnWillRenderObject() override;
};

// Turns about its own vertical axis by `speed` degrees per second.
class HaloAutoRotation : public engine::Behaviour {
  ENGINE_TYPE("HaloAutoRotation")
 public:
  float speed = 30.0f;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;
};

// Drifts by sine waves of the game time; the frame time enters twice (dt squared), as authored.
class RandomPosition : public engine::Behaviour {
  ENGINE_TYPE("RandomPosition")
 public:
  int fps = 30;  // not used
  float x = 1.0f, y = 2.0f, z = 3.0f;
  float rangeX = 0.0f, rangeY = 0.0f, rangeZ = 0.0f;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
};

enum class CamerTag { MainCamera = 0, ShowModel = 1 };

// Jitters a camera's viewport rectangle for `shakeTime` seconds, `StartTime` seconds after enabling.
class ViewportShakeControl : public engine::Behaviour {
  ENGINE_TYPE("ViewportShakeControl")
 public:
  float time = 0.0f;
  float _time = 0.0f;
  bool end = false;
  float StartTime = 1.0f;
  float shakeTime = 1.0f;
  engine::Ref<engine::Camera> cam;
  float shakeRange = 5.0f;
  CamerTag camerTag = CamerTag::MainCamera;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void Update() override;
};

// A lightning bolt between two transforms, rebuilt by random midpoint displacement every `MaxTime`
// seconds and whenever an end moves. The halving depth is bounded (a `detail` of 0 or less, or a
// non-finite `displacement`, would never stop).
class ChainLightning : public engine::Behaviour {
  ENGINE_TYPE("ChainLightning")
 public:
  static constexpr int kMaxDepth = 12;
  float detail = 1.0f;
  float displacement = 15.0f;
  engine::ComponentRef<engine::Transform> EndPostion{this};
  engine::Vector3 end_position;
  engine::ComponentRef<engine::Transform> StartPosition{this};
  engine::Vector3 start_position;
  float yOffset = 0.0f;
  float MaxTime = 1.0f;
  float currentTime = 0.0f;
  engine::Ref<engine::LineRenderer> _lineRender;
  std::vector<engine::Vector3> _linePosList;

  void Rebuild();
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Subdivide(const engine::Vector3& p, const engine::Vector3& q, float d, int depth);
};

// Scatters `thisManyTimes` + 1 copies of its child templates over `overThisTime`, one per `trigger`.
class SM_effectGenerator : public engine::Behaviour {
  ENGINE_TYPE("SM_effectGenerator")
 public:
  std::vector<engine::Ref<engine::GameObject>> createThis;
  int rndNr = 0;
  int thisManyTimes = 3;
  float overThisTime = 1.0f;
  float xWidth = 0.0f, yWidth = 0.0f, zWidth = 0.0f;
  float xRotMax = 0.0f, yRotMax = 180.0f, zRotMax = 0.0f;
  bool allUseSameRotation = false;
  bool allRotationDecided = false;
  bool detachToWorld = true;
  float x_cur = 0, y_cur = 0, z_cur = 0, xRotCur = 0, yRotCur = 0, zRotCur = 0;
  float timeCounter = 0.0f;
  float effectCounter = 0.0f;
  float trigger = 0.0f;
  float duration = 1.0f;
  float startDelay = 0.0f;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Spawn();
  void SpawnOne();
  int mRoutine = 0;
};

// Scrolls the main texture's offset, wrapped into [-1, 1].
class UVAnimation : public engine::Behaviour {
  ENGINE_TYPE("UVAnimation")
 public:
  bool pauseTimer = false;
  engine::Vector2 uvDefaultTiling{1.0f, 1.0f};
  engine::Vector2 uvDefaultOffset{0.0f, 0.0f};
  engine::Vector2 uvOffsetSpeed{0.0f, 0.0f};
  engine::Color matDefaultColor = engine::Color::white();
  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<engine::Material> _mat;
  engine::Vector2 m_offset;
  engine::Vector2 m_tiling;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// A line of `lengthOfLineRenderer` points trailing each other from the object towards a far end,
// with a wave and a jitter. A line of fewer than 2 points is only placed at the object.
class LineRebdererAni : public engine::Behaviour {
  ENGINE_TYPE("LineRebdererAni")
 public:
  int lengthOfLineRenderer = 20;
  engine::Vector3 DingDian;
  engine::Vector3 SuiJi;
  engine::Vector3 PingPong;
  float GenSuiSpeed = 3.0f;
  float RaoDongSpeed = 0.1f;
  bool Follow = false;
  float DingDianJuli = 1.0f;
  engine::Ref<engine::LineRenderer> lineR;
  std::vector<engine::Vector3> posDian;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
};

// Development walker: W runs (camera animator "Running") and moves forward, space fires ("Fire").
class FPSController : public engine::Behaviour {
  ENGINE_TYPE("FPSController")
 public:
  engine::ComponentRef<engine::Animator> CamAnimator{this};
  engine::ComponentRef<engine::Animator> WeaponAnimator{this};
  float moveSpeed = 0.0f;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;
};
