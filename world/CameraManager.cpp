/*
 * Maps type numbers to cameras and caches what is costly to ask for again: the main camera's
 * frustum planes per frame and one layer index.
 */
#include "world/CameraManager.h"

#include "engine/core/Layers.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Application.h"
#include "engine/render/Camera.h"

namespace Vorkelgame {

void CameraManager::Register(int type, engine::Camera* camera) {
  if (!camera) return;
  mCameras[type] = camera;
}

void CameraManager::Unregister(int type, engine::Camera* camera) {
  auto it = mCameras.find(type);
  // The entry goes only if it still holds this camera or a dead one, so a camera that unregisters
  // late cannot remove its replacement.
  if (it != mCameras.end() && (it->second.get() == camera || !it->second)) mCameras.erase(it);
}

engine::Camera* CameraManager::Get(int type) const {
  auto it = mCameras.find(type);
  return it == mCameras.end() ? nullptr : it->second.get();
}

engine::Camera* CameraManager::Main() {
  auto it = mCameras.find(MainType);
  if (it != mCameras.end()) {
    if (engine::Camera* c = it->second.get()) return c;
    mCameras.erase(it);
  }
  engine::Camera* main = engine::Camera::main();
  if (main) mCameras[MainType] = main;
  else if (engine::Application::isPlaying()) engine::Debug::LogError("CameraManager: there is no main camera");
  return main;
}

engine::Camera* CameraManager::UI() const { return Get(UIType); }

const std::vector<engine::Plane>& CameraManager::GetMainCameraFrustumPlanes(bool forceRefresh) {
  const int frame = engine::Time::frameCount();
  if (forceRefresh || frame != mPlanesFrame) {
    // Stamped before the lookup, so a missing main camera is also remembered for the frame and the
    // planes stay empty until the next one or a forced refresh.
    mPlanesFrame = frame;
    engine::Camera* cam = Main();
    if (cam) mPlanes = engine::GeometryUtility::CalculateFrustumPlanes(cam);
    else mPlanes.clear();
  }
  return mPlanes;
}

int CameraManager::IgnoreLayer() {
  // -999 means not looked up yet; -1 is a valid answer and is not asked for again.
  if (mIgnoreLayer == -999) mIgnoreLayer = engine::LayerMask::NameToLayer("Ignore");
  return mIgnoreLayer;
}

}  // namespace Vorkelgame
