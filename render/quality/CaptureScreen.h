#pragma once
// A copy of a camera's image taken just before its transparent objects are drawn, published as the
// global texture "_CaptureScreen". Units register per camera; one copy per camera serves them all
// and exists only while some unit holds it.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/CommandBuffer.h"
#include "foundation/Countor.h"
#include "foundation/Singleton.h"

namespace engine {
class Camera;
}

namespace Vorkelgame::Quality::Runtime {

class QualityFeatureUnitBase;

class CaptureScreen : public Vorkelgame::Singleton<CaptureScreen> {
 public:
  static int CaptureScreenTexID();
  static constexpr engine::CameraEvent CaptureScreenType = engine::CameraEvent::BeforeForwardAlpha;

  // The count is the number of units holding the copy of the camera.
  class CommandBufferCountor : public Vorkelgame::Countor {
   public:
    engine::Ref<engine::CommandBuffer> Buffer;
    engine::Ref<engine::Camera> CBCamera;
  };

  // Makes sure the camera has a copy and the unit holds it once.
  void Register(QualityFeatureUnitBase* unit, engine::Camera* camera);
  // The unit gives up every copy it holds; a copy nobody holds is detached and disposed.
  void UnRegister(QualityFeatureUnitBase* unit);

  // The capture buffer of a camera (null without a copy), and the number of cameras with one.
  engine::CommandBuffer* BufferOf(const engine::Camera* camera) const;
  int CameraCount() const { return static_cast<int>(mCommandBuffers.size()); }
  int HolderCount(const engine::Camera* camera) const;

 private:
  struct Entry {
    // The camera as given (compared only; never read after it died) and its live handle.
    const engine::Camera* key;
    std::unique_ptr<CommandBufferCountor> counter;
  };
  std::vector<Entry> mCommandBuffers;
  // By unit instance id: the counters the unit holds.
  std::map<int, std::vector<CommandBufferCountor*>> mCommandBuffersRefs;
};

}  // namespace Vorkelgame::Quality::Runtime
