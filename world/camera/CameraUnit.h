#pragma once
// Component of every scene camera: on waking it trims the camera's culling mask to what a camera of
// its type may draw and registers the camera with the registry under its type (unregistered when
// destroyed). It owns the command buffers render features attach to its camera: while any is
// attached the camera renders into an intermediate texture, and timed buffers are removed after a
// number of frames, then their callback is called.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/Component.h"
#include "world/camera/CameraManager.h"

namespace engine {
class Camera;
}

namespace Vorkelgame::Core::Runtime {

class CameraUnit : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Core.Runtime.CameraUnit")
 public:
  using ECameraType = CameraManager::ECameraType;

  class CommandBufferInfo {
   public:
    CommandBufferInfo(engine::CommandBuffer* buffer, int duration, engine::CameraEvent cEvent, std::function<void()> callback);
    engine::Ref<engine::CommandBuffer> Buffer;
    engine::CommandBuffer* Key = nullptr;  // the buffer as added (its timer's key)
    int Duration = 0;                      // frames
    int StartFrame = 0;
    engine::CameraEvent Event;
    std::function<void()> Callback;  // may be empty
  };

  ECameraType CameraType = ECameraType::None;

  // The camera of this object (fetched again when the cached one is gone).
  engine::Camera* Camera();
  // Bit of the registry's "Ignore" layer (bit 31 when the project has none).
  int m_IgnoreLayer() const;

  // Attaches the buffer at the event. False without a camera or buffer, and when the buffer is
  // already attached at that event through this unit (a second add would outlive its release).
  bool AddCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer);
  // Attaches it and removes it after `duration` frames (0: at the end of this frame), then calls
  // the callback. False (the buffer stays attached, untimed or with its first timer) for a negative
  // duration or a buffer that already has a timer.
  bool AddCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer, int duration, std::function<void()> callback);
  // Detaches one occurrence, clears and releases the buffer (do not use it afterwards); its timer
  // is dropped without its callback. False when the buffer is not attached at that event.
  bool RemoveCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer);
  // Sets the camera's culling mask by type.
  void verfyLayer();

  int timedBufferCount() const { return static_cast<int>(mBufferTimer.size()); }
  int mask(int which) const;  // 0 UI, 1 UIHide, 2 ShowModel, 3 ShowModelScene, 4 PostProcessing, 5 ShowModelPostProcessing

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Expiry();
  void ExpirePass();
  std::vector<CommandBufferInfo>::iterator FindTimer(const engine::CommandBuffer* key);

  engine::Ref<engine::Camera> m_Camera;
  std::map<engine::CameraEvent, std::vector<engine::Ref<engine::CommandBuffer>>> mCommandBuffers;
  // Timers in the order they were added (the expiry pass walks them so); few at a time.
  std::vector<CommandBufferInfo> mBufferTimer;
  std::vector<CommandBufferInfo> mRemoveList;
  int m_UIMask = -1, m_UIHideMask = -1, m_ShowModelMask = -1, m_ShowModelSceneMask = -1, m_PostProcessing = -1,
      m_ShowModelPostProcessing = -1;
};

}  // namespace Vorkelgame::Core::Runtime

namespace Vorkelgame {
using Core::Runtime::CameraUnit;
}
