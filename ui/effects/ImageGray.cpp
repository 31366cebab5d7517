/*
 * Chooses one material from the grey and light amounts and assigns it to the graphics below the
 * object. Both setters clamp their value, let syncCurrentMaterial choose, and walk the children
 * only when the chosen material differs from the current one. The shader and the full-grey
 * material are shared by all instances, while an in-between copy belongs to one instance, which
 * must destroy it.
 */
#include "ui/effects/ImageGray.h"

#include <algorithm>

#include "content/ShaderHelper.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "foundation/SingletonRegistry.h"
#include "ui/effects/EffectShaders.h"

namespace Vorkelgame {
namespace {

struct Shared {
  bool looked = false;
  engine::Ref<engine::Shader> shader;
  engine::Ref<engine::Material> gray;
};

// The registered callback empties the shared state and clears armed, so the next use registers
// again and repeats the shader lookup.
Shared& S() {
  static Shared s;
  static bool armed = false;
  if (!armed) {
    armed = true;
    SingletonRegistry::Add([] {
      s = Shared();
      armed = false;
    });
  }
  return s;
}
}  // namespace

engine::Shader* ImageGray::getShader() {
  Shared& s = S();
  if (!s.looked) {  // looked up once: a missing shader is logged by the registry once
    s.looked = true;
    s.shader = engine::Ref<engine::Shader>(ShaderHelper::Find(kImageGrayShader));
  }
  return s.shader.get();
}

engine::Material* ImageGray::getGrayMaterial() {
  Shared& s = S();
  // Every fully grey instance gets this same object, so per-instance values must go into a copy,
  // never into this material.
  if (s.gray) return s.gray.get();
  engine::Shader* sh = getShader();
  if (!sh) return nullptr;
  EnsureEffectShaders();
  engine::Material* m = engine::Material::Create(sh);
  m->set_name("GrayMaterial");
  m->set_hideFlags(engine::HideFlags::HideAndDontSave);
  m->SetFloat("_LuminosityAmount", 1.0f);
  m->SetFloat("_LightScaleAmout", 1.0f);
  s.gray = engine::Ref<engine::Material>(m);
  return m;
}

// The copy was created by hand and is hidden and unsaved, so it is destroyed explicitly rather
// than just released.
void ImageGray::dropSelfMaterial() {
  if (engine::Material* m = mSelfMaterial.get()) engine::Object::DestroyImmediate(m);
  mSelfMaterial.reset();
}

// The flag tells which amount has just changed, and only that property is written to the own copy.
// Grey 0 with light 1 selects the default material, grey 1 with light 1 the shared one, and grey
// 0.5 or light 2 an own copy.
bool ImageGray::syncCurrentMaterial(bool gray) {
  const float g = m_grayScale, l = m_lightScale;
  engine::Material* M = nullptr;
  if (g == 0.0f && l == 1.0f) {
    M = engine::ui::Graphic::defaultGraphicMaterial();
    dropSelfMaterial();
  } else if (g == 1.0f && l == 1.0f) {
    M = getGrayMaterial();
    dropSelfMaterial();
  } else {
    if (!mSelfMaterial) {
      if (engine::Material* base = getGrayMaterial()) {
        engine::Material* copy = engine::Material::Create(base);
        copy->set_name("TempGrayMaterial");
        copy->set_hideFlags(engine::HideFlags::HideAndDontSave);
        mSelfMaterial = engine::Ref<engine::Material>(copy);
      }
    }
    if (engine::Material* own = mSelfMaterial.get()) {
      if (gray) own->SetFloat("_LuminosityAmount", g);
      else own->SetFloat("_LightScaleAmout", l);
    }
    M = mSelfMaterial.get();
  }
  // Without the grey shader there is no grey material: the default UI material is used.
  if (!M) M = engine::ui::Graphic::defaultGraphicMaterial();
  // False means the graphics already hold this material; a new value written to the own copy needs
  // no reassignment.
  if (M == mCurrentMaterial.get()) return false;
  mCurrentMaterial = engine::Ref<engine::Material>(M);
  return true;
}

void ImageGray::setMaterials(engine::Material* m) {
  if (!gameObject()) return;
  for (auto* g : gameObject()->GetComponentsInChildren<engine::ui::MaskableGraphic>(false)) g->set_material(m);
}

void ImageGray::set_grayScaleAmount(float v) {
  m_grayScale = std::clamp(v, 0.0f, 1.0f);
  if (syncCurrentMaterial(true)) setMaterials(mCurrentMaterial.get());
}

void ImageGray::set_lightScaleAmount(float v) {
  m_lightScale = std::clamp(v, 0.0f, 10.0f);
  if (syncCurrentMaterial(false)) setMaterials(mCurrentMaterial.get());
}

// OnDisable left the default material as current, so running the setter again detects the
// difference and reassigns.
void ImageGray::OnEnable() { set_grayScaleAmount(m_grayScale); }

void ImageGray::OnDisable() {
  dropSelfMaterial();
  // The graphics get the default UI material, not the one they had before this component, which is
  // not remembered.
  mCurrentMaterial = engine::Ref<engine::Material>(engine::ui::Graphic::defaultGraphicMaterial());
  setMaterials(mCurrentMaterial.get());
}

void ImageGray::OnDestroy() { dropSelfMaterial(); }

void ImageGray::Fields(engine::FieldArchive& a) {
  a("m_grayScale", m_grayScale);
  a("m_lightScale", m_lightScale);
}

}  // namespace Vorkelgame
