/*
 * Draws the reflection while a camera is in the middle of its own rendering. OnWillRenderObject
 * gets the texture and a hidden camera from PrepareCamera, copies the viewer's settings, lets
 * PlanarReflection::Apply set the mirrored view and clipped projection, renders, and hands the
 * texture to the materials. Hidden cameras are kept per viewer, but one texture serves all viewers
 * and holds the latest render. OnDisable frees both, and the next draw builds them again.
 */
#include "render/GodFX_Mirror.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/PlanarReflection.h"

using engine::Vector3;
using Vorkelgame::PlanarReflection;

engine::Camera* GodFX_Mirror::ReflectionCameraFor(engine::Camera* viewer) const {
  for (const auto& [v, r] : m_ReflectionCameras)
    if (v.get() == viewer) return r.get();
  return nullptr;
}

// The texture is remade when it is missing or m_TextureSize has changed since it was made: going
// from 256 to 512 destroys the old one first, so the size may be edited while running.
engine::Camera* GodFX_Mirror::PrepareCamera(engine::Camera* viewer) {
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    if (m_ReflectionTexture) engine::Object::DestroyImmediate(m_ReflectionTexture.get());
    engine::RenderTexture* rt = engine::RenderTexture::Create(m_TextureSize, m_TextureSize, 16);
    rt->set_name("__MirrorReflection" + std::to_string(GetInstanceID()));
    rt->set_isPowerOfTwo(true);
    rt->set_hideFlags(engine::HideFlags::DontSave);
    m_ReflectionTexture = rt;
    m_OldReflectionTextureSize = m_TextureSize;
  }
  // Pairs with a null side go before the lookup, so a viewer whose reflection camera is gone gets
  // a new one below instead of a null.
  std::erase_if(m_ReflectionCameras, [](const auto& e) { return !e.first || !e.second; });
  if (engine::Camera* r = ReflectionCameraFor(viewer)) return r;
  engine::GameObject* go = engine::GameObject::Create("GodFX_Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                                      " for " + std::to_string(viewer->GetInstanceID()));
  go->set_hideFlags(engine::HideFlags::HideAndDontSave);
  engine::Camera* r = go->AddComponent<engine::Camera>();
  go->AddComponent<engine::Skybox>();
  // Kept disabled so that it draws only through the explicit Render call in OnWillRenderObject.
  r->set_enabled(false);
  go->transform()->set_position(transform()->position());
  go->transform()->set_rotation(transform()->rotation());
  go->AddComponent<engine::FlareLayer>();
  m_ReflectionCameras.emplace_back(viewer, r);
  return r;
}

void GodFX_Mirror::OnWillRenderObject() {
  engine::Renderer* rend = GetComponent<engine::Renderer>();
  engine::Camera* cam = engine::Camera::current();
  // The flag has to be tested before Scope exists: its destructor clears the flag, so a nested
  // call returning later than this would reopen the guard while the outer reflection is still
  // rendering.
  if (!enabled() || !rend || !rend->enabled() || !rend->sharedMaterial() || !cam || s_InsideRendering) return;
  // The guard, the pixel-light count and the winding come back on every exit, also when a render throws.
  struct Scope {
    // -1 means the count was not touched; a saved count of 0 is therefore still restored.
    int pixelLights = -1;
    ~Scope() {
      if (pixelLights >= 0) engine::QualitySettings::set_pixelLightCount(pixelLights);
      engine::GL::set_invertCulling(false);
      GodFX_Mirror::s_InsideRendering = false;
    }
  } scope;
  s_InsideRendering = true;
  engine::Camera* r = PrepareCamera(cam);
  const Vector3 pos = transform()->position();
  // A non-flat mirror takes the direction from the viewer to its own position as normal, so its
  // plane turns with each viewer.
  const Vector3 normal = m_IsFlatMirror ? transform()->up() : (pos - cam->transform()->position()).normalized();
  if (m_DisablePixelLights) {
    scope.pixelLights = engine::QualitySettings::pixelLightCount();
    engine::QualitySettings::set_pixelLightCount(0);
  }
  // The viewer's modes.
  r->set_clearFlags(cam->clearFlags());
  r->set_backgroundColor(cam->backgroundColor());
  if (auto* sky = r->GetComponent<engine::Skybox>()) {
    auto* own = cam->GetComponent<engine::Skybox>();
    if (cam->clearFlags() == engine::CameraClearFlags::Skybox && own && own->material()) {
      sky->set_enabled(true);
      sky->set_material(own->material());
    } else {
      // The reflection camera is reused between frames, so the sky of an earlier frame has to be
      // switched off here.
      sky->set_enabled(false);
    }
  }
  r->set_farClipPlane(cam->farClipPlane());
  r->set_nearClipPlane(cam->nearClipPlane());
  r->set_orthographic(cam->orthographic());
  r->set_fieldOfView(cam->fieldOfView());
  r->set_aspect(cam->aspect());
  r->set_orthographicSize(cam->orthographicSize());
  r->set_renderingPath(cam->renderingPath());
  // Mirror view and oblique projection.
  const Vector3 eye = PlanarReflection::Apply(*cam, *r, pos, normal, m_ClipPlaneOffset);
  // Bit 4 is cleared whatever m_ReflectLayers holds: the default -1 becomes -17, every layer but
  // layer 4.
  r->set_cullingMask(m_ReflectLayers & ~(1 << 4));
  r->set_targetTexture(m_ReflectionTexture.get());
  // Mirroring reverses the winding of triangles; without the inversion the front faces would be
  // culled and the back faces drawn.
  engine::GL::set_invertCulling(true);
  const Vector3 euler = cam->transform()->eulerAngles();
  r->transform()->set_position(eye);
  r->transform()->set_eulerAngles(Vector3(0, euler.y, euler.z));
  r->Render();
  r->transform()->set_position(cam->transform()->position());
  engine::GL::set_invertCulling(false);
  // Assigned after each render because PrepareCamera may have replaced the texture.
  for (engine::Material* m : rend->sharedMaterials())
    if (m && m->HasProperty("_Ref")) m->SetTexture("_Ref", m_ReflectionTexture.get());
}

void GodFX_Mirror::OnDisable() {
  if (m_ReflectionTexture) engine::Object::DestroyImmediate(m_ReflectionTexture.get());
  m_ReflectionTexture = nullptr;
  // The whole object is destroyed, not just its camera, since PrepareCamera created it together
  // with a skybox and a flare layer.
  for (auto& [viewer, r] : m_ReflectionCameras)
    if (r && r->gameObject()) engine::Object::DestroyImmediate(r->gameObject());
  m_ReflectionCameras.clear();
}

void GodFX_Mirror::Fields(engine::FieldArchive& a) {
  a("m_DisablePixelLights", m_DisablePixelLights);
  a("m_TextureSize", m_TextureSize);
  a("m_ClipPlaneOffset", m_ClipPlaneOffset);
  a("m_IsFlatMirror", m_IsFlatMirror);
  a("m_ReflectLayers", m_ReflectLayers);
}
