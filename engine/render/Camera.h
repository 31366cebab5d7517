#pragma once
// A camera: projection, viewport and target as recorded state, the conversions between world, screen
// and viewport points, command buffers at camera events, and rendering on request through the software
// rasterizer. Screen points are pixels from the lower left of the target; their z is the distance in
// front of the camera in world units.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Lighting.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera : public Behaviour {
  ENGINE_TYPE("engine.Camera")
 public:
  Camera();

  static Camera* main();
  // The camera rendering now (null outside a camera's render).
  static Camera* current();
  static void SetCurrent(Camera* camera);
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int m) { cullingMask_ = m; }
  int eventMask() const { return eventMask_; }
  void set_eventMask(int m) { eventMask_ = m; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float f) { fieldOfView_ = f; }
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool o) { orthographic_ = o; }
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s) { orthographicSize_ = s; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float n) { near_ = n; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float f) { far_ = f; }
  // Normalized viewport rectangle (clamped to 0..1 when used).
  Rect rect() const { return rect_; }
  void set_rect(const Rect& r) { rect_ = r; }
  Rect pixelRect() const;
  void set_pixelRect(const Rect& r);
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  void set_aspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }
  RenderTexture* targetTexture() const;
  void set_targetTexture(RenderTexture* rt);
  bool allowHDR() const { return allowHDR_; }
  void set_allowHDR(bool on) { allowHDR_ = on; }
  bool allowMSAA() const { return allowMSAA_; }
  void set_allowMSAA(bool on) { allowMSAA_ = on; }
  bool useOcclusionCulling() const { return occlusion_; }
  void set_useOcclusionCulling(bool on) { occlusion_ = on; }
  DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
  void set_depthTextureMode(DepthTextureMode m) { depthTextureMode_ = m; }
  // Renders into an intermediate texture even when no image effect asks for one (command buffers
  // that read the camera target need it).
  bool forceIntoRenderTexture() const { return forceIntoRT_; }
  void set_forceIntoRenderTexture(bool on) { forceIntoRT_ = on; }
  const std::vector<float>& layerCullDistances() const { return layerCullDistances_; }
  void set_layerCullDistances(std::vector<float> d);

  // View matrix (camera space looks down -z); set one to override, ResetWorldToCameraMatrix to drop it.
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix() { customView_ = false; }
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { customProjection_ = false; }
  // The projection whose near plane is `clipPlane` (view space; points with a positive distance are kept).
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  Vector3 WorldToScreenPoint(const Vector3& p) const;
  Vector3 ScreenToWorldPoint(const Vector3& p) const;
  Vector3 WorldToViewportPoint(const Vector3& p) const;
  Vector3 ViewportToWorldPoint(const Vector3& p) const;
  Vector3 ScreenToViewportPoint(const Vector3& p) const;
  Vector3 ViewportToScreenPoint(const Vector3& p) const;
  // A ray from the near plane through the point.
  Ray ScreenPointToRay(const Vector3& p) const;
  Ray ViewportPointToRay(const Vector3& p) const;

  void AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
  void RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
  void RemoveCommandBuffers(CameraEvent evt);
  void RemoveAllCommandBuffers();
  std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent evt) const;
  int commandBufferCount() const;

  // The rendering path asked for: it decides which lights "lit" passes compute per pixel (Lighting.h).
  RenderingPath renderingPath() const { return renderingPath_; }
  void set_renderingPath(RenderingPath p) { renderingPath_ = p; }
  RenderingPath actualRenderingPath() const { return ActualRenderingPath(renderingPath_); }

  // Renders now with pixels, into the target texture (or the screen buffer): the camera's render of
  // the render pass (RenderPass.h).
  void Render();
  // Images drawn so far (by Render, or by the frame's pass when it draws pixels).
  int renderCount() const { return renderCount_; }
  void CountRender() { ++renderCount_; }

  // Replacement-shader rendering: while set, each renderer is drawn with the replacement shader's pass
  // whose tag value (of `tag`) equals its material's; renderers without a matching pass are skipped.
  // An empty tag draws every renderer with pass 0. The material's property values are kept.
  void SetReplacementShader(Shader* shader, const std::string& tag);
  void ResetReplacementShader();
  Shader* replacementShader() const;
  const std::string& replacementTag() const { return replacementTag_; }
  // Render() once with the replacement, then the previous replacement again.
  void RenderWithShader(Shader* shader, const std::string& tag);

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Point on the line through the screen point at view depth `distance`.
  Vector3 Unproject(const Vector3& screen) const;

  float depth_ = 0.0f;
  int cullingMask_ = -1;
  int eventMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.192156866f, 0.3019608f, 0.4745098f, 0.0f};
  float fieldOfView_ = 60.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect rect_{0, 0, 1, 1};
  float aspect_ = 0.0f;
  Ref<RenderTexture> target_;
  bool allowHDR_ = true;
  bool allowMSAA_ = true;
  bool occlusion_ = true;
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
  bool forceIntoRT_ = false;
  std::vector<float> layerCullDistances_ = std::vector<float>(32, 0.0f);
  bool customView_ = false;
  Matrix4x4 view_;
  bool customProjection_ = false;
  Matrix4x4 projection_;
  std::map<CameraEvent, std::vector<Ref<CommandBuffer>>> buffers_;
  int renderCount_ = 0;
  Ref<Shader> replacement_;
  std::string replacementTag_;
  RenderingPath renderingPath_ = RenderingPath::UsePlayerSettings;
};

// Frustum tests.
class GeometryUtility {
 public:
  // Left, right, bottom, top, near, far; normals point into the frustum.
  static std::vector<Plane> CalculateFrustumPlanes(const Camera* camera);
  static std::vector<Plane> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
  // True when the box lies at least partly inside every plane.
  static bool TestPlanesAABB(const std::vector<Plane>& planes, const Bounds& bounds);
};

}  // namespace engine
