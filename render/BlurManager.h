#pragma once
// The blur service: captures what a camera draws into a down-sampled, blurred render texture
// through a command buffer after the transparent pass, and tells the caller once that frame has
// passed. The UI camera is the camera that draws the "UI" layer (other than the main camera); the
// main camera is the camera registry's. Kept across scene loads. Main thread only.
#include <functional>

#include "engine/core/Object.h"
#include "foundation/GameObjectSingleton.h"

namespace engine {
class Camera;
class CommandBuffer;
class Material;
class RenderTexture;
}  // namespace engine

namespace Vorkelgame {

class BlurManager : public GameObjectSingleton<BlurManager> {
  ENGINE_TYPE("Vorkelgame.BlurManager")
 public:
  static constexpr const char* ShaderName = "Hidden/vorkelgame/ImageEffect/Blur";
  using Callback = std::function<void()>;

  // Releases any previous capture, then captures the UI camera (includeUI) or the main camera into a
  // new temporary render texture of the camera's pixel size shifted right by `downSample` bits,
  // blurred `applyCount` times. Returns the texture at once (null without a camera); `callback` is
  // called once when the buffer's frame has passed.
  engine::RenderTexture* Blur(int downSample, int applyCount, bool includeUI, Callback callback);
  // Returns the current capture's texture to the pool and forgets it.
  void Release();

  engine::RenderTexture* current() const { return mTexture.get(); }
  engine::CommandBuffer* buffer() const { return mBuffer.get(); }
  engine::Camera* camera() const { return mCamera.get(); }
  engine::Material* material();

  static engine::Camera* UICamera();

 protected:
  void LateUpdate() override;
  void onDestroy() override;

 private:
  void RemoveBuffer();

  engine::Ref<engine::RenderTexture> mTexture;
  engine::Ref<engine::CommandBuffer> mBuffer;
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::Material> mMaterial;
  Callback mCallback;
  int mFrame = -1;
};

}  // namespace Vorkelgame
