#pragma once
// The camera registry: the main and the UI camera by type. A missing main camera falls back to the
// engine's camera tagged as main, kept as if registered; the main camera's frustum planes are
// cached once per frame. Problems are error log lines (while playing); nothing throws. Main thread
// only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Plane.h"
#include "foundation/ICache.h"
#include "foundation/Singleton.h"

namespace engine {
class Camera;
}

namespace Vorkelgame::Core::Runtime {

class CameraManager : public Singleton<CameraManager> {
 public:
  enum class ECameraType : int { None = -1, Main = 0, UI = 1 };
  using Planes = std::shared_ptr<const std::vector<engine::Plane>>;

  // One registry entry; pooled in CachePool.
  class CameraContainer : public ICache {
   public:
    ECameraType CameraType = ECameraType::None;
    engine::Ref<engine::Camera> Camera;  // not owned
    bool FromMainCamera = false;  // filled by the tagged-camera fallback, not by a caller
    void Init(ECameraType type, engine::Camera* camera);
    void Reset() override;
  };

  class CameramFrustumPlanesData {
   public:
    int Frame = -1;  // frame at which Planes were computed
    std::shared_ptr<const std::vector<engine::Plane>> Planes;  // the six planes (left, right, bottom, top, near, far); none at creation
  };

  CameraManager();
  ~CameraManager();
  CameraManager(const CameraManager&) = delete;
  CameraManager& operator=(const CameraManager&) = delete;

  // The registered main camera, else the tagged main camera registered on the fly; null (with
  // "Camera.main is null!") when there is none.
  engine::Camera* Main();
  // The camera registered under UI while it is alive, else null (no fallback, no log).
  engine::Camera* UI() const;
  // Index of the layer "Ignore", looked up once (-1 for a project without it).
  int IgnoreLayer();

  // Puts the camera under the type, replacing what was there.
  void RegistCamera(ECameraType type, engine::Camera* camera);
  // Removes the type's entry if it holds this camera.
  void UnRegistCamera(ECameraType type, engine::Camera* camera);
  // The main camera's frustum planes, computed at most once per frame unless forced. The array is
  // shared: read it, never change it. Without a main camera: an empty array, the cache untouched.
  Planes GetMainCameraFrustumPlanes(bool forceRefresh = false);
  // The fallback of Main: stores the tagged main camera under Main (null when there is none).
  engine::Camera* RegistMainCameraFromMainCamera();

  // Level 2 error, 1 warning, 0 log, other levels nothing; with onlyPlaying nothing at editor time.
  static void printLog(const std::string& message, int level, bool onlyPlaying);

  // The entry of a type (tests and diagnostics); null when there is none.
  const CameraContainer* Entry(ECameraType type) const;

 private:
  void RemoveEntry(int type);

  std::map<int, CameraContainer*> mCameras;
  CameramFrustumPlanesData mMainFrustumPlanes;
  int mIgnoreLayer = -999;
};

}  // namespace Vorkelgame::Core::Runtime

namespace Vorkelgame {
using Core::Runtime::CameraManager;
}
