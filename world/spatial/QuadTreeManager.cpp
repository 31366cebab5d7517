/*
 * Keeps map elements in a quadtree by id and reports whether each lies in the ground area the main
 * camera shows. Init builds the tree and sets the plane; element calls turn a centre and size into
 * a min corner and size, then test the resulting rectangle against the cached camera area. That
 * area is recomputed by each SearchElementByMainCamera call, and otherwise only while it holds
 * Quad::Min, so the answers between camera searches refer to the last computed view.
 */
#include "world/spatial/QuadTreeManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame::Core::QuadTree::Runtime {

using engine::Vector3;

QuadTreeManager::QuadTreeManager() { mListCache.reserve(50); }

QuadTreeManager::Tree& QuadTreeManager::RequireTree(const char* op) const {
  if (!mQuadTree) throw std::logic_error(std::string("QuadTreeManager.") + op + " before Init");
  return *mQuadTree;
}

void QuadTreeManager::Init(int splitCount, float normalX, float normalY, float normalZ, float centerX, float centerY,
                           float centerZ, float sizeX, float sizeZ, float borderX, float borderY, float borderZ) {
  mPlaneNormal = {normalX, normalY, normalZ};
  mPlaneCenter = {centerX, centerY, centerZ};
  // Halved because ComputeVisualArea applies it on both sides: a borderX of 10 moves the left and
  // right edges out by 5 each.
  mVisibleBorder = Vector3(borderX, borderY, borderZ) * 0.5f;
  mQuadTree = std::make_unique<Tree>(splitCount, centerX - sizeX * 0.5f, centerZ - sizeZ * 0.5f, sizeX, sizeZ);
}

// The height argument is ignored. With x = 10 and sizeX = 4 the element spans 8 to 12.
int QuadTreeManager::AddElement(int elementId, float x, float, float z, float sizeX, float sizeZ) {
  Tree& t = RequireTree("AddElement");
  const Quad q(x - sizeX * 0.5f, z - sizeZ * 0.5f, x + sizeX * 0.5f, z + sizeZ * 0.5f);
  t.Insert(elementId, q.MinX, q.MinY, sizeX, sizeZ);
  // Rebuilt as min plus size, the same sum the tree stores, since rounding can make it differ from
  // centre plus half size.
  return Visible(Quad(q.MinX, q.MinY, q.MinX + sizeX, q.MinY + sizeZ));
}

int QuadTreeManager::DeleteElement(int elementId) {
  const Quad q = RequireTree("DeleteElement").Delete(elementId);
  // Quad::Min means the id was not stored, so 0 stands for both an unknown id and an element out
  // of view.
  if (q == Quad::Min) return 0;
  return Visible(q);
}

std::map<int, int> QuadTreeManager::DeleteElement(float x, float z, float sizeX, float sizeZ) {
  // Checked here first so that the error names DeleteElement rather than SearchElement.
  RequireTree("DeleteElement");
  std::map<int, int> out;
  // A copy, so the loop does not depend on mListCache, which searches overwrite. Elements that
  // only touch the area are not found and stay.
  const std::vector<int> found = SearchElement(x, z, sizeX, sizeZ);
  for (int id : found) out[id] = DeleteElement(id);
  return out;
}

int QuadTreeManager::UpdateElement(int elementId, float x, float, float z, float sizeX, float sizeZ) {
  const Quad q = RequireTree("UpdateElement").Update(elementId, x - sizeX * 0.5f, z - sizeZ * 0.5f, sizeX, sizeZ);
  // An unknown id is not added; otherwise the rectangle tested is the new one.
  if (q == Quad::Min) return 0;
  return Visible(q);
}

const std::vector<int>& QuadTreeManager::SearchElement(float x, float z, float sizeX, float sizeZ) {
  RequireTree("SearchElement").SearchArea(x - sizeX * 0.5f, z - sizeZ * 0.5f, sizeX, sizeZ, mListCache);
  return mListCache;
}

const std::vector<int>& QuadTreeManager::SearchElementByMainCamera() {
  Tree& t = RequireTree("SearchElementByMainCamera");
  mCameraVisualArea = ComputeVisualArea();
  t.SearchArea(mCameraVisualArea, mListCache);
  return mListCache;
}

