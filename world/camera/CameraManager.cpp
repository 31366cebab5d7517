/*
 * Keeps one pooled container per camera type in mCameras and tests that a camera is still alive
 * before handing it out. Main drops a dead entry and refills it from the engine's tagged camera,
 * marking the container FromMainCamera; that mark keeps the log quiet when the entry is later
 * replaced. Both ways of registering call RemoveEntry first, so the old container goes back to
 * CachePool before a new one is taken. The frustum planes are computed from Main, so asking for
 * them can itself register the fallback camera.
 */
#include "world/camera/CameraManager.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "foundation/CachePool.h"
#include "foundation/Logman.h"

namespace Vorkelgame::Core::Runtime {
namespace {

// A non-null pointer can still name a destroyed camera, so both tests are needed, null first.
bool Alive(const engine::Camera* camera) { return camera && !camera->IsDestroyed(); }

std::string TypeName(CameraManager::ECameraType type) {
  switch (type) {
    case CameraManager::ECameraType::None: return "None";
    case CameraManager::ECameraType::Main: return "Main";
    case CameraManager::ECameraType::UI: return "UI";
  }
  // Reached by values outside the enum, which the script binding can pass because it casts a plain
  // int: 5 gives "5".
  return std::to_string(static_cast<int>(type));
}

}  // namespace

void CameraManager::CameraContainer::Init(ECameraType type, engine::Camera* camera) {
  CameraType = type;
  Camera = camera;
}

void CameraManager::CameraContainer::Reset() {
  Camera = nullptr;
  CameraType = ECameraType::None;
  FromMainCamera = false;
}

CameraManager::CameraManager() = default;

CameraManager::~CameraManager() {
  // Containers still in the map belong to the registry; those returned through RemoveEntry have
  // already left it.
  for (auto& [type, container] : mCameras) delete container;
}

void CameraManager::printLog(const std::string& message, int level, bool onlyPlaying) {
  if (onlyPlaying && !engine::Application::isPlaying()) return;
  switch (level) {
    case 2: Logman::LogError(message); break;
    case 1: Logman::LogWarning(message); break;
    case 0: Logman::Log(message); break;
    default: break;
  }
}

void CameraManager::RemoveEntry(int type) {
  auto it = mCameras.find(type);
  if (it == mCameras.end()) return;
  CameraContainer* container = it->second;
  mCameras.erase(it);
  CachePool::Instance().SetCache(container);
}

const CameraManager::CameraContainer* CameraManager::Entry(ECameraType type) const {
  auto it = mCameras.find(static_cast<int>(type));
  return it == mCameras.end() ? nullptr : it->second;
}

engine::Camera* CameraManager::Main() {
  constexpr int kMain = static_cast<int>(ECameraType::Main);
  auto it = mCameras.find(kMain);
  if (it != mCameras.end()) {
    if (engine::Camera* camera = it->second->Camera.get(); Alive(camera)) return camera;
    // Losing a camera that a caller registered is an error; a dead fallback camera is replaced
    // quietly.
    if (!it->second->FromMainCamera) printLog("Main camera already destroy!", 2, true);
    RemoveEntry(kMain);
  }
  return RegistMainCameraFromMainCamera();
}

engine::Camera* CameraManager::RegistMainCameraFromMainCamera() {
  engine::Camera* main = engine::Camera::main();
  if (!Alive(main)) {
    printLog("Camera.main is null!", 2, true);
    return nullptr;
  }
  constexpr int kMain = static_cast<int>(ECameraType::Main);
  RemoveEntry(kMain);
  auto* container = CachePool::Instance().GetCache<CameraContainer>();
  container->Init(ECameraType::Main, main);
  // Set after Init, which leaves this flag alone.
  container->FromMainCamera = true;
  mCameras[kMain] = container;
  return main;
}

engine::Camera* CameraManager::UI() const {
  const CameraContainer* entry = Entry(ECameraType::UI);
  if (!entry) return nullptr;
  engine::Camera* camera = entry->Camera.get();
  return Alive(camera) ? camera : nullptr;
}

int CameraManager::IgnoreLayer() {
  // -999 means not looked up yet. It differs from the -1 of a missing layer, so that answer is
  // cached too.
  if (mIgnoreLayer == -999) mIgnoreLayer = engine::LayerMask::NameToLayer("Ignore");
  return mIgnoreLayer;
}

void CameraManager::RegistCamera(ECameraType type, engine::Camera* camera) {
  const int key = static_cast<int>(type);
  auto it = mCameras.find(key);
  if (it != mCameras.end()) {
    const CameraContainer* entry = it->second;
    engine::Camera* current = entry->Camera.get();
    if (Alive(current)) {
      if (current == camera) return;
      // A different live camera is reported but still replaced below; taking over from the
      // fallback is normal and logs nothing.
      if (!entry->FromMainCamera) printLog(TypeName(type) + " camera already regist", 2, true);
    } else if (!entry->FromMainCamera) {
      printLog("Regist camera is null", 2, true);
    }
  }
  RemoveEntry(key);
  auto* container = CachePool::Instance().GetCache<CameraContainer>();
  container->Init(type, camera);
  mCameras[key] = container;
}

void CameraManager::UnRegistCamera(ECameraType type, engine::Camera* camera) {
  if (!Alive(camera)) return;
  const int key = static_cast<int>(type);
  auto it = mCameras.find(key);
  // Protects a newer registration: if B has replaced A, a late call for A leaves B in place.
  if (it != mCameras.end() && it->second->Camera.get() != camera) {
    printLog(camera->name() + " camera already unregist", 2, true);
    return;
  }
  RemoveEntry(key);
}

CameraManager::Planes CameraManager::GetMainCameraFrustumPlanes(bool forceRefresh) {
  const int frame = engine::Time::frameCount();
  if (!forceRefresh && mMainFrustumPlanes.Frame == frame && mMainFrustumPlanes.Planes) return mMainFrustumPlanes.Planes;
  engine::Camera* camera = Main();
  if (!camera) {
    // Nothing to compute from: an empty answer, and the next call of this frame tries again.
    static const Planes kEmpty = std::make_shared<const std::vector<engine::Plane>>();
    return kEmpty;
  }
  mMainFrustumPlanes.Frame = frame;
  // Builds a new array instead of refilling the old one, so holders of earlier planes keep them
  // unchanged and the script binding can detect new planes by comparing pointers.
  mMainFrustumPlanes.Planes =
      std::make_shared<const std::vector<engine::Plane>>(engine::GeometryUtility::CalculateFrustumPlanes(camera));
  return mMainFrustumPlanes.Planes;
}

}  // namespace Vorkelgame::Core::Runtime
