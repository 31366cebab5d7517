#pragma once
// The camera registry: cameras by type number, type 0 being the main camera. Main thread only.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Plane.h"
#include "foundation/Singleton.h"

namespace engine {
class Camera;
}

namespace Vorkelgame {

class CameraManager : public Singleton<CameraManager> {
 public:
  static constexpr int MainType = 0;
  static constexpr int UIType = 1;

  // Registers `camera` as the camera of `type`, replacing an earlier one.
  void Register(int type, engine::Camera* camera);
  void Unregister(int type, engine::Camera* camera);
  // The registered camera of `type`, or null (a destroyed camera reads as null).
  engine::Camera* Get(int type) const;

  // The registered main camera. When none is registered or it was destroyed, the entry is dropped
  // and the engine's main camera is registered and returned; when there is none either, an error is
  // logged (only while the application is playing) and null is returned.
  engine::Camera* Main();
  // The registered UI camera while it is alive, else null.
  engine::Camera* UI() const;
  // The main camera's six frustum planes, computed at most once per frame unless `forceRefresh`;
  // the same array is returned within a frame. Empty without a main camera.
  const std::vector<engine::Plane>& GetMainCameraFrustumPlanes(bool forceRefresh = false);
  // The index of the layer "Ignore" that scene cameras do not draw, looked up once (-1 without one).
  int IgnoreLayer();

 private:
  std::map<int, engine::Ref<engine::Camera>> mCameras;
  std::vector<engine::Plane> mPlanes;
  int mPlanesFrame = -1;
  int mIgnoreLayer = -999;
};

}  // namespace Vorkelgame
