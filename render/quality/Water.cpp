/*
 * Renders a planar reflection for a water surface into a texture and passes it, with the light's
 * direction and colour, to the water material. A level switch runs init, which takes the material
 * and its flags, and then clearRT, which drops what the new level does not use. After that, draw
 * callbacks refresh the reflection and register for the screen capture. Three lists, linking main
 * camera to reflection camera, reflection camera to texture, and main camera to its last matrix,
 * are filled while drawing and emptied together by clearRT.
 */
#include "render/quality/Water.h"

#include <algorithm>
#include <string>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "render/PlanarReflection.h"
#include "render/quality/CaptureScreen.h"
#include "world/camera/CameraManager.h"

namespace {

// The layers, looked up on first use in each run of the engine (a layer not found is looked up again).
struct WaterLayers {
  // -1 and 0 mean "not found yet"; they trigger a new lookup in WaterLayer and
  // ReflectionLayerMask.
  int water = -1;
  int reflectionMask = 0;
};

// Compares the object behind the reference with the key. Callers pass a live camera, since a null
// key could match an entry whose camera is gone.
template <class V, class K>
auto FindEntry(V& list, const K* key) {
  return std::find_if(list.begin(), list.end(), [key](const auto& e) { return e.first.get() == key; });
}
}  // namespace

namespace Vorkelgame::Quality::Runtime {

using engine::Vector3;

// ---- WaterDisableShadow ------------------------------------------------------------------------

void WaterDisableShadow::OnPreRender() {
  // Saves the setting only when none is held. A second call before a restore would otherwise save
  // Disable as the value to return to.
  if (!mHolding) mQuality = engine::QualitySettings::shadows();
  mHolding = true;
  engine::QualitySettings::set_shadows(engine::ShadowQuality::Disable);
}

void WaterDisableShadow::OnPostRender() { Restore(); }

void WaterDisableShadow::Restore() {
  // Makes a second restore harmless: DrawReflection calls this after rendering as well, when
  // OnPostRender may already have done it.
  if (!mHolding) return;
  mHolding = false;
  engine::QualitySettings::set_shadows(mQuality);
}

// ---- Water -------------------------------------------------------------------------------------

int Water::ShaderPropertyIDs::_LightDir() { return engine::Shader::PropertyToID("_LightDir"); }
int Water::ShaderPropertyIDs::_LightColor() { return engine::Shader::PropertyToID("_LightColor"); }
int Water::ShaderPropertyIDs::_RuntimeReflectionEnable() {
  return engine::Shader::PropertyToID("_RuntimeReflectionEnable");
}
int Water::ShaderPropertyIDs::_RuntimeReflectionTex() { return engine::Shader::PropertyToID("_RuntimeReflectionTex"); }
int Water::ShaderPropertyIDs::_StaticReflectionEnable() {
  return engine::Shader::PropertyToID("_StaticReflectionEnable");
}
int Water::ShaderPropertyIDs::_RuntimeRefractionEnable() {
  return engine::Shader::PropertyToID("_RuntimeRefractionEnable");
}

int Water::WaterLayer() {
  WaterLayers& l = engine::RunState<WaterLayers>();
  if (l.water < 0) l.water = engine::LayerMask::NameToLayer("Water");
  return l.water;
}

int Water::ReflectionLayerMask() {
  WaterLayers& l = engine::RunState<WaterLayers>();
  if (l.reflectionMask == 0) l.reflectionMask = engine::LayerMask::GetMask({"Reflection"});
  return l.reflectionMask;
}

void Water::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  // init has to come before clearRT, because clearRT decides through enableReflection and
  // enableRefraction, which need the material and its flags.
  init();
  clearRT(false, false);
}

void Water::Start() {
  const int layer = WaterLayer();
  if (layer >= 0 && gameObject() && gameObject()->layer() != layer) gameObject()->set_layer(layer);
}

// Needs level 2 or higher and the material's own flag; at level 0 or 1 there is no runtime
// reflection.
bool Water::enableReflection() const { return m_Material && QualityLevel() > 1 && m_RuntimeReflectionEnable; }

bool Water::enableRefraction() const {
  return engine::SystemInfo::graphicsDeviceType() != "Metal" && m_Material && QualityLevel() > 1 &&
         m_RuntimeRefractionEnable;
}

engine::Light* Water::FindLight() {
  // A light that was assigned or found earlier is reused; the search by name runs again only while
  // there is none.
  if (Light) return Light.get();
  if (engine::GameObject* go = engine::GameObject::Find(LightName)) Light = go->GetComponent<engine::Light>();
  return Light.get();
}

