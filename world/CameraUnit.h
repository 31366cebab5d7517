#pragma once
// Camera component that registers its camera with the camera registry under `cameraType` while it
// is enabled (-1, the default, registers nothing), and runs timed command buffers: a buffer added
// for a duration stays on the camera at its event until that much game time has passed and at least
// one frame has been drawn with it, then it is removed and its completion action is called once.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Vorkelgame {

class CameraUnit : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.CameraUnit")
 public:
  int cameraType = -1;

  engine::Camera* camera() const;
  // Adds the buffer to the camera at the event for `duration` seconds (0: one frame). False
  // without a camera or buffer.
  bool AddCommandBuffer(engine::CameraEvent evt, engine::CommandBuffer* buffer, float duration,
                        std::function<void()> onComplete = {});
  // Takes the buffer off at once, without its completion action.
  void RemoveCommandBuffer(engine::CommandBuffer* buffer);
  int timedBufferCount() const { return static_cast<int>(mTimed.size()); }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Timed {
    engine::CameraEvent evt;
    engine::Ref<engine::CommandBuffer> buffer;
    double until;
    int frame;
    std::function<void()> onComplete;
  };
  void RemoveAll();

  std::vector<Timed> mTimed;
  int mRegistered = -1;
};

}  // namespace Vorkelgame
