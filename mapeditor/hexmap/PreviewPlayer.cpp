/*
 * Walks a character to clicked road cells, marks its path with dots and keeps a camera trailing
 * it. A click becomes a cell centre on the terrain, and a routine checks that target, sends the
 * navigation agent off and draws the dots one frame later. The stop flag and the destination link
 * the routine to the per-frame update, which ends the walk on arrival. The camera is placed in the
 * late update, after the character's own update.
 */
#include "mapeditor/hexmap/PreviewPlayer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "mapeditor/hexmap/AdditionalMapStream.h"

namespace HexMapEditor {
namespace {
// Ground-plane tolerance shared by the arrival test, the shortest accepted move, the shortest
// dotted leg and the gap allowed between path end and destination.
constexpr float kArrive = 0.1f;
}  // namespace

using engine::Vector2;
using engine::Vector3;

engine::Quaternion Player::GetCamRotation() const {
  return engine::Quaternion::Euler(static_cast<float>(angel.x), static_cast<float>(angel.y), 0.0f);
}

Vector3 Player::GetCamPos() const {
  // Backs off from the character along the view direction, which keeps it in the centre of the
  // picture at any `distance`.
  return transform()->position() - (GetCamRotation() * Vector3::forward()) * distance;
}

Vector2 Player::GetDistance2D(Vector3 point) const {
  const Vector3 p = transform()->position();
  return {point.x - p.x, point.z - p.z};
}

bool Player::CanMove(Vector3 point) const {
  if (!layout_) return false;
  const engine::Vector3Int end = layout_->PosToCube(point);
  const engine::Vector3Int start = layout_->PosToCube(transform()->position());
  if (!road_.count(end)) return false;
  // The target point against the character's own position, on the ground plane.
  if (GetDistance2D(point).magnitude() < kArrive) return false;
  return a_Layout::CanMoveTo(start, end, road_);
}

// A refused target returns before StartMove, so a walk in progress and its dots carry on. `point`
// is taken by value because the routine still exists after the caller has returned.
engine::Routine Player::TryMoveTo(Vector3 point) {
  if (!CanMove(point)) co_return;
  StartMove();
  if (engine::NavMeshAgent* agent = agent_.get()) agent->SetDestination(point);
  // Set before the wait, so that the arrival test in Update measures against the new target and
  // not the previous one.
  destination_ = point;
  co_await engine::NextFrame{};
  // Fetched again because the agent may have been destroyed during the wait.
  engine::NavMeshAgent* agent = agent_.get();
  if (!agent) co_return;
  // Drawn while destination_ still holds the requested point, so DrawPath can add a last leg when
  // the agent's path ends short of it.
  DrawPath(agent->path().corners());
  destination_ = agent->destination();
}

void Player::StartMove() {
  ClearDot();
  playerStop_ = false;
  Play("run");
}

void Player::EndMove() {
  playerStop_ = true;
  Play("stand");
  ClearDot();
}

void Player::Play(const char* state) {
  if (engine::Animator* a = anim_.get()) a->Play(state);
}

void Player::ClearDot() {
  for (auto& d : pool_)
    if (engine::GameObject* go = d.get()) engine::Object::DestroyImmediate(go);
  pool_.clear();
}

void Player::DrawPath(const std::vector<Vector3>& corners) {
  std::vector<Vector3> points = corners;
  if (!points.empty()) {
    const Vector3 last = points.back();
    if (Vector2(last.x - destination_.x, last.z - destination_.z).magnitude() > kArrive) points.push_back(destination_);
  }
  engine::GameObject* tmpl = dot.get();
  if (!tmpl || gap <= 0.0f) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 seg(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z);
    const float len = seg.magnitude();
    if (len < kArrive) continue;
    // Rounding down keeps the dots at least `gap` apart: a leg of 2.0 with gap 0.7 gives 2
    // intervals, so 3 dots 1.0 apart. A leg shorter than `gap` gives 0 and is skipped, which also
    // avoids dividing by zero below.
    const int count = static_cast<int>(std::floor(len / gap));
    if (count == 0) continue;
    for (int k = 0; k <= count; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(count);
      engine::GameObject* d = engine::GameObject::Instantiate(tmpl);
      // Dots take the height of the leg's first corner; only x and z are interpolated.
      d->transform()->set_position({points[i].x + seg.x * f, points[i].y, points[i].z + seg.y * f});
      d->transform()->set_rotation(engine::Quaternion::identity());
      if (engine::GameObject* parent = pathPar_.get()) d->transform()->SetParent(parent->transform(), true);
      pool_.emplace_back(d);
    }
  }
}

