/*
 * Maps screen points onto horizontal planes, tests boxes and rectangles for visibility and
 * overlap, casts rays, and moves or configures cameras. The screen-to-plane functions all end in
 * CalcPlanePosition and differ only in the units and depth they pass on. Functions that must have
 * a camera or object check it through NeedCamera or Need and throw, while AddCameraUnit and
 * SetCameraRect return quietly. The only state kept here between calls is the hit buffer of
 * Raycast; camera smoothing starts afresh on each call.
 */
#include "scripting/LuaUtilPlane.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraUnit.h"

namespace Vorkelgame::LuaUtil {
namespace {

using engine::Vector3;

engine::Camera* NeedCamera(engine::Camera* c, const char* op) {
  if (!c || c->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the camera is null or destroyed");
  return c;
}

engine::Transform* Need(engine::GameObject* go, const char* op, const char* what) {
  if (!go || go->IsDestroyed())
    throw std::invalid_argument(std::string(op) + ": the " + what + " is null or destroyed");
  return go->transform();
}

// The engine's critically damped spring, from the velocity given.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when a caller passes a smoothing time of zero or less.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float originalTo = target;
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the step reached or passed the target from either side. Going from 0 to 10 with an
  // output of 10.2, both comparisons are true, so the result snaps to 10 and the velocity to 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0.0f ? (output - originalTo) / dt : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // Moves the target to the equivalent angle nearest to current, so the turn takes the short way:
  // from 350 to 10 the target becomes 370, not a swing back through 340 degrees.
  target = current + engine::Mathf::DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, dt);
}

ClipperLib::Path Corners(const engine::Rect& r) {
  // Bottom-left, bottom-right, top-right, top-left, truncated towards zero.
  auto pt = [](float x, float y) {
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::trunc(x)), static_cast<ClipperLib::cInt>(std::trunc(y)));
  };
  return {pt(r.xMin(), r.yMin()), pt(r.xMax(), r.yMin()), pt(r.xMax(), r.yMax()), pt(r.xMin(), r.yMax())};
}

bool Representable(const engine::Rect& r) {
  // Clipper refuses coordinates beyond its range (and NaN has no integer).
  constexpr double kMax = 4.0e18;
  // Must run before Corners, since casting a NaN or an out-of-range float to an integer is
  // undefined.
  for (float v : {r.xMin(), r.yMin(), r.xMax(), r.yMax()})
    if (!std::isfinite(v) || std::fabs(static_cast<double>(v)) > kMax) return false;
  return true;
}

// The class-wide hit buffer of Raycast: one element.
std::array<engine::RaycastHit, 1>& Results() {
  static std::array<engine::RaycastHit, 1> results;
  return results;
}

// Nearly three hours, so lines from both DrawLine overloads stay up for practically a whole
// session.
constexpr float kDebugLineSeconds = 10000.0f;

// The layer wraps to 0..31, so 32 gives bit 0 and -1 gives bit 31. Shifting an unsigned one keeps
// bit 31 well defined.
int Bit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

}  // namespace

Vector3 CalcPlanePosition(engine::Camera* camera, float x, float y, float z, float planeHeight) {
  NeedCamera(camera, "CalcPlanePosition");
  const Vector3 p = camera->ScreenToWorldPoint({x, y, z});
  // The view direction runs from the camera through p, so z must place p away from the camera's
  // own position.
  const Vector3 d = (p - camera->transform()->position()).normalized();
  const Vector3 n = Vector3::up();
  const Vector3 q{0.0f, planeHeight, 0.0f};
  // With n pointing up this is (planeHeight - p.y) / d.y: from height 10 to plane 0 with d.y =
  // -0.5, t is 20. The view direction must not be level, and a negative t gives a point on the
  // camera's side of p.
  const float t = Vector3::Dot(n, q - p) / Vector3::Dot(n, d);
  return p + d * t;
}

Vector3 CalcScreenToPlanePosition(engine::Camera* camera, float x, float y, float planeHeight) {
  NeedCamera(camera, "CalcScreenToPlanePosition");
  // Here x and y are fractions of the view: 0.5 on a camera 1920 pixels wide becomes pixel 960.
  return CalcPlanePosition(camera, static_cast<float>(camera->pixelWidth()) * x,
                           static_cast<float>(camera->pixelHeight()) * y, camera->nearClipPlane(), planeHeight);
}

