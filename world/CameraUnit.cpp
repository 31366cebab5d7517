/*
 * Ties a camera to the registry while the component is enabled and expires its timed command
 * buffers in LateUpdate. Each timed entry holds the buffer, its event, an end time and the frame
 * it was added in; both time and frame must have passed before the entry leaves the list.
 */
#include "world/CameraUnit.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldArchive.h"
#include "world/CameraManager.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<CameraUnit>(), true);
}

engine::Camera* CameraUnit::camera() const { return GetComponent<engine::Camera>(); }

void CameraUnit::OnEnable() {
  engine::Camera* cam = camera();
  if (cam && cameraType >= 0) {
    CameraManager::Instance().Register(cameraType, cam);
    mRegistered = cameraType;
  }
}

void CameraUnit::OnDisable() {
  // Uses the number stored at OnEnable, so changing cameraType in between still clears the right
  // entry.
  if (mRegistered >= 0) CameraManager::Instance().Unregister(mRegistered, camera());
  mRegistered = -1;
}

bool CameraUnit::AddCommandBuffer(engine::CameraEvent evt, engine::CommandBuffer* buffer, float duration,
                                  std::function<void()> onComplete) {
  engine::Camera* cam = camera();
  if (!cam || !buffer || buffer->IsDestroyed()) return false;
  cam->AddCommandBuffer(evt, buffer);
  // A negative duration counts as 0.
  mTimed.push_back(Timed{evt, buffer, engine::Time::time() + (duration > 0.0f ? duration : 0.0f),
                         engine::Time::frameCount(), std::move(onComplete)});
  return true;
}

void CameraUnit::RemoveCommandBuffer(engine::CommandBuffer* buffer) {
  engine::Camera* cam = camera();
  std::erase_if(mTimed, [&](const Timed& t) {
    // One buffer may have been added several times; every matching entry is removed, each at its
    // own event.
    if (t.buffer.get() != buffer) return false;
    if (cam && buffer) cam->RemoveCommandBuffer(t.evt, buffer);
    return true;
  });
}

void CameraUnit::LateUpdate() {
  if (mTimed.empty()) return;
  const double now = engine::Time::time();
  const int frame = engine::Time::frameCount();
  std::vector<std::function<void()>> done;
  engine::Camera* cam = camera();
  std::erase_if(mTimed, [&](Timed& t) {
    // The frame test keeps a zero-duration buffer for one drawing: added in frame 100, it survives
    // that frame's LateUpdate and goes in frame 101.
    if (t.frame >= frame || now < t.until) return false;
    if (cam && t.buffer) cam->RemoveCommandBuffer(t.evt, t.buffer.get());
    if (t.onComplete) done.push_back(std::move(t.onComplete));
    return true;
  });
  // Called after the list is settled: an action may add a new buffer.
  for (auto& fn : done) {
    // Caught one by one, so a failing action does not stop the ones after it.
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}

void CameraUnit::RemoveAll() {
  engine::Camera* cam = camera();
  for (const Timed& t : mTimed)
    if (cam && t.buffer) cam->RemoveCommandBuffer(t.evt, t.buffer.get());
  mTimed.clear();
}

void CameraUnit::OnDestroy() { RemoveAll(); }

void CameraUnit::Fields(engine::FieldArchive& a) { a("cameraType", cameraType); }

}  // namespace Vorkelgame
