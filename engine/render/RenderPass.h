#pragma once
// The render pass of a frame: every enabled camera renders in depth order (order of enabling among
// equal depths). A camera's render:
//   OnPreCull of its object's behaviours; culling by layer mask and view volume, which marks each
//   drawn renderer visible and calls OnWillRenderObject on its object (Camera::current() is the
//   camera); OnPreRender; then, when pixels are drawn: clear, the buffers of the events before the
//   opaque queue, the opaque queue (render queue up to 2500), the projectors (ProjectorRendering.h),
//   the buffers after it, the BeforeForwardAlpha buffers, the transparent queue and the drawers
//   (canvases), the remaining buffers; OnPostRender; last, the temporaries its buffers left are released.
// After all cameras, renderers seen by no camera since the previous pass become invisible
// (OnBecameInvisible) and newly seen ones visible (OnBecameVisible).
// A pass whose cameras cull exactly as in the last pass (nothing culling depends on changed) with no
// OnWillRenderObject to call keeps the last pass's visibility without walking the drawn renderers.
// The frame's pass draws pixels only when the device profile asks (DeviceProfile::drawPixels);
// Camera::Render always does.
namespace engine {

class Camera;
class Renderer;

class RenderPass {
 public:
  // Puts the pass into the frame loop (done when a camera is enabled).
  static void Ensure();
  // One frame's pass (the frame loop runs it in its render phase).
  static void RenderFrame();
  // One camera, as described above.
  static void RenderCamera(Camera* camera, bool drawPixels);
  // Frame passes run since the engine started.
  static int frameCount();
  // Marks a renderer drawn by a camera now (culling).
  static void MarkSeen(Renderer* renderer);
};

}  // namespace engine