void Water::init() {
  // The material is taken once. Later calls skip this block, so the flags keep their first values,
  // and only the light is passed on again.
  if (!m_Material) {
    // Cleared first, so that any early return below leaves all three features off.
    m_RuntimeReflectionEnable = m_RuntimeRefractionEnable = m_StaticReflectionEnable = false;
    auto* rend = GetComponent<engine::MeshRenderer>();
    if (!rend || !rend->sharedMaterial()) return;
    // While the game runs the water draws with its own copy of the material.
    engine::Material* m = engine::Application::isPlaying() ? rend->material() : rend->sharedMaterial();
    if (!m || !m->shader() || m->shader()->name() != WaterShaderName) return;
    m_Material = m;
    m_RuntimeReflectionEnable = m->GetFloat(ShaderPropertyIDs::_RuntimeReflectionEnable()) == 1.0f;
    m_RuntimeRefractionEnable = m->GetFloat(ShaderPropertyIDs::_RuntimeRefractionEnable()) == 1.0f;
    m_StaticReflectionEnable = m->GetFloat(ShaderPropertyIDs::_StaticReflectionEnable()) == 1.0f;
  }
  if (!m_Material) return;
  engine::Light* light = FindLight();
  if (!light || !light->transform()) return;
  const Vector3 f = light->transform()->forward();
  // The light's forward vector is negated, so the shader gets the direction towards the light: a
  // light shining along (0, -1, 0) gives (0, 1, 0, 0).
  m_Material->SetVector(ShaderPropertyIDs::_LightDir(), engine::Vector4(-f.x, -f.y, -f.z, 0.0f));
  m_Material->SetColor(ShaderPropertyIDs::_LightColor(), light->color());
}

void Water::OnWillRenderObject() {
  if (!m_Material) return;
  // Reflection and refraction are independent: each has its own flag, and refraction is also off
  // on Metal.
  if (enableReflection()) DrawReflection();
  if (enableRefraction())
    if (engine::Camera* main = CameraManager::Instance().Main()) CaptureScreen::Instance().Register(this, main);
}

// Frees the cameras and textures while the water is out of view. The next draw callback creates
// them again.
void Water::OnBecameInvisible() { clearRT(true, true); }

void Water::Clear() { clearRT(true, true); }

engine::Camera* Water::ReflectionCameraFor(const engine::Camera* main) const {
  for (const auto& [m, r] : mReflectionCameraDic)
    if (m.get() == main) return r.get();
  return nullptr;
}

// Takes two steps, main camera to reflection camera and then to its texture. It returns null when
// either link is missing, for example before the first reflection.
engine::RenderTexture* Water::ReflectionTextureFor(const engine::Camera* main) const {
  const engine::Camera* r = ReflectionCameraFor(main);
  if (!r) return nullptr;
  for (const auto& [c, t] : mReflectionRTDic)
    if (c.get() == r) return t.get();
  return nullptr;
}

