/*
 * Walks a leader along navigation mesh corners by moving its transform itself, using the agent
 * only for planning. Init must run first, because it sets the transform, agent, speed and script
 * callback that the rest depends on. ChangeTarget fills the corner queue, ChangePath takes one
 * corner at a time and computes how long to walk, and Update spends that time and asks for the
 * next leg. Turning runs beside walking with its own timer, and arrival comes either from an empty
 * queue or from leaving a trigger near the target.
 */
#include "world/camera/ValcorController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/Logman.h"
#include "scripting/LuaUtilMesh.h"

namespace Vorkelgame::Logic {
namespace {

using engine::Vector3;

// Besides ignoring tiny turns, this stops the correction in Update from restarting once the
// heading is close enough.
constexpr float kNoTurnDegrees = 2.0f;
constexpr float kCorrectionTime = 0.5f;  // a heading correction on the last leg needs this much walk left

std::string Text(Vector3 v) { return engine::ToText(v); }

// A primitive cube without its collider (it must not catch rays or triggers); a plain cube mesh
// when the packaged template is missing.
engine::GameObject* Cube(const char* name) {
  engine::GameObject* go = GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
  if (!go) {
    go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube));
    go->AddComponent<engine::MeshRenderer>();
  }
  go->set_name(name);
  for (engine::Collider* c : go->GetComponents<engine::Collider>()) engine::Object::DestroyImmediate(c);
  return go;
}
}  // namespace

ValcorController::ValcorController() = default;
ValcorController::~ValcorController() = default;

void ValcorController::Init(lua::LuaTable luaSelf, lua::LuaFunction onChangeState) {
  // Cloned before luaSelf is moved into the delegate on the next line; after the move the
  // parameter can no longer be relied on.
  self = luaSelf.Clone();
  dlgChangeState = std::make_unique<LuaDelegate>(std::move(onChangeState), std::move(luaSelf));
  player = transform();
  navAgent = gameObject()->GetComponentInChildren<engine::NavMeshAgent>();
  // Without an agent moveSpeed keeps its earlier value, and ChangeTarget later logs an error and
  // returns.
  if (engine::NavMeshAgent* agent = navAgent.get()) {
    agent->set_autoRepath(false);
    agent->set_obstacleAvoidanceType(engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    moveSpeed = agent->speed();
  }
  navPath = std::make_unique<engine::NavMeshPath>();
  // The leader's own obstacle takes the model's size and follows it. It does not carve: a hole
  // under the leader would cut away the polygon every path of its own starts from.
  const auto [length, width, height] = LuaUtil::GetModelSize(gameObject());
  // A repeated Init replaces the earlier cube, so the leader carries one obstacle.
  if (engine::GameObject* old = mObstacleCube.get()) engine::Object::DestroyImmediate(old);
  engine::GameObject* cube = Cube("ValcorObstacle");
  cube->transform()->SetParent(transform(), false);
  // Raises the centre by half the height: a model 2 units tall gets its cube at local y 1,
  // covering 0 to 2.
  cube->transform()->set_localPosition(Vector3(0, height * 0.5f, 0));
  // Width goes to x and length to z; the 0.01 floor keeps a flat or empty model from giving a cube
  // of zero size.
  cube->transform()->set_localScale(Vector3(std::max(width, 0.01f), std::max(height, 0.01f), std::max(length, 0.01f)));
  if (auto* r = cube->GetComponent<engine::Renderer>()) r->set_enabled(false);
  auto* obstacle = cube->AddComponent<engine::NavMeshObstacle>();
  obstacle->set_carving(false);
  mObstacleCube = cube;
}

void ValcorController::ChangeTarget(float x, float y, float z) {
  engine::NavMeshAgent* agent = navAgent.get();
  if (!agent) {
    Logman::LogError("Fuck, could not find navAgent!!!");
    return;
  }
  const Vector3 target(x, y, z);
  engine::GameObject* marker = mTargetMarker.get();
  if (!marker) {
    marker = Cube("ValcorTarget");
    marker->transform()->set_localScale(Vector3::one() * 0.1f);
    mTargetMarker = marker;
  }
  // The marker moves before the path is known, so it also shows a target that turns out to be
  // unreachable.
  marker->transform()->set_position(target);
  Logman::Log("Now change valcor target to " + Text(target));
  if (!navPath) navPath = std::make_unique<engine::NavMeshPath>();
  agent->CalculatePath(target, *navPath);
  // Checked before `paths` and nextTarget are touched, so a failed request leaves the current walk
  // running. Fewer than two corners leave no leg to walk.
  if (navPath->status() == engine::NavMeshPathStatus::PathInvalid || navPath->corners().size() < 2) {
    Logman::Log("目标不可达！！！" + Text(target));
    return;
  }
  paths.assign(navPath->corners().begin(), navPath->corners().end());
  nextTarget = target;
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>()) animator->set_enabled(true);
  ChangePath();
}

