/*
 * Keeps the list of enabled cameras, builds view and projection matrices, and converts points
 * between world, screen and viewport space. The conversions all rest on pixelRect,
 * worldToCameraMatrix and projectionMatrix, so a custom matrix or a new target affects every one
 * of them. Drawing itself is handed to RenderPass, while command buffers and the replacement
 * shader are state held here. The frustum helpers at the end take planes from the same matrices
 * and test boxes against them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetRef.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Cameras {
  std::vector<Ref<Camera>> enabled;
  Camera* current = nullptr;
  int epoch = -1;
};

// Gives the shared list after dropping cameras that no longer exist. A new epoch resets the list
// and the current camera together. As a call can erase entries, don't call it again while looping
// over the list.
Cameras& C() {
  static Cameras c;
  int now = PlayerEpoch();
  if (c.epoch != now) {
    c = Cameras{};
    c.epoch = now;
  }
  std::erase_if(c.enabled, [](const Ref<Camera>& r) { return !r; });
  return c;
}

}  // namespace

Camera::Camera() = default;

// The first match in order of enabling wins when several cameras carry the tag.
Camera* Camera::main() {
  for (auto& r : C().enabled)
    if (r->gameObject() && r->gameObject()->CompareTag("MainCamera") && r->isActiveAndEnabled()) return r.get();
  return nullptr;
}

Camera* Camera::current() { return C().current; }
void Camera::SetCurrent(Camera* camera) { C().current = camera; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (auto& r : C().enabled)
    if (r->isActiveAndEnabled()) out.push_back(r.get());
  return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() {
  RenderPass::Ensure();
  auto& c = C();
  // The search keeps a camera from being listed twice, which would make allCameras return it
  // twice.
  if (std::find(c.enabled.begin(), c.enabled.end(), Ref<Camera>(this)) == c.enabled.end()) c.enabled.emplace_back(this);
}

void Camera::OnDisable() {
  auto& c = C();
  std::erase_if(c.enabled, [this](const Ref<Camera>& r) { return r.get() == this; });
}

RenderTexture* Camera::targetTexture() const { return target_.get(); }
void Camera::set_targetTexture(RenderTexture* rt) { target_ = Ref<RenderTexture>(rt); }

void Camera::set_layerCullDistances(std::vector<float> d) {
  // The list ends up with exactly 32 entries: a shorter one is padded with 0 and a longer one is
  // cut.
  d.resize(32, 0.0f);
  layerCullDistances_ = std::move(d);
}

Rect Camera::pixelRect() const {
  float W, H;
  if (RenderTexture* rt = target_.get()) {
    W = static_cast<float>(rt->width());
    H = static_cast<float>(rt->height());
  } else {
    W = static_cast<float>(Screen::width());
    H = static_cast<float>(Screen::height());
  }
  // Clamping the edges rather than the size cuts off the part outside the target. With x = -0.25,
  // width 1 and a target 800 wide, the edges become 0 and 0.75, giving 600 pixels from 0.
  const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
  return Rect(x0 * W, y0 * H, (x1 - x0) * W, (y1 - y0) * H);
}

void Camera::set_pixelRect(const Rect& r) {
  float W, H;
  if (RenderTexture* rt = target_.get()) {
    W = static_cast<float>(rt->width());
    H = static_cast<float>(rt->height());
  } else {
    W = static_cast<float>(Screen::width());
    H = static_cast<float>(Screen::height());
  }
  // Without a target size there is nothing to divide by, so the old rect stays. Otherwise 400
  // pixels of 1600 are stored as 0.25, unclamped, since pixelRect clamps on reading.
  if (W <= 0 || H <= 0) return;
  rect_ = Rect(r.x / W, r.y / H, r.width / W, r.height / H);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  // A positive stored aspect overrides the one computed from the pixel rect; with no height to
  // divide by, the answer is 1.
  if (aspect_ > 0.0f) return aspect_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (customView_) return view_;
  const Transform* t = transform();
  if (!t) return Matrix4x4::Scale(Vector3(1, 1, -1));
  // The scale of -1 flips z, so points ahead of the camera have negative z in view space. That is
  // why the depths below are written as -z.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, -1)).inverse();
}

void Camera::set_worldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  // From here on the transform no longer affects the view matrix, for as long as the flag is set.
  customView_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  const float a = aspect();
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_, near_,
                            far_);
  return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

void Camera::set_projectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  customProjection_ = true;
}

// Replaces the near plane of the projection with the view-space plane c. The near plane is row 3
// plus row 2, so setting row 2 to c * k minus row 3 makes that sum a multiple of c.
Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& c) const {
  Matrix4x4 p = projectionMatrix();
  // The far corner of the view volume on the side the plane faces, brought back to view space.
  const Vector4 q = p.inverse() * Vector4(c.x >= 0 ? 1.0f : -1.0f, c.y >= 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
  const float d = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
  if (d == 0.0f) return p;
  // This scale keeps that corner on the far plane: c * k gives 2 there and row 3 gives 1, so row 2
  // gives 1, equal to w.
  const float k = 2.0f / d;
  p.m20 = c.x * k - p.m30;
  p.m21 = c.y * k - p.m31;
  p.m22 = c.z * k - p.m32;
  p.m23 = c.w * k - p.m33;
  return p;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(p);
  const Vector4 clip = projectionMatrix() * Vector4(v.x, v.y, v.z, 1.0f);
  const Rect r = pixelRect();
  // With w at zero the divide is impossible, so the middle of the rect stands in.
  if (clip.w == 0.0f) return Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, -v.z);
  const float nx = clip.x / clip.w, ny = clip.y / clip.w;
  // Maps -1..1 onto the rect: nx = 0.5 in a rect 800 wide starting at 0 gives x = 600. The z
  // returned is the distance ahead of the camera in world units, not a depth buffer value.
  return Vector3(r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, -v.z);
}

// Inverse of WorldToScreenPoint, with s.z as the distance ahead of the camera. It finds the
// view-space points under the pixel on the near and far planes, then slides along the line between
// them to the wanted depth, which works for perspective and orthographic projections alike.
Vector3 Camera::Unproject(const Vector3& s) const {
  const Rect r = pixelRect();
  const float nx = r.width > 0 ? (s.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
  const float ny = r.height > 0 ? (s.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
  const Matrix4x4 inv = projectionMatrix().inverse();
  auto unproj = [&](float nz) {
    Vector4 v = inv * Vector4(nx, ny, nz, 1.0f);
    return v.w != 0.0f ? Vector3(v.x / v.w, v.y / v.w, v.z / v.w) : Vector3(v.x, v.y, v.z);
  };
  const Vector3 a = unproj(-1.0f), b = unproj(1.0f);
  const float da = -a.z, db = -b.z;
  // With depths 1 and 101 at the ends, s.z = 51 gives t = 0.5. A depth outside the two ends
  // extrapolates along the same line.
  const float t = db != da ? (s.z - da) / (db - da) : 0.0f;
  const Vector3 view = a + (b - a) * t;
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return Unproject(p); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  const Rect r = pixelRect();
  return Vector3(r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  const Rect r = pixelRect();
  return Vector3(r.x + p.x * r.width, r.y + p.y * r.height, p.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const { return ScreenToViewportPoint(WorldToScreenPoint(p)); }
Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const { return ScreenToWorldPoint(ViewportToScreenPoint(p)); }

Ray Camera::ScreenPointToRay(const Vector3& p) const {
  // The ray starts at depth near_, not at the camera's position, and p.z is ignored.
  const Vector3 a = Unproject(Vector3(p.x, p.y, near_));
  const Vector3 b = Unproject(Vector3(p.x, p.y, far_));
  return Ray(a, b - a);
}

Ray Camera::ViewportPointToRay(const Vector3& p) const { return ScreenPointToRay(ViewportToScreenPoint(p)); }

void Camera::AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
  if (!buffer) return;
  // The same buffer may be added more than once; it is then listed and counted each time.
  buffers_[evt].emplace_back(buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
  auto it = buffers_.find(evt);
  if (it == buffers_.end()) return;
  // Takes out every entry of this buffer, and clears entries whose buffer is gone along the way.
  std::erase_if(it->second, [buffer](const Ref<CommandBuffer>& r) { return !r || r.get() == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent evt) { buffers_.erase(evt); }
void Camera::RemoveAllCommandBuffers() { buffers_.clear(); }

std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent evt) const {
  std::vector<CommandBuffer*> out;
  auto it = buffers_.find(evt);
  if (it == buffers_.end()) return out;
  for (auto& r : it->second)
    if (r) out.push_back(r.get());
  return out;
}

int Camera::commandBufferCount() const {
  int n = 0;
  for (auto& [evt, list] : buffers_)
    for (auto& r : list)
      if (r) ++n;
  return n;
}

void Camera::Render() { RenderPass::RenderCamera(this, true); }

void Camera::SetReplacementShader(Shader* shader, const std::string& tag) {
  replacement_ = shader;
  replacementTag_ = tag;
}

void Camera::ResetReplacementShader() {
  replacement_ = nullptr;
  replacementTag_.clear();
}

Shader* Camera::replacementShader() const { return replacement_.get(); }

void Camera::RenderWithShader(Shader* shader, const std::string& tag) {
  // Copies are needed because SetReplacementShader overwrites both members.
  Ref<Shader> previous = replacement_;
  const std::string previousTag = replacementTag_;
  SetReplacementShader(shader, tag);
  // The destructor puts the old shader and tag back even if Render throws. It holds references to
  // the two copies, so it must be declared after them to be destroyed first.
  struct Restore {
    Camera* camera;
    Ref<Shader>& shader;
    const std::string& tag;
    ~Restore() { camera->SetReplacementShader(shader.get(), tag); }
  } restore{this, previous, previousTag};
  Render();
}

// Custom matrices, the aspect override, layer cull distances, command buffers and the replacement
// shader are not archived.
void Camera::Fields(FieldArchive& a) {
  a("depth", depth_);
  a("cullingMask", cullingMask_);
  a("clearFlags", clearFlags_);
  a("backgroundColor", backgroundColor_);
  a("fieldOfView", fieldOfView_);
  a("orthographic", orthographic_);
  a("orthographicSize", orthographicSize_);
  a("nearClipPlane", near_);
  a("farClipPlane", far_);
  a("rect", rect_);
  a("allowHDR", allowHDR_);
  a("allowMSAA", allowMSAA_);
  a("forceIntoRenderTexture", forceIntoRT_);
  a("renderingPath", renderingPath_);
  AssetField(a, "targetTexture", target_);
}

// ---- GeometryUtility ---------------------------------------------------------------------------

std::vector<Plane> GeometryUtility::CalculateFrustumPlanes(const Camera* camera) {
  // No camera gives an empty list, which TestPlanesAABB lets every box pass.
  if (!camera) return {};
  return CalculateFrustumPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix());
}

std::vector<Plane> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  auto plane = [](Vector4 v) {
    const Vector3 n(v.x, v.y, v.z);
    const float len = n.magnitude();
    if (len == 0.0f) return Plane(Vector3::up(), 0.0f);
    return Plane(n / len, v.w / len);
  };
  // A point is inside when -w <= x, y, z <= w, so row 3 plus or minus another row is a plane
  // facing inwards. The order is left, right, bottom, top, near, far.
  return {plane(r3 + r0), plane(r3 - r0), plane(r3 + r1), plane(r3 - r1), plane(r3 + r2), plane(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(const std::vector<Plane>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The box corner farthest along the normal.
    const Vector3 c = b.center, e = b.extents;
    // r is the box's reach along the normal. For normal (1, 0, 0), distance 0, centre x = -2 and
    // extent 1, the sum is -1, so the whole box lies outside. A box beyond a frustum edge can
    // still pass, as each plane is tested alone.
    const float r = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
    if (Vector3::Dot(p.normal, c) + p.distance + r < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
