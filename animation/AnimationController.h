#pragma once
// Small components of animated objects: the controller that plays named actions on whichever
// animation component its object has, spring bones (hair, cloth, tails) pushed out of sphere
// colliders, and the test scene that toggles an animator between two states from a button.
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Animation;
class Animator;
namespace ui {
class Button;
}
}  // namespace engine

namespace Vorkelgame {
class AnimationPlayer;
}

class AnimationController : public engine::Behaviour {
  ENGINE_TYPE("AnimationController")
 public:
  enum class AnimationType { Animation = 0, Animator = 1, GPUAnimation = 2, None = 3 };
  // A running action is not restarted.
  void Play(const std::string& actionName, bool isLoop = true, bool isReverse = false);
  AnimationType type() const { return type_; }
  const std::string& currentAction() const { return m_curActionName; }

 protected:
  void Awake() override;

 private:
  engine::Ref<Vorkelgame::AnimationPlayer> m_animationPlayer;
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::Animation> m_animation;
  AnimationType type_ = AnimationType::None;
  std::string m_curActionName;
};

class SpringCollider : public engine::Behaviour {
  ENGINE_TYPE("SpringCollider")
 public:
  int Layer = 0;
  float Radius = 0.5f;
  float Offset = 0.0f;
  int Count = 1;
  float ColliderDis = 1.0f;
  engine::Ref<engine::Transform> Child;
  void Fields(engine::FieldArchive& a) override;
  void Init();
  // World position of sphere `index` along the direction to the child (sphere 0 only without one).
  engine::Vector3 GetColliderPos(int index);

 private:
  bool m_Init = false;
};

class SpringBone : public engine::Behaviour {
  ENGINE_TYPE("SpringBone")
 public:
  static constexpr float TargetFrameRate = 30.0f;
  int ColliderCullMask = -1;
  engine::Ref<SpringBone> Child;
  float Radius = 0.05f;
  float RadiusScale = 1.0f;
  engine::Vector3 SpringForce = engine::Vector3::zero();
  bool IsUseSelfSettings = false;
  float StiffnessForce = 0.01f;
  float DragForce = 0.4f;

  void Fields(engine::FieldArchive& a) override;
  // The next bone, with a reference a prefab named resolved.
  SpringBone* child();
  void init();
  void UpdateSpring(float delaTimePow2, float softness, const std::vector<engine::Ref<SpringCollider>>* colliders,
                    bool followAnimation);
  const engine::Vector3& tip() const { return m_CurrTipPos; }
  float springLength() const { return m_SpringLength; }

 private:
  void KeepLength(const engine::Vector3& pos);
  float m_SpringLength = 0.0f;
  engine::Vector3 m_CurrTipPos = engine::Vector3::zero();
  engine::Vector3 m_PrevTipPos = engine::Vector3::zero();
  engine::Vector3 m_NormalizedBoneDirection = engine::Vector3::zero();
  engine::Quaternion m_LocalRotation = engine::Quaternion::identity();
  bool m_Init = false;
  std::optional<engine::ComponentRef<SpringBone>> pendingChild_;
};

class SpringManager : public engine::Behaviour {
  ENGINE_TYPE("SpringManager")
 public:
  float Softness = 1.0f;
  // Carried with the model's settings; the update does not read them.
  float StiffnessForce = 2.0f;
  engine::AnimationCurve StiffnessCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  float DragForce = 2.0f;
  engine::AnimationCurve DragCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  bool FollowAnimation = true;
  std::vector<engine::Ref<SpringBone>> ListBone;
  std::vector<engine::Ref<SpringCollider>> ListCollider;

  void Fields(engine::FieldArchive& a) override;
  // The lists, with references a prefab named resolved.
  const std::vector<engine::Ref<SpringBone>>& bones();
  const std::vector<engine::Ref<SpringCollider>>& colliders();

 protected:
  void LateUpdate() override;

 private:
  std::optional<engine::ComponentRefList<SpringBone>> pendingBones_;
  std::optional<engine::ComponentRefList<SpringCollider>> pendingColliders_;
};

class TestAnimator : public engine::Behaviour {
  ENGINE_TYPE("TestAnimator")
 public:
  const std::string& curState() const { return curState_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator;
  std::string curState_;
  int listenerId_ = -1;
};

class TestAnimatorUI : public engine::Behaviour {
  ENGINE_TYPE("TestAnimatorUI")
 public:
  engine::Ref<engine::ui::Button> btnPlay;
  void Fields(engine::FieldArchive& a) override;
  // btnPlay, with a reference the scene named resolved.
  engine::ui::Button* button();

 protected:
  void Start() override;

 private:
  std::optional<engine::ComponentRef<engine::ui::Button>> pendingButton_;
};
