#pragma once
// The player's leader walking to a point a script chooses: it asks the navigation mesh for a path,
// then walks it corner by corner itself (turning on the spot at a fixed angular speed while moving
// forward at the agent's speed for a computed time) and tells a script function each change
// between running (3) and standing (2).
#include <deque>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "lua/LuaRef.h"
#include "scripting/LuaDelegate.h"

namespace engine {
class BoxCollider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Vorkelgame::Logic {

class ValcorController : public engine::Behaviour, public engine::ITriggerHandler {
  ENGINE_TYPE("Vorkelgame.Logic.ValcorController")
 public:
  enum class AnimState : int { Walk = 1, Stand = 2, Run = 3 };

  ValcorController();
  ~ValcorController() override;

  AnimState state = AnimState(0);
  float moveTime = 0.0f;     // walking time left on the current leg
  float moveSpeed = 0.0f;    // the agent's speed at Init
  float rotateSpeed = 270.0f;  // degrees per second

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::NavMeshAgent> navAgent;
  engine::Ref<engine::Rigidbody> rigidBody;  // unused
  engine::Ref<engine::BoxCollider> playerCollider;  // set in the scene; used by the trigger arrival

  lua::LuaTable self;
  std::unique_ptr<LuaDelegate> dlgChangeState;

  engine::Vector3 nextTarget;
  std::deque<engine::Vector3> paths;
  engine::Vector3 nextPos;
  std::unique_ptr<engine::NavMeshPath> navPath;

  bool rotating = false;
  float rotateTime = 0.0f;
  float rotateDuration = 0.0f;
  float rotateOffsetAngle = 0.0f;  // degrees, positive turns clockwise seen from above
  engine::Vector3 rotateBeginAngle;

  // Keeps the script table and its state-change function; sets the agent up (no automatic
  // re-pathing, low-quality avoidance) and takes its speed.
  void Init(lua::LuaTable self, lua::LuaFunction onChangeState);
  // Plans a path to the point and starts its first leg; an unreachable point changes nothing.
  void ChangeTarget(float x, float y, float z);
  // Takes the next leg, or arrives when no corner is left.
  void ChangePath();
  // Starts a turn towards the point unless it is at most 2 degrees off the facing.
  bool CalcRotate(engine::Vector3 point);

  void OnTriggerExit(engine::Collider* other) override;

  engine::GameObject* targetMarker() const { return mTargetMarker.get(); }
  engine::GameObject* obstacleCube() const { return mObstacleCube.get(); }

  void Fields(engine::FieldArchive& a) override;
  // playerCollider, with a reference the scene named resolved.
  engine::BoxCollider* collider();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Moving();
  void OnArrived();
  void NotifyState();

  engine::Ref<engine::GameObject> mTargetMarker;  // one marker, moved to each new target
  engine::Ref<engine::GameObject> mObstacleCube;  // the leader's own obstacle, following it
  std::optional<engine::ComponentRef<engine::BoxCollider>> pendingCollider_;
};

}  // namespace Vorkelgame::Logic

// Direct path queries for scripts.
class NavMeshHelp {
 public:
  static bool CalculatePath1(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, int areaMask,
                             engine::NavMeshPath& path);
};