engine::Camera* Water::CreateReflectionCamera(engine::Camera* main) {
  // The name is built from the main camera's object, and the texture's name is built from this one
  // in turn.
  engine::GameObject* go = engine::GameObject::Create("_RefrectionCamera_" + main->gameObject()->name());
  go->set_hideFlags(engine::HideFlags::HideAndDontSave);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_enabled(false);  // rendered by hand
  cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
  cam->set_backgroundColor(m_StaticReflectionEnable ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
  // The projection is copied once, at creation. This function does not run again for a main camera
  // that already has a reflection camera.
  cam->set_farClipPlane(main->farClipPlane());
  cam->set_nearClipPlane(main->nearClipPlane());
  cam->set_orthographic(main->orthographic());
  cam->set_fieldOfView(main->fieldOfView());
  cam->set_aspect(main->aspect());
  cam->set_orthographicSize(main->orthographicSize());
  const int water = WaterLayer();
  // Removes the water's own layer even if the reflection mask contains it, so the surface does not
  // appear in its own reflection. Water layer 4, for example, clears bit 16.
  cam->set_cullingMask(ReflectionLayerMask() & ~(water >= 0 ? 1 << water : 0));
  // Turns shadows off around this camera's render; DrawReflection finds the component again to
  // restore them.
  go->AddComponent<WaterDisableShadow>();
  mReflectionCameraDic.emplace_back(main, cam);
  return cam;
}

void Water::DrawReflection() {
  engine::Camera* main = CameraManager::Instance().Main();
  if (!main || !main->transform()) return;
  // Skip rule: nothing changed and the main camera has not moved since the last drawn reflection.
  const engine::Matrix4x4 now = main->cameraToWorldMatrix();
  // A main camera without a stored matrix always draws, which is the case on first use and after
  // clearRT.
  auto stored = FindEntry(mReflectionCameraMatrixDic, main);
  if (!m_Dirty && stored != mReflectionCameraMatrixDic.end() && stored->second == now) return;
  // Stays set until the end of the function, so if rendering throws, the next callback tries again
  // even with a still camera.
  m_Dirty = true;
  if (stored != mReflectionCameraMatrixDic.end()) stored->second = now;
  else mReflectionCameraMatrixDic.emplace_back(main, now);

  // Runs before the lookup, so a pair whose reflection camera was destroyed is removed and a new
  // camera can be created. It may erase matrix entries, so the iterator found above must not be
  // used after this call.
  DropGoneMainCameras();
  engine::Camera* cam = ReflectionCameraFor(main);
  if (!cam) cam = CreateReflectionCamera(main);

  const Vector3 normal = Vector3::up();
  const Vector3 pos = transform()->position();
  const Vector3 eye = Vorkelgame::PlanarReflection::Apply(*main, *cam, pos, normal, ClipPlaneOffset);
  // The reflection camera takes the main camera's rotation and the position returned by Apply.
  cam->transform()->set_eulerAngles(main->transform()->eulerAngles());
  cam->transform()->set_position(eye);

  auto rt = FindEntry(mReflectionRTDic, cam);
  if (rt == mReflectionRTDic.end() || !rt->second) {
    // The entry's texture was destroyed; the entry is removed so that the camera does not end up
    // with two.
    if (rt != mReflectionRTDic.end()) mReflectionRTDic.erase(rt);
    // Each size is halved once per offset step: with an offset of 1, 1920 by 1080 becomes 960 by
    // 540. The lower limit of 1 keeps a tiny view from giving a zero size.
    const int w = std::max(1, cam->pixelWidth() >> TextureSizeOffset);
    const int h = std::max(1, cam->pixelHeight() >> TextureSizeOffset);
    engine::RenderTexture* tex = engine::RenderTexture::Create(w, h, 24, engine::RenderTextureFormat::ARGB32);
    tex->set_name(cam->gameObject()->name() + " Water_Reflection");
    tex->set_antiAliasing(1);
    tex->set_useMipMap(false);
    tex->set_hideFlags(engine::HideFlags::HideAndDontSave);
    mReflectionRTDic.emplace_back(cam, tex);
    // Adding an entry may move the vector's storage, so the iterator is taken again.
    rt = mReflectionRTDic.end() - 1;
  }
  engine::RenderTexture* tex = rt->second.get();
  cam->set_targetTexture(tex);
  {
    // Winding and shadows come back on every exit, also when the render throws.
    struct Scope {
      engine::Ref<WaterDisableShadow> shadow;
      ~Scope() {
        engine::GL::set_invertCulling(false);
        if (shadow) shadow->Restore();
      }
    } scope{engine::Ref<WaterDisableShadow>(cam->GetComponent<WaterDisableShadow>())};
    // Mirroring reverses the winding of triangles; without this the back faces would be drawn
    // instead of the front ones.
    engine::GL::set_invertCulling(true);
    if (!cam->orthographic()) cam->Render();
  }
  m_Material->SetTexture(ShaderPropertyIDs::_RuntimeReflectionTex(), tex);
  // Drawn: a still main camera needs no other reflection.
  m_Dirty = false;
}

// Cleans up in three passes: pairs with a missing camera, textures whose reflection camera is
// gone, and matrices of vanished main cameras. Textures are destroyed explicitly, because erasing
// an entry only drops the reference.
void Water::DropGoneMainCameras() {
  for (auto it = mReflectionCameraDic.begin(); it != mReflectionCameraDic.end();) {
    if (it->first && it->second) {
      ++it;
      continue;
    }
    // The main camera is gone (or its reflection camera was destroyed by someone else): the reflection
    // camera and its texture go with it.
    if (engine::Camera* cam = it->second.get()) {
      // The texture is looked up by the reflection camera, so it has to go before that camera is
      // destroyed.
      auto rt = FindEntry(mReflectionRTDic, cam);
      if (rt != mReflectionRTDic.end()) {
        if (rt->second) engine::Object::DestroyImmediate(rt->second.get());
        mReflectionRTDic.erase(rt);
      }
      if (cam->gameObject()) engine::Object::DestroyImmediate(cam->gameObject());
    }
    // erase returns the next entry, so the loop advances only in the branch that keeps a pair.
    it = mReflectionCameraDic.erase(it);
  }
  std::erase_if(mReflectionRTDic, [](const auto& e) {
    if (e.first) return false;
    if (e.second) engine::Object::DestroyImmediate(e.second.get());
    return true;
  });
  std::erase_if(mReflectionCameraMatrixDic, [](const auto& e) { return !e.first; });
}

// Each flag forces its part. With both false, a part is dropped only if the current level,
// material or device does not allow it, so a switch from level 2 to 3 keeps the reflection.
void Water::clearRT(bool forceClearReflection, bool forceClearRefraction) {
  if (forceClearReflection || !enableReflection()) {
    for (auto& [cam, tex] : mReflectionRTDic)
      if (tex) engine::Object::DestroyImmediate(tex.get());
    mReflectionRTDic.clear();
    for (auto& [main, cam] : mReflectionCameraDic)
      if (cam && cam->gameObject()) engine::Object::DestroyImmediate(cam->gameObject());
    mReflectionCameraDic.clear();
    // The matrices must go too: with one left over, a still main camera would pass the skip rule
    // and the destroyed reflection would not be drawn again.
    mReflectionCameraMatrixDic.clear();
  }
  if (forceClearRefraction || !enableRefraction()) CaptureScreen::Instance().UnRegister(this);
}

void Water::Fields(engine::FieldArchive& a) {
  Light.Field(a, "Light");
  a("ClipPlaneOffset", ClipPlaneOffset);
}

}  // namespace Vorkelgame::Quality::Runtime
