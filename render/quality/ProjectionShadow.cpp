/*
 * Builds, fits and releases the camera, projector, texture and material behind the projected
 * shadows. set_QualityLevel and OnEnable both lead to SetUp, which creates what is missing and
 * links it: camera into texture, texture into material, material onto projector. LateUpdate then
 * calls SyncCamera once the component has moved far enough for the last fit to go stale. Clear
 * drops texture and material but only deactivates the camera and projector objects, which the next
 * SetUp reuses and OnDestroy destroys. A zero mOldPosition stands for "not fitted yet", so
 * resetting it in Clear brings a new fit.
 */
#include "render/quality/ProjectionShadow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/ShaderHelper.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "world/camera/CameraManager.h"
#include "world/spatial/QuadTreeManager.h"

namespace Vorkelgame::Quality::Runtime {
namespace {

// A hidden, unsaved object with one component of T.
template <class T>
T* HiddenObject(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  // Objects with this flag outlive scene changes, so the component has to destroy them itself in
  // OnDestroy.
  go->set_hideFlags(engine::HideFlags::HideAndDontSave);
  T* c = go->AddComponent<T>();
  c->set_hideFlags(engine::HideFlags::HideAndDontSave);
  return c;
}

// Takes the first supported format in the listed order, one byte per pixel before two: at 2048²
// that is 4 MB against 8 MB.
engine::RenderTextureFormat ShadowFormat() {
  using F = engine::RenderTextureFormat;
  for (F f : {F::R8, F::RGB565, F::ARGB4444})
    if (engine::SupportsRenderTextureFormat(f)) return f;
  return F::Default;
}

}  // namespace

int ProjectionShadow::COLOR_PROPERTY() {
  static const int id = engine::Shader::PropertyToID("_Color");
  return id;
}

// These return null until SetUp has built the object. After Clear the texture and material are
// null again, while camera and projector remain.
engine::Camera* ProjectionShadow::projectionCamera() const { return mProjectionCamera.get(); }
engine::Projector* ProjectionShadow::projector() const { return mProjector.get(); }
engine::RenderTexture* ProjectionShadow::projectionTexture() const { return mProjectionRT.get(); }
engine::Material* ProjectionShadow::projectionMaterial() const { return mProjectionMat.get(); }

int ProjectionShadow::TextureSize(int level) { return level <= 0 ? 0 : level == 1 ? 1024 : 2048; }

void ProjectionShadow::set_QualityLevel(int level) {
  // The level must be stored first, because SetUp takes the texture size from QualityLevel().
  QualityFeatureUnitBase::set_QualityLevel(level);
  // If set_enabled runs OnEnable, SetUp clears the flag and is not repeated here. If the unit was
  // already on, as when going from level 1 to 2, the flag is still set and SetUp is called
  // directly to resize the texture.
  mDirty = true;
  set_enabled(level > 0);
  if (enabled() && mDirty) SetUp();
  mDirty = false;
}

void ProjectionShadow::OnEnable() { SetUp(); }

void ProjectionShadow::OnDisable() { Clear(); }

void ProjectionShadow::SetUp() {
  if (!m_ReplaceShader) m_ReplaceShader = engine::Ref<engine::Shader>(ShaderHelper::Find(ReplaceShaderName));
  if (!m_ProjectorShader) m_ProjectorShader = engine::Ref<engine::Shader>(ShaderHelper::Find(ProjectorShaderName));
  const int size = TextureSize(QualityLevel());
  // Without both shaders, a light and a size above 0 the component switches itself off; the next
  // set_QualityLevel above 0 enables it and tries again.
  if (!m_ReplaceShader || !m_ProjectorShader || !MainLight || size <= 0) {
    mDirty = false;
    set_enabled(false);
    return;
  }
  // Texture of the level's size.
  if (mProjectionRT && mProjectionRT->width() != size) {
    // The camera must let go of the old texture before it is destroyed; the new one is attached
    // further down.
    if (mProjectionCamera) mProjectionCamera->set_targetTexture(nullptr);
    engine::Object::DestroyImmediate(mProjectionRT.get());
    mProjectionRT.reset();
  }
  if (!mProjectionRT) {
    auto* rt = engine::RenderTexture::Create(size, size, 0, ShadowFormat());
    rt->set_name("Projector Shadowmap");
    rt->set_antiAliasing(1);
    rt->set_useMipMap(false);
    rt->Create();
    rt->set_wrapMode(engine::TextureWrapMode::Repeat);
    rt->set_hideFlags(engine::HideFlags::HideAndDontSave);
    mProjectionRT = engine::Ref<engine::RenderTexture>(rt);
  }
  // Camera.
  engine::Camera* main = Vorkelgame::Core::Runtime::CameraManager::Instance().Main();
  if (!mProjectionCamera) {
    engine::Camera* cam = HiddenObject<engine::Camera>("ShadowCamera");
    cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
    // Texels no caster covers stay zero in every channel.
    cam->set_backgroundColor(engine::Color(0, 0, 0, 0));
    cam->set_orthographic(true);
    cam->SetReplacementShader(m_ReplaceShader.get(), ReplaceShaderTag);
    cam->set_cullingMask(ProjectionLayer);
    if (main) {
      cam->set_nearClipPlane(main->nearClipPlane());
      cam->set_farClipPlane(main->farClipPlane());
    }
    mProjectionCamera = engine::Ref<engine::Camera>(cam);
  }
  // The map is drawn before the main camera uses it in the same frame.
  if (main) mProjectionCamera->set_depth(main->depth() - 1.0f);
  mProjectionCamera->set_targetTexture(mProjectionRT.get());
  mProjectionCamera->gameObject()->SetActive(true);
  if (MainLight->transform()) mProjectionCamera->transform()->set_rotation(MainLight->transform()->rotation());
  // Material.
  if (!mProjectionMat) {
    engine::Material* m = engine::Material::Create(m_ProjectorShader.get());
    m->set_hideFlags(engine::HideFlags::HideAndDontSave);
    mProjectionMat = engine::Ref<engine::Material>(m);
  }
  // Set on every pass, since the texture may have just been replaced; a changed ShadowColor is
  // picked up here too.
  mProjectionMat->SetTexture("_MainTex", mProjectionRT.get());
  mProjectionMat->SetColor(COLOR_PROPERTY(), ShadowColor);
  // Projector.
  if (!mProjector) {
    engine::Projector* p = HiddenObject<engine::Projector>("ShadowProjector");
    p->set_ignoreLayers(IgnoreLayers);
    p->set_orthographic(true);
    // Same depth range as the camera, so that the projection covers the depth the map was drawn
    // with.
    p->set_nearClipPlane(mProjectionCamera->nearClipPlane());
    p->set_farClipPlane(mProjectionCamera->farClipPlane());
    // Stays inactive until its material is assigned below.
    p->gameObject()->SetActive(false);
    mProjector = engine::Ref<engine::Projector>(p);
  }
  mProjector->set_material(mProjectionMat.get());
  mProjector->gameObject()->SetActive(true);
  mDirty = false;
}

void ProjectionShadow::Clear() {
  if (mProjectionMat) {
    // The projector outlives the material, so its reference is removed before the material is
    // destroyed.
    if (mProjector) mProjector->set_material(nullptr);
    engine::Object::DestroyImmediate(mProjectionMat.get());
    mProjectionMat.reset();
  }
  if (mProjector && mProjector->gameObject()) mProjector->gameObject()->SetActive(false);
  if (mProjectionCamera) {
    if (mProjectionCamera->gameObject()) mProjectionCamera->gameObject()->SetActive(false);
    mProjectionCamera->set_targetTexture(nullptr);
  }
  if (mProjectionRT) {
    engine::Object::DestroyImmediate(mProjectionRT.get());
    mProjectionRT.reset();
  }
  mOldPosition = engine::Vector3::zero();
  mSyncDistance = 0.0f;
}

void ProjectionShadow::OnDestroy() {
  // The base call runs Clear, which still works on the camera and projector, and unregisters the
  // unit; only then can the hidden objects go.
  QualityFeatureUnitBase::OnDestroy();
  // The hidden objects live as long as the component.
  if (mProjectionCamera && mProjectionCamera->gameObject()) engine::Object::Destroy(mProjectionCamera->gameObject());
  if (mProjector && mProjector->gameObject()) engine::Object::Destroy(mProjector->gameObject());
  mProjectionCamera.reset();
  mProjector.reset();
}

void ProjectionShadow::LateUpdate() {
  if (!mProjectionCamera || !mProjector || !transform()) return;
  const engine::Vector3 pos = transform()->position();
  // Refits on the first run, on any change of height, or after a move of at least mSyncDistance.
  if (mOldPosition != engine::Vector3::zero() && pos.y == mOldPosition.y &&
      engine::Vector3::Distance(pos, mOldPosition) < mSyncDistance)
    return;
  SyncCamera();
}

void ProjectionShadow::SyncCamera() {
  auto& tree = Vorkelgame::Core::QuadTree::Runtime::QuadTreeManager::Instance();
  const engine::Vector3 c = tree.CameraVisualAreaCenter();
  // Leaves before mOldPosition is written, so after a Clear the fit is tried again each frame
  // until the visible area and the light are available.
  if (c == engine::Vector3::zero() || !MainLight || !MainLight->transform()) return;
  engine::Transform* cam = mProjectionCamera->transform();
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 f = MainLight->transform()->forward();
  // Steps back from the centre against the light, as far as the component is from that centre.
  // With the component at (0, 30, 0), the centre at (0, 0, 40) and light pointing straight down,
  // the distance is 50 and the camera goes to (0, 50, 40).
  cam->set_position(c - f * engine::Vector3::Distance(pos, c));
  mOldPosition = pos;
  const auto q = tree.CameraVisualArea();
  // A quarter of the area's shorter side: a 40 by 24 area is refitted after a move of 6. The
  // rectangle's Y is world Z, as the corners below show.
  mSyncDistance = 0.25f * std::min(q.MaxX - q.MinX, q.MaxY - q.MinY);
  // Starts inverted so that the first corner replaces both bounds; lowest() is needed because
  // min() of a float is a small positive number.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (const engine::Vector3& corner : {engine::Vector3(q.MinX, c.y, q.MinY), engine::Vector3(q.MinX, c.y, q.MaxY),
                                        engine::Vector3(q.MaxX, c.y, q.MaxY), engine::Vector3(q.MaxX, c.y, q.MinY)}) {
    // Camera space depends on the position set above, so the camera must be moved before the
    // corners are measured.
    const engine::Vector3 l = cam->InverseTransformPoint(corner);
    minX = std::min(minX, l.x);
    maxX = std::max(maxX, l.x);
    minY = std::min(minY, l.y);
    maxY = std::max(maxY, l.y);
  }
  // With the view axis inside the area this is the full extent: -20 to 20 and -12 to 12 give 40 by
  // 24, hence aspect 1.67 and half height 12. NaN corners never replace the starting bounds, so
  // the sum overflows to infinity and is rejected below.
  const float width = std::fabs(minX) + std::fabs(maxX), height = std::fabs(minY) + std::fabs(maxY);
  // An area that is not a finite rectangle (no ground under the view) keeps the last fit.
  if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
  mProjectionCamera->set_aspect(width / height);
  mProjectionCamera->set_orthographicSize(height * 0.5f);
  mProjector->set_aspectRatio(width / height);
  mProjector->set_orthographicSize(height * 0.5f);
  // The projector must share the camera's pose and size, or the shadows would land beside their
  // casters.
  mProjector->transform()->set_position(cam->position());
  mProjector->transform()->set_rotation(cam->rotation());
}

void ProjectionShadow::Fields(engine::FieldArchive& a) {
  a("ProjectionLayer", ProjectionLayer);
  a("IgnoreLayers", IgnoreLayers);
  MainLight.Field(a, "MainLight");
  a("ShadowColor", ShadowColor);
}

}  // namespace Vorkelgame::Quality::Runtime
