#pragma once
// World-map culling: map elements registered by id with a ground rectangle, and the rectangle of
// ground the main camera shows (widened by a border). Every add, move and delete answers whether
// the element is visible; a full query returns every visible id. Ground coordinates: a world
// position (x, y, z) is (x, z) in the tree. Main thread only.
//
// Element operations (and Clear) before the first Init throw std::logic_error and store nothing.
// A corner ray that never meets the ground plane (parallel to it, or no main camera) makes the
// visible area kEmptyArea: finite, overlapping nothing.
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "foundation/Singleton.h"
#include "world/spatial/QuadTree.h"

namespace engine {
class Camera;
}

namespace Vorkelgame::Core::QuadTree::Runtime {

class QuadTreeManager : public Vorkelgame::Singleton<QuadTreeManager> {
 public:
  using Quad = ::QuadTree::Quad;
  using Tree = ::QuadTree::QuadTree<int>;
  // Inverted bounds: no rectangle intersects it.
  static constexpr Quad kEmptyArea{3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f};

  QuadTreeManager();

  void Init(int splitCount, float normalX, float normalY, float normalZ, float centerX, float centerY, float centerZ,
            float sizeX, float sizeZ, float borderX, float borderY, float borderZ);
  int AddElement(int elementId, float x, float y, float z, float sizeX, float sizeZ);
  int DeleteElement(int elementId);
  std::map<int, int> DeleteElement(float x, float z, float sizeX, float sizeZ);
  int UpdateElement(int elementId, float x, float y, float z, float sizeX, float sizeZ);
  // Both searches fill and return the manager's own list: the next search overwrites it.
  const std::vector<int>& SearchElement(float x, float z, float sizeX, float sizeZ);
  const std::vector<int>& SearchElementByMainCamera();
  Quad CameraVisualArea();
  engine::Vector3 CameraVisualAreaCenter();
  std::tuple<float, float> GetCameraVisualAreaLeftBottom();
  void Clear();
  float CalcElementYRate(float y);

  Tree* tree() const { return mQuadTree.get(); }
  const std::vector<int>& listCache() const { return mListCache; }

 private:
  Tree& RequireTree(const char* op) const;
  engine::Camera* MainCamera();
  // Where the view ray through the viewport point meets the plane; false when it does not.
  bool ScreenToPlane(float x, float y, engine::Vector3 planeNormal, engine::Vector3 planePos, engine::Vector3& out);
  Quad ComputeVisualArea();
  int Visible(const Quad& q) { return q.Intersects(CameraVisualArea()) ? 1 : 0; }

  std::unique_ptr<Tree> mQuadTree;
  engine::Ref<engine::Camera> mCamera;
  Quad mCameraVisualArea = Quad::Min;
  engine::Vector3 mPlaneNormal;
  engine::Vector3 mPlaneCenter;
  engine::Vector3 mVisibleBorder;
  std::unique_ptr<std::array<engine::Vector3, 4>> mCalcAssistCache;
  std::vector<int> mListCache;
};

}  // namespace Vorkelgame::Core::QuadTree::Runtime