void Player::UpdateCam() {
  engine::Camera* cam = cam_.get();
  if (!cam) return;
  const float dt = engine::Time::deltaTime();
  // The negative factor makes a positive wheel value move the camera closer: 0.1 with fovSpeed 20
  // and dt 0.02 changes `distance` by -0.8.
  distance += engine::Input::GetAxis("Mouse ScrollWheel") * fovSpeed * dt * -20.0f;
  const Vector3 target = GetCamPos();
  const Vector3 d = target - cam->transform()->position();
  const float step = moveSmooth * dt;
  // Within two steps the camera jumps onto the target, so it cannot overshoot and swing around it.
  // With moveSmooth 10 and dt 0.02 a step is 0.2 and the jump happens below 0.4.
  if (d.magnitude() < 2.0f * step) cam->transform()->set_position(target);
  else cam->transform()->set_position(cam->transform()->position() + d.normalized() * step);
  cam->transform()->set_rotation(GetCamRotation());
  cam->set_fieldOfView(static_cast<float>(fov));
}

void Player::Awake() {
  cam_ = engine::Camera::main();
  agent_ = GetComponent<engine::NavMeshAgent>();
  const auto& children = transform()->children();
  // Only the first child is searched for the animator; without one, Play does nothing and the
  // character still walks.
  if (!children.empty()) anim_ = children.front()->gameObject()->GetComponent<engine::Animator>();
}

void Player::Start() {
  pathPar_ = engine::GameObject::Create("path");
  if (!layout_)
    if (auto* overlay = engine::SceneManager::FindObjectOfType<a_AdditionalMapStream>()) {
      layout_ = overlay->Layout();
      // A road set beforehand wins over the overlay's.
      if (road_.empty())
        if (MapNode* r = overlay->road(); r && r->data.objArea)
          road_.insert(r->data.objArea->begin(), r->data.objArea->end());
    }
  if (engine::Camera* cam = cam_.get()) {
    cam->set_fieldOfView(static_cast<float>(fov));
    // Placed directly, so the preview does not open with the camera gliding in.
    cam->transform()->set_position(GetCamPos());
    cam->transform()->set_rotation(GetCamRotation());
  }
  if (engine::NavMeshAgent* agent = agent_.get()) {
    agent->set_stoppingDistance(stopDistance);
    agent->set_radius(radius);
    agent->set_height(height);
    agent->set_speed(moveSpeed);
  }
  EndMove();
}

void Player::Update() {
  // Arrived: within 0.1 of the destination, or the agent has nothing left to walk (it stops
  // `stopDistance` short of the end, farther than 0.1, or could not plan a path).
  if (!playerStop_) {
    const engine::NavMeshAgent* agent = agent_.get();
    if (GetDistance2D(destination_).magnitude() < kArrive || !agent || !agent->hasPath()) EndMove();
  }
  if (!engine::Input::GetMouseButtonDown(0) || !layout_) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const int terrain = a_Util::layer();
  // A negative layer cannot be used as a shift count for the ray's mask.
  if (terrain < 0) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 1000.0f, 1 << terrain))
    return;
  const engine::Vector3Int cell = layout_->PosToCube(hit.point);
  // Every click inside one cell leads to the same target, its centre.
  const Vector3 target = a_Util::GetMapCollidPos(layout_->CubeToCenter(cell), 0.0f);
  StartRoutine(TryMoveTo(target));
}

void Player::Fields(engine::FieldArchive& a) {
  // "angel" as the pair {x, y}; "angelX" and "angelY" are still read from documents written before.
  nlohmann::json pair = a.reading() ? nlohmann::json() : nlohmann::json{{"x", angel.x}, {"y", angel.y}};
  a("angel", pair);
  if (a.reading()) {
    // The single keys are read first so that the pair overrides them when a document has both; a
    // pair with only one usable component leaves the other as it was.
    a("angelX", angel.x);
    a("angelY", angel.y);
    if (pair.is_object()) {
      if (auto x = pair.find("x"); x != pair.end() && x->is_number_integer()) angel.x = x->get<int>();
      if (auto y = pair.find("y"); y != pair.end() && y->is_number_integer()) angel.y = y->get<int>();
    }
  }
  a("fov", fov);
  a("distance", distance);
  a("moveSpeed", moveSpeed);
  a("stopDistance", stopDistance);
  a("radius", radius);
  a("height", height);
  a("gap", gap);
  a("moveSmooth", moveSmooth);
  a("fovSpeed", fovSpeed);
  engine::AssetField(a, "dot", dot);
}

}  // namespace HexMapEditor
