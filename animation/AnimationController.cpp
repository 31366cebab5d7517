/*
 * Plays named actions on an object's animation component, simulates chains of spring bones, and
 * wires a button to an animator for a test scene. For springs, the manager resolves its lists in
 * LateUpdate and walks each chain from its root; a bone moves its tip point by inertia and forces,
 * pushes it out of the collider spheres and then turns towards it. Parents have to be updated
 * before children, because turning a bone moves the bones under it. In the test scene the button
 * and the animator are linked only by a named event.
 */
#include "animation/AnimationController.h"

#include <cmath>

#include "animation/AnimationPlayer.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/ui/Button.h"
#include "foundation/EventManager.h"

using engine::Quaternion;
using engine::Vector3;

// ---- AnimationController ----------------------------------------------------------------------

void AnimationController::Awake() {
  // The first match wins, in the order AnimationPlayer, Animator, Animation; other animation
  // components on the object are left as they are.
  if (auto* p = GetComponent<Vorkelgame::AnimationPlayer>()) {
    m_animationPlayer = engine::Ref<Vorkelgame::AnimationPlayer>(p);
    type_ = AnimationType::GPUAnimation;
    p->set_enabled(true);
  } else if (auto* a = GetComponent<engine::Animator>()) {
    m_animator = engine::Ref<engine::Animator>(a);
    type_ = AnimationType::Animator;
    a->set_enabled(true);
  } else if (auto* l = GetComponent<engine::Animation>()) {
    m_animation = engine::Ref<engine::Animation>(l);
    type_ = AnimationType::Animation;
    l->set_enabled(true);
  } else {
    type_ = AnimationType::None;
  }
}

void AnimationController::Play(const std::string& actionName, bool isLoop, bool isReverse) {
  // Only the name is compared, so a repeated call with other loop or reverse values changes
  // nothing.
  if (actionName == m_curActionName) return;
  m_curActionName = actionName;
  switch (type_) {
    case AnimationType::Animation:
      if (auto* l = m_animation.get()) l->Play(actionName);
      break;
    case AnimationType::Animator:
      if (auto* a = m_animator.get()) a->Play(actionName);
      break;
    case AnimationType::GPUAnimation:
      if (auto* p = m_animationPlayer.get()) p->Play(actionName, isLoop, isReverse);
      break;
    case AnimationType::None: break;
  }
}

// ---- springs ----------------------------------------------------------------------------------

void SpringCollider::Fields(engine::FieldArchive& a) {
  a("Layer", Layer);
  a("Radius", Radius);
  a("Offset", Offset);
  a("Count", Count);
  a("ColliderDis", ColliderDis);
}

void SpringCollider::Init() {
  if (m_Init) return;
  m_Init = true;
  engine::Transform* t = transform();
  Child = engine::Ref<engine::Transform>(t && t->childCount() > 0 ? t->GetChild(0) : nullptr);
}

Vector3 SpringCollider::GetColliderPos(int index) {
  Init();
  const Vector3 pos = transform()->position();
  engine::Transform* child = Child.get();
  // Without a child there is no direction: every sphere sits at the collider.
  const Vector3 dir = child ? (child->position() - pos).normalized() : Vector3::zero();
  Vector3 out = pos + dir * Offset;
  // With Offset 0.5 and ColliderDis 1, sphere 2 sits 2.5 along the direction. An index out of
  // range gives the position of sphere 0.
  if (index > 0 && index < Count && child) out = out + dir * (static_cast<float>(index) * ColliderDis);
  return out;
}

void SpringBone::Fields(engine::FieldArchive& a) {
  a("ColliderCullMask", ColliderCullMask);
  engine::RefField(a, "Child", this, Child, pendingChild_);
  a("Radius", Radius);
  a("RadiusScale", RadiusScale);
  a("SpringForce", SpringForce);
  a("IsUseSelfSettings", IsUseSelfSettings);
  a("StiffnessForce", StiffnessForce);
  a("DragForce", DragForce);
}

SpringBone* SpringBone::child() { return engine::ResolveRef(this, Child, pendingChild_); }

void SpringBone::init() {
  if (m_Init) return;
  SpringBone* child = this->child();
  // m_Init stays false, so a child that resolves later is still picked up by a later update.
  if (!child) return;
  engine::Transform* t = transform();
  const Vector3 pos = t->position();
  const Vector3 childPos = child->transform()->position();
  m_SpringLength = Vector3::Distance(pos, childPos);
  // Kept in local space so that it turns with the bone; UpdateSpring brings it back to world
  // space.
  m_NormalizedBoneDirection = t->InverseTransformDirection(childPos - pos).normalized();
  m_LocalRotation = t->localRotation();
  // The tips start at the child, so the first updates do not swing in from the origin.
  m_CurrTipPos = childPos;
  m_PrevTipPos = childPos;
  m_Init = true;
}

void SpringBone::KeepLength(const Vector3& pos) {
  m_CurrTipPos = pos + (m_CurrTipPos - pos).normalized() * m_SpringLength;
}