void ValcorController::ChangePath() {
  // This local hides the member `self`, which is the script table; here it is the leader's
  // transform.
  engine::Transform* self = player.get();
  if (!self) return;
  const float stopping = navAgent ? navAgent->stoppingDistance() : 0.0f;
  while (!paths.empty()) {
    nextPos = paths.front();
    paths.pop_front();
    const float d = Vector3::Distance(self->position(), nextPos);
    // Corners within the stopping distance are dropped, which normally includes the path's first
    // corner, where the leader already stands.
    if (d <= stopping) continue;
    // The tiny floor avoids a division by zero when no speed was taken from an agent.
    const float speed = moveSpeed > 0 ? moveSpeed : 1e-6f;
    if (CalcRotate(nextPos)) {
      const float t = rotateDuration;
      const float theta = rotateOffsetAngle * static_cast<float>(M_PI) / 180.0f;
      // Walking goes on during the turn, so part of that time does not bring the leader closer,
      // and the leg is lengthened. With d 7, speed 3.5 and a 90 degree turn at 270 degrees per
      // second, t is 0.333 and the cosine 0, giving 2.333 s instead of 2.
      moveTime = d / speed + t - std::fabs(t * std::cos(theta));
    } else {
      moveTime = d / speed;
    }
    // Reports Run to the script again at the start of each leg, not just at the first.
    Moving();
    return;
  }
  Logman::Log("当前座标 " + Text(self->position()) + ", 下一座标 " + Text(nextPos) + ", 目标座标 " + Text(nextTarget));
  OnArrived();
}

bool ValcorController::CalcRotate(Vector3 point) {
  engine::Transform* self = player.get();
  if (!self) return false;
  const Vector3 forward = self->forward();
  const Vector3 h(forward.x, 0, forward.z);
  const Vector3 v = point - self->position();
  const float alpha = Vector3::Angle(v, h);
  // Written as a negated comparison so that a NaN angle also counts as no turn.
  if (!(alpha > kNoTurnDegrees)) return false;
  // The upward part of the cross product gives the side: facing +z with the point towards +x
  // yields +90, which takes 0.333 s at 270 degrees per second.
  const float s = Vector3::Dot(Vector3::up(), Vector3::Cross(forward, v)) < 0 ? -1.0f : 1.0f;
  rotateOffsetAngle = alpha * s;
  rotateDuration = alpha / rotateSpeed;
  // Starting angles are taken afresh, so a new turn replaces one still in progress from wherever
  // it had got to.
  rotateBeginAngle = self->eulerAngles();
  rotateTime = 0;
  rotating = true;
  return true;
}

void ValcorController::NotifyState() {
  // Before Init, or with no function given, state changes are kept but not reported.
  if (dlgChangeState && dlgChangeState->func) dlgChangeState->Call(self, static_cast<int>(state));
}

void ValcorController::Moving() {
  state = AnimState::Run;
  NotifyState();
}

void ValcorController::OnArrived() {
  state = AnimState::Stand;
  // Clearing the time also prevents a heading correction when a turn still in progress finishes
  // after arrival.
  moveTime = 0;
  NotifyState();
}

void ValcorController::Update() {
  engine::Transform* self = player.get();
  if (!self) return;
  const float dt = engine::Time::deltaTime();
  if (state == AnimState::Run) {
    // A leg ends by time, not by distance; the frame that finds the time spent picks the next leg
    // without moving.
    if (moveTime <= 0) {
      ChangePath();
    } else {
      self->set_position(self->position() + self->forward() * (moveSpeed * dt));
      // Keeps the agent's simulated position in step with the transform, which is moved by hand
      // here.
      if (engine::NavMeshAgent* agent = navAgent.get()) agent->set_nextPosition(self->position());
    }
    moveTime -= dt;
  }
  if (rotating) {
    rotateTime += dt;
    const float f = rotateDuration > 0 ? std::min(rotateTime / rotateDuration, 1.0f) : 1.0f;
    // Computed from the starting angles rather than added up per frame, so rounding does not
    // accumulate and the turn ends exactly on the offset.
    self->set_eulerAngles(rotateBeginAngle + Vector3(0, f * rotateOffsetAngle, 0));
    if (f >= 1.0f) {
      rotating = false;
      rotateTime = 0;
      // Walking while turning shifts the leader off the line it aimed along, so the last leg is
      // aimed again if enough walk remains.
      if (moveTime > kCorrectionTime && paths.empty()) CalcRotate(nextPos);
    }
  }
}

void ValcorController::OnTriggerExit(engine::Collider* other) {
  if (state != AnimState::Run || !other) return;
  engine::BoxCollider* mine = collider();
  engine::Transform* self = player.get();
  if (!mine || !self) return;
  const float a = std::max(mine->size().x, mine->size().z);
  const Vector3 size = other->bounds().size();
  const float b = std::max(size.x, size.z);
  // Example: own box 1 by 2 gives a = 2 and other bounds 3 by 1 give b = 3, so the leader arrives
  // if the other is within 5 and the target closer than 7.
  if (Vector3::Distance(other->transform()->position(), self->position()) <= a + b &&
      Vector3::Distance(self->position(), nextTarget) < 2 * a + b)
    OnArrived();
}

void ValcorController::OnDestroy() {
  if (dlgChangeState) dlgChangeState->Dispose();
  // The marker has no parent and must be destroyed here; the obstacle cube is a child and goes
  // with the leader.
  if (engine::GameObject* marker = mTargetMarker.get()) engine::Object::Destroy(marker);
}

void ValcorController::Fields(engine::FieldArchive& a) {
  a("rotateSpeed", rotateSpeed);
  engine::RefField(a, "playerCollider", this, playerCollider, pendingCollider_);
}

engine::BoxCollider* ValcorController::collider() { return engine::ResolveRef(this, playerCollider, pendingCollider_); }

}  // namespace Vorkelgame::Logic

// The mesh query writes its corners and status into the caller's path object and returns the
// query's own result.
bool NavMeshHelp::CalculatePath1(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, int areaMask,
                                 engine::NavMeshPath& path) {
  return engine::NavMesh::CalculatePath(sourcePosition, targetPosition, areaMask, path);
}
