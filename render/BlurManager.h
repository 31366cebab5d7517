#pragma once
// The blur service: captures what the main camera (or the UI camera) draws into a down-sampled,
// blurred render texture through a one-frame command buffer that the camera's unit attaches after
// the transparent pass, and tells the caller once that frame has passed. The blur shader comes from
// the shader registry (pass 0 copies, pass 1 blurs at the "_MainTex_TexelSize" texel). Kept across
// scene loads. Main thread only.
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "foundation/GameObjectSingleton.h"

namespace engine {
class Camera;
class CommandBuffer;
class Material;
}  // namespace engine

namespace Vorkelgame {

class BlurManager : public GameObjectSingleton<BlurManager> {
  ENGINE_TYPE("Vorkelgame.Core.Runtime.BlurManager")
 public:
  static constexpr const char* mShaderName = "Hidden/vorkelgame/ImageEffect/Blur";
  static constexpr const char* ShaderName = mShaderName;
  enum class PassSettings : int { Copy = 0, Blur = 1 };
  using Callback = std::function<void()>;

  // Takes a pending capture off its camera unit (its callback dropped with a warning) and releases
  // the previous texture, then captures the UI camera (includeUI) or the main camera into a new
  // temporary render texture of the camera's pixel size shifted right by `downSample` bits, blurred
  // `applyCount` times. Returns the texture at once; null, with a log, without the camera, its unit
  // or the blur shader. `callback` (may be empty) is called once after the buffer's frame.
  engine::RenderTexture* Blur(int downSample, int applyCount, bool includeUI, Callback callback);
  // Takes a pending capture off its unit (its callback dropped), returns the texture to the pool
  // and forgets it. Harmless when there is none.
  void Release();

  engine::RenderTexture* current() const { return mScreenShot.get(); }
  // The pending capture's buffer (null once its frame has passed).
  engine::CommandBuffer* buffer() const { return mBuffer.get(); }
  engine::Camera* camera() const { return mCamera.get(); }
  // The blur material (null while the registry has no blur shader).
  engine::Material* material();

 protected:
  void onDestroy() override;

 private:
  void CancelPending();
  void OnFinish();

  engine::Ref<engine::RenderTexture> mScreenShot;
  engine::Ref<engine::CommandBuffer> mBuffer;
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::Material> mMaterial;
  Callback mCallback;
  // Bumped per capture so a finish of a capture taken off its unit is ignored.
  unsigned mRequest = 0;
};

}  // namespace Vorkelgame