Vector3 CalcScreenPositionToPlanePosition(engine::Camera* camera, float x, float y, float planeHeight) {
  NeedCamera(camera, "CalcScreenPositionToPlanePosition");
  return CalcPlanePosition(camera, x, y, camera->nearClipPlane(), planeHeight);
}

bool IsVisible(float cx, float cy, float cz, float sx, float sy, float sz) {
  const CameraManager::Planes planes = CameraManager::Instance().GetMainCameraFrustumPlanes(false);
  if (planes->empty()) return false;
  return engine::GeometryUtility::TestPlanesAABB(*planes, engine::Bounds({cx, cy, cz}, {sx, sy, sz}));
}

// Counts the rectangles of b that overlap nothing in a. With a empty, every rectangle of b counts.
int GetDeltaArea(const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b) {
  ClipperLib::Paths subjects;
  for (const engine::Rect& r : a)
    if (Representable(r)) subjects.push_back(Corners(r));
  int count = 0;
  for (const engine::Rect& r : b) {
    ClipperLib::Paths solution;
    if (!subjects.empty() && Representable(r)) {
      // A new clipper for each rectangle keeps earlier clip paths out of the test. The non-zero
      // fill rule merges overlapping rectangles of a into one area.
      ClipperLib::Clipper clipper;
      clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
      clipper.AddPath(Corners(r), ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    if (solution.empty() || solution[0].size() <= 3) ++count;
  }
  return count;
}

engine::Plane GetPlaneByTwoPoint(float lbx, float lby, float lbz, float rtx, float rty, float rtz) {
  const Vector3 lb{lbx, lby, lbz}, rt{rtx, rty, rtz};
  const Vector3 centre = lb + (rt - lb) * 0.5f;
  // The other two corners of a rectangle whose horizontal edges run along x; the normal is the
  // cross product of its diagonals. For (0,0,0) and (2,2,0) it is (0,0,-1). The points must differ
  // in x, and in y or z, or the normal has no length.
  const Vector3 a{lb.x, rt.y, rt.z};
  const Vector3 b{rt.x, lb.y, lb.z};
  const Vector3 normal = Vector3::Cross(a - b, rt - lb);
  return engine::Plane(normal.normalized(), centre);
}

std::tuple<float, Vector3> GetCrossPoint(const engine::Plane& plane, Vector3 centre, Vector3 direction) {
  const engine::Ray ray(centre, direction);
  float time = 0.0f;
  plane.Raycast(ray, time);
  return {time, ray.GetPoint(time)};
}

void LookAt(engine::GameObject* camera, engine::GameObject* target, float height, float distance, float moveDamping,
            float rotateDamping) {
  engine::Transform* cam = Need(camera, "LookAt", "camera object");
  engine::Transform* tgt = Need(target, "LookAt", "target object");
  const float dt = engine::Time::deltaTime();
  float yawVelocity = 0.0f, heightVelocity = 0.0f;
  const float yaw = SmoothDampAngle(cam->eulerAngles().y, tgt->eulerAngles().y, yawVelocity, rotateDamping, dt);
  const float y = SmoothDamp(cam->position().y, tgt->position().y + height, heightVelocity, moveDamping, dt);
  // Places the camera behind the target along the smoothed yaw: at yaw 0 and distance 5 it is 5
  // units back on z. The height is then replaced by the smoothed one.
  Vector3 p = tgt->position() - engine::Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
  p.y = y;
  cam->set_position(p);
  // Comes after the move because the rotation depends on the new position.
  cam->LookAt(tgt->position());
}

void Follow(engine::GameObject* camera, engine::GameObject* target, float x, float y, float z) {
  engine::Transform* cam = Need(camera, "Follow", "camera object");
  engine::Transform* tgt = Need(target, "Follow", "target object");
  // The share of the remaining gap closed in this frame: 0.1 for a frame of 0.02 seconds.
  const float t = engine::Time::deltaTime() * 5.0f;
  cam->set_position(Vector3::Lerp(cam->position(), tgt->position() + Vector3{x, y, z}, t));
  const Vector3 look = tgt->position() - cam->position();
  // A camera exactly at the target has no look direction, so its rotation is kept.
  if (look.sqrMagnitude() > 0.0f)
    cam->set_rotation(engine::Quaternion::Slerp(cam->rotation(), engine::Quaternion::LookRotation(look), t));
}

std::tuple<bool, Vector3> Raycast(engine::Camera* camera, float x, float y, float z, float maxDistance, int layerMask) {
  const engine::Ray ray = NeedCamera(camera, "Raycast")->ScreenPointToRay({x, y, z});
  auto& results = Results();
  const int count = engine::Physics::RaycastNonAlloc(ray, results, maxDistance, layerMask);
  // The buffer holds one element, so the count is 0 or 1. The point is copied out before another
  // call can overwrite it.
  if (count == 1) return {true, results[0].point};
  return {false, Vector3::zero()};
}

float GetHeight(float x, float z, int layerMask) {
  engine::RaycastHit hit;
  // The ray covers heights from 50 down to -1. A surface outside that span gives 0, the same as
  // ground at height 0.
  if (engine::Physics::Raycast(engine::Ray({x, 50.0f, z}, Vector3::down()), hit, 51.0f, layerMask)) return hit.point.y;
  return 0.0f;
}

std::tuple<std::shared_ptr<engine::NavMeshPath>, int> CalcNavMeshPath(engine::NavMeshAgent* agent, float x, float y,
                                                                      float z) {
  if (!agent || agent->IsDestroyed()) throw std::invalid_argument("CalcNavMeshPath: the agent is null or destroyed");
  auto path = std::make_shared<engine::NavMeshPath>();
  agent->CalculatePath({x, y, z}, *path);
  return {path, static_cast<int>(path->status())};
}

void GetCameraVisualArea() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  const float n = cam->nearClipPlane();
  for (const Vector3& corner : {Vector3(0, 0, n), Vector3(w, 0, n), Vector3(0, h, n), Vector3(w, h, n)}) {
    const engine::Ray ray = cam->ScreenPointToRay(corner);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit)) engine::DebugDraw::DrawLine(ray.origin(), hit.point, engine::Color::green());
  }
}