QuadTreeManager::Quad QuadTreeManager::CameraVisualArea() {
  // A failed computation stores kEmptyArea, which is not the marker, so it is kept until the next
  // camera search or Clear.
  if (mCameraVisualArea == Quad::Min) mCameraVisualArea = ComputeVisualArea();
  return mCameraVisualArea;
}

Vector3 QuadTreeManager::CameraVisualAreaCenter() {
  // A zero normal is the state Clear leaves behind: there is no plane to hit.
  if (mPlaneNormal == Vector3::zero()) return Vector3::zero();
  Vector3 p;
  if (!ScreenToPlane(0.5f, 0.5f, mPlaneNormal, mPlaneCenter, p)) return mPlaneCenter;
  return p;
}

std::tuple<float, float> QuadTreeManager::GetCameraVisualAreaLeftBottom() {
  const Quad q = CameraVisualArea();
  // MinY carries world z, so the pair is (x, z).
  return {q.MinX, q.MinY};
}

// Empties the tree but keeps it, so element calls still work afterwards. With the normal at zero
// no ray meets the plane, and an area computed before the next Init is kEmptyArea.
void QuadTreeManager::Clear() {
  RequireTree("Clear").Clear();
  mCamera = {};
  mCameraVisualArea = Quad::Min;
  mPlaneNormal = mPlaneCenter = mVisibleBorder = Vector3::zero();
  mListCache.clear();
}

float QuadTreeManager::CalcElementYRate(float y) {
  engine::Camera* cam = MainCamera();
  if (!cam) throw std::logic_error("QuadTreeManager.CalcElementYRate without a main camera");
  const float h = cam->transform()->position().y;
  // Ratio of the camera's height above the plane to its height above y: camera at 100, plane at 0
  // and y = 20 give 100 / 80 = 1.25. y must differ from the camera height.
  return (h - mPlaneCenter.y) / (h - y);
}

engine::Camera* QuadTreeManager::MainCamera() {
  if (!mCamera) mCamera = CameraManager::Instance().Main();
  return mCamera.get();
}

// x and y are fractions of the pixel size. The ray starts at p on the near plane and runs along d,
// away from the camera position.
bool QuadTreeManager::ScreenToPlane(float x, float y, Vector3 planeNormal, Vector3 planePos, Vector3& out) {
  engine::Camera* cam = MainCamera();
  if (!cam) return false;
  const Vector3 p = cam->ScreenToWorldPoint(
      Vector3(static_cast<float>(cam->pixelWidth()) * x, static_cast<float>(cam->pixelHeight()) * y, cam->nearClipPlane()));
  const Vector3 d = (p - cam->transform()->position()).normalized();
  const float denom = Vector3::Dot(planeNormal, d);
  if (std::fabs(denom) < 1e-6f) return false;
  // Distance along d to the plane: with an upward unit normal, p 9 above the plane and d.y = -0.6,
  // t = -9 / -0.6 = 15.
  const float t = Vector3::Dot(planeNormal, planePos - p) / denom;
  out = p + d * t;
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// Returns the axis-aligned box around the four ground hits, so it can include ground outside a
// tilted or turned view. Corner order is irrelevant to the min and max; one missed corner discards
// the whole area.
QuadTreeManager::Quad QuadTreeManager::ComputeVisualArea() {
  if (!mCalcAssistCache) mCalcAssistCache = std::make_unique<std::array<Vector3, 4>>();
  auto& c = *mCalcAssistCache;
  const float corners[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i)
    if (!ScreenToPlane(corners[i][0], corners[i][1], mPlaneNormal, mPlaneCenter, c[i])) return kEmptyArea;
  float minX = c[0].x, maxX = c[0].x, minZ = c[0].z, maxZ = c[0].z;
  for (const Vector3& v : c) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z);
    maxZ = std::max(maxZ, v.z);
  }
  const Vector3 b = mVisibleBorder;
  return Quad(minX - b.x, minZ - b.z, maxX + b.x, maxZ + b.z);
}

}  // namespace Vorkelgame::Core::QuadTree::Runtime
