#pragma once
// Plane, ray and camera helpers of the script utility LuaUtil: screen points to points on a
// horizontal plane, plane crossings, view tests, rectangle area differences, follow cameras and
// camera masks. Operations not marked null-safe throw std::invalid_argument for a null or
// destroyed camera or object (a script error through the binding).
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class NavMeshAgent;
class NavMeshPath;
}  // namespace engine

namespace Vorkelgame::LuaUtil {

// Where the ray from the camera through the screen point (its z: distance in front of the camera)
// meets the plane y = planeHeight (behind the camera when the ray points away; a horizontal ray
// gives non-finite coordinates).
engine::Vector3 CalcPlanePosition(engine::Camera* camera, float x, float y, float z, float planeHeight);
// x and y as fractions of the camera's pixel size, at the near clip distance.
engine::Vector3 CalcScreenToPlanePosition(engine::Camera* camera, float x, float y, float planeHeight);
// x and y in pixels, at the near clip distance.
engine::Vector3 CalcScreenPositionToPlanePosition(engine::Camera* camera, float x, float y, float planeHeight);

// Whether the box (centre, full size) lies at least partly inside the main camera's frustum planes
// (the camera registry's, refreshed once per frame); false without a main camera.
bool IsVisible(float cx, float cy, float cz, float sx, float sy, float sz);

// Counts the rectangles of b that do not overlap the union of a (corners truncated to integers;
// touching along an edge does not overlap).
int GetDeltaArea(const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b);

// The plane through the middle of lb and rt with the normal cross((lb.x, rt.y, rt.z) - (rt.x, lb.y, lb.z), rt - lb).
engine::Plane GetPlaneByTwoPoint(float lbx, float lby, float lbz, float rtx, float rty, float rtz);
// The distance along the normalised direction from centre to the plane, and the point there
// (parallel: 0 and centre; behind: a negative distance).
std::tuple<float, engine::Vector3> GetCrossPoint(const engine::Plane& plane, engine::Vector3 centre,
                                                 engine::Vector3 direction);

// Follow camera, called every frame: behind the target by distance along its damped yaw, at the
// damped height target + height, looking at the target.
void LookAt(engine::GameObject* camera, engine::GameObject* target, float height, float distance, float moveDamping,
            float rotateDamping);
// Moves towards target + offset and turns towards the target, each by frame time x 5.
void Follow(engine::GameObject* camera, engine::GameObject* target, float x, float y, float z);

// Casts the camera ray through the screen point into the physics scene (maxDistance, layerMask); the
// one-element hit buffer keeps the nearest hit. True and its point when one hit was stored, else
// false and (0, 0, 0).
std::tuple<bool, engine::Vector3> Raycast(engine::Camera* camera, float x, float y, float z, float maxDistance,
                                          int layerMask);
// The height of the ground under (x, z): a ray from (x, 50, z) straight down for 51 on layerMask;
// 0 when nothing is hit (ground must lie between -1 and 50).
float GetHeight(float x, float z, int layerMask);
// A new path from the agent towards the point, and its status number (complete 0, partial 1, invalid 2).
std::tuple<std::shared_ptr<engine::NavMeshPath>, int> CalcNavMeshPath(engine::NavMeshAgent* agent, float x, float y,
                                                                      float z);
// Debugging aid: a green debug line from the main camera's near plane at each screen corner to the
// point its ray hits (nothing for a ray that hits nothing, or without a main camera).
void GetCameraVisualArea();
// Red debug lines lasting 10000 seconds: from (screenX, screenY, 0) to the world point, or (with
// six numbers) from the origin to the world point.
void DrawLine(float screenX, float screenY, float x, float y, float z);
void DrawLine(float ox, float oy, float oz, float x, float y, float z);
// Null-safe: adds a CameraUnit to an object that has none.
void AddCameraUnit(engine::GameObject* obj);

// Culling masks: only the layer (bit layer mod 32); plus the layer; without the layer and without
// the layers the main camera does not render.
void SetCullingMask(engine::Camera* camera, int layer);
void AddMask(engine::Camera* camera, int layer);
void RemoveMask(engine::Camera* camera, int layer);
// Null-safe: the camera's normalised viewport rectangle.
void SetCameraRect(engine::Camera* camera, float x, float y, float w, float h);

// Signed angle in degrees from one 2D vector to another, positive counter-clockwise.
float GetSignedAngle(float fromX, float fromY, float toX, float toY);
float GetAxisScrollWheel();

}  // namespace Vorkelgame::LuaUtil