void DrawLine(float screenX, float screenY, float x, float y, float z) {
  engine::DebugDraw::DrawLine({screenX, screenY, 0.0f}, {x, y, z}, engine::Color::red(), kDebugLineSeconds);
}

void DrawLine(float ox, float oy, float oz, float x, float y, float z) {
  engine::DebugDraw::DrawLine({ox, oy, oz}, {x, y, z}, engine::Color::red(), kDebugLineSeconds);
}

void AddCameraUnit(engine::GameObject* obj) {
  // An object that already has the component is left as it is, so repeated calls add no second
  // one.
  if (!obj || obj->IsDestroyed() || obj->GetComponent<CameraUnit>()) return;
  obj->AddComponent<CameraUnit>();
}

// Replaces the whole mask, so layer 5 gives 32 and only that layer is drawn; AddMask keeps the
// other layers.
void SetCullingMask(engine::Camera* camera, int layer) { NeedCamera(camera, "SetCullingMask")->set_cullingMask(Bit(layer)); }

void AddMask(engine::Camera* camera, int layer) {
  NeedCamera(camera, "AddMask")->set_cullingMask(camera->cullingMask() | Bit(layer));
}

void RemoveMask(engine::Camera* camera, int layer) {
  NeedCamera(camera, "RemoveMask");
  engine::Camera* main = engine::Camera::main();
  // The camera also loses layers the main camera does not draw: masks 15 and 7 with layer 0
  // removed leave 6. Without a main camera, -1 has all bits set and limits nothing.
  const int mainMask = main ? main->cullingMask() : -1;
  camera->set_cullingMask(camera->cullingMask() & mainMask & ~Bit(layer));
}

void SetCameraRect(engine::Camera* camera, float x, float y, float w, float h) {
  if (!camera || camera->IsDestroyed()) return;
  camera->set_rect(engine::Rect(x, y, w, h));
}

float GetSignedAngle(float fromX, float fromY, float toX, float toY) {
  return engine::Vector2::SignedAngle({fromX, fromY}, {toX, toY});
}

float GetAxisScrollWheel() { return engine::Input::GetAxis("Mouse ScrollWheel"); }

}  // namespace Vorkelgame::LuaUtil