void SpringBone::UpdateSpring(float dt2, float softness, const std::vector<engine::Ref<SpringCollider>>* colliders,
                              bool followAnimation) {
  init();
  // The negated comparison also rejects NaN, which a test for dt2 <= 0 would let through.
  if (!m_Init || !(dt2 > 0.0f) || !std::isfinite(dt2)) return;
  engine::Transform* t = transform();
  // Back to the rest rotation first, or the spring's turn from the last update would be the
  // starting point of this one.
  if (!followAnimation) t->set_localRotation(m_LocalRotation);
  const Vector3 pos = t->position();
  const Quaternion rot = t->rotation();
  const int target = engine::Application::targetFrameRate();
  const float fps = target > 0 ? static_cast<float>(target) : 1.0f / std::sqrt(dt2);
  // Scales to the frame rate: a StiffnessForce of 0.01 gives 0.005 at 60 frames per second.
  // Without a target rate, fps comes from the time step, so a dt2 of 0.0004 means 50.
  const float stiffness = StiffnessForce * TargetFrameRate / fps;
  // The division by dt2 cancels the multiplication below, so these act as displacements per
  // update. With DragForce 0.4 the tip keeps 0.6 of its last movement.
  const Vector3 force = rot * (m_NormalizedBoneDirection * stiffness) / dt2 +
                        ((m_PrevTipPos - m_CurrTipPos) * DragForce + rot * SpringForce) / dt2;
  const Vector3 old = m_CurrTipPos;
  m_CurrTipPos = (m_CurrTipPos - m_PrevTipPos) + m_CurrTipPos + force * dt2;
  KeepLength(pos);
  if (colliders)
    for (const auto& ref : *colliders) {
      SpringCollider* c = ref.get();
      if (!c) continue;
      // Wraps into 0 to 31, negatives included, to keep the shift valid: 35 becomes 3 and -1
      // becomes 31.
      const int layer = ((c->Layer % 32) + 32) % 32;
      if ((ColliderCullMask & (1 << layer)) == 0) continue;
      const float r = Radius * RadiusScale + c->Radius;
      c->Init();
      for (int j = 0; j < c->Count; ++j) {
        if (j > 0 && !c->Child) break;
        const Vector3 center = c->GetColliderPos(j);
        if (Vector3::Distance(m_CurrTipPos, center) <= r) {
          m_CurrTipPos = center + (m_CurrTipPos - center).normalized() * r;
          // The push changes the distance to the bone, so restore it before testing the next
          // sphere.
          KeepLength(pos);
        }
      }
    }
  // The tip before this step, so the next update takes its inertia from the whole move, collisions
  // included.
  m_PrevTipPos = old;
  const Vector3 aim = t->TransformDirection(m_NormalizedBoneDirection);
  const Quaternion q = Quaternion::FromToRotation(aim, m_CurrTipPos - pos);
  // Softness 1 turns the bone fully to the tip, 0 leaves it at `rot`.
  t->set_rotation(Quaternion::Lerp(rot, q * rot, softness));
}

void SpringManager::Fields(engine::FieldArchive& a) {
  a("Softness", Softness);
  a("StiffnessForce", StiffnessForce);
  a("StiffnessCurve", StiffnessCurve);
  a("DragForce", DragForce);
  a("DragCurve", DragCurve);
  a("FollowAnimation", FollowAnimation);
  engine::RefListField(a, "ListBone", this, ListBone, pendingBones_);
  engine::RefListField(a, "ListCollider", this, ListCollider, pendingColliders_);
}

const std::vector<engine::Ref<SpringBone>>& SpringManager::bones() {
  return engine::ResolveRefs(this, ListBone, pendingBones_);
}

const std::vector<engine::Ref<SpringCollider>>& SpringManager::colliders() {
  return engine::ResolveRefs(this, ListCollider, pendingColliders_);
}

void SpringManager::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0.0f)) return;  // no time step: no motion (and no division by zero)
  const float dt2 = dt * dt;
  // Called to resolve references into ListCollider, which is passed on directly below.
  colliders();
  for (const auto& root : bones()) {
    SpringBone* bone = root.get();
    // The last bone has no child and only serves as the tip: a chain A, B, C updates A and B. A
    // chain must not loop, or the walk never ends.
    while (bone && bone->child()) {
      bone->UpdateSpring(dt2, Softness, &ListCollider, FollowAnimation);
      bone = bone->Child.get();
    }
  }
}

// ---- test scene -------------------------------------------------------------------------------

void TestAnimator::Awake() {
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Transform* ct = cam->transform();
    const Vector3 me = transform()->position();
    Vector3 towards = ct->position() - me;
    towards = towards.sqrMagnitude() > 0.0f ? towards.normalized() : Vector3(0, 0, -1);
    ct->set_position(me + towards * 2.0f);
    ct->LookAt(me);
  }
  curState_ = "stand";
  animator = engine::Ref<engine::Animator>(gameObject()->GetComponentInChildren<engine::Animator>(true));
  // The listener holds a Ref rather than `this`, so that an event arriving after the component is
  // gone can be detected.
  engine::Ref<TestAnimator> self(this);
  listenerId_ = EventManager::I().Add("Test_Play_Animator", [self](const std::any&) {
    TestAnimator* t = self.get();
    if (!t) return;  // the component is gone
    if (t->curState_ == "stand") t->curState_ = "open";
    else if (t->curState_ == "open") t->curState_ = "stand";
    if (engine::Animator* a = t->animator.get()) a->Play(t->curState_);
  });
}

void TestAnimator::OnDestroy() {
  if (listenerId_ >= 0) EventManager::I().Del("Test_Play_Animator", listenerId_);
  listenerId_ = -1;
}

void TestAnimatorUI::Fields(engine::FieldArchive& a) { engine::RefField(a, "btnPlay", this, btnPlay, pendingButton_); }

engine::ui::Button* TestAnimatorUI::button() { return engine::ResolveRef(this, btnPlay, pendingButton_); }

void TestAnimatorUI::Start() {
  if (engine::ui::Button* b = button()) b->onClick().AddListener([] { EventManager::I().Call("Test_Play_Animator"); });
}

