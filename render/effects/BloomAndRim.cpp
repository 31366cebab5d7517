/*
 * Runs three separate lighting effects on models. The flash swaps a renderer between its own
 * material and a coloured copy, with coroutines that tint the copy frame by frame and put the
 * original back at the end. The rim light adds a material to a skinned renderer in Start, feeds it
 * curve values in Update, and on a one-shot run removes it and destroys the component. The
 * specular light writes a global shader vector when it wakes.
 */
#include "render/effects/BloomAndRim.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ShaderHelper.h"
#include "engine/core/Time.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

// ---- EGMaterialBloom ------------------------------------------------------------------------------

void EGMaterialBloom::Start() {
  MainRender = GetComponent<engine::Renderer>();
  engine::Renderer* r = MainRender.get();
  // Without a renderer both materials stay null, and later flashes end without effect.
  if (!r) return;
  OldMaterial = r->material();
  MakeBloomMaterial();
}

void EGMaterialBloom::MakeBloomMaterial() {
  engine::Material* old = OldMaterial.get();
  if (!old) return;
  // The flash tints this copy, so the original material keeps its own colour and can be put back
  // unchanged.
  engine::Material* copy = engine::Material::Create(old);
  copy->set_mainTexture(old->mainTexture());
  BloomMaterial = copy;
}

bool EGMaterialBloom::SetToBloomMaterial() {
  engine::Renderer* r = MainRender.get();
  if (!r) return false;
  // Makes the copy again if it is missing while the original is still there.
  if (OldMaterial && !BloomMaterial) MakeBloomMaterial();
  if (!OldMaterial) return false;
  r->set_sharedMaterial(BloomMaterial.get());
  return true;
}

void EGMaterialBloom::SetToOldMaterial() {
  if (engine::Renderer* r = MainRender.get(); r && OldMaterial) r->set_sharedMaterial(OldMaterial.get());
}

void EGMaterialBloom::BeginBloom() {
  // Only Hold sets m_IsBlooming, so this check blocks a ramp during a held colour but not during
  // another ramp.
  if (m_IsBlooming || !MainRender || !gameObject()->activeInHierarchy()) return;
  StartRoutine(Ramp());
}

void EGMaterialBloom::EndBloom() { SetToOldMaterial(); }

void EGMaterialBloom::SetBloomColor(engine::Color color, float duration) {
  // Stopping a Hold midway skips its clean-up and leaves m_IsBlooming true. The Hold started below
  // sets the flag again and clears it on both of its ways out.
  StopAllRoutines();
  SetToOldMaterial();
  StartRoutine(Hold(color, duration));
}

engine::Routine EGMaterialBloom::Ramp() {
  if (!SetToBloomMaterial()) {
    SetToOldMaterial();
    co_return;
  }
  const double start = engine::Time::time();
  for (;;) {
    const float e = static_cast<float>(engine::Time::time() - start);
    // Written as a negated comparison so that a zero, negative or NaN Duration leaves before the
    // division below.
    if (!(e < Duration)) break;
    const float a = e / Duration;
    // Fewer than two keys means a linear ramp. With the default Duration of 0.2 and e = 0.05, f is
    // 0.25 and "_ExpandValue" becomes 0.75 * 0.2 = 0.15.
    const float f = Curve.length() > 1 ? Curve.Evaluate(a) : a;
    if (engine::Material* m = BloomMaterial.get()) {
      m->set_color(engine::Color::Lerp(From, To, f));
      if (m->HasProperty("_ExpandValue")) m->SetFloat("_ExpandValue", (1.0f - f) * MaxExpen);
    }
    co_await engine::NextFrame{};
  }
  SetToOldMaterial();
}

engine::Routine EGMaterialBloom::Hold(engine::Color color, float duration) {
  m_IsBlooming = true;
  if (!SetToBloomMaterial()) {
    SetToOldMaterial();
    m_IsBlooming = false;
    co_return;
  }
  const double start = engine::Time::time();
  // With a duration of zero or less the loop never waits, so the colour is set and undone within
  // the same step.
  if (engine::Material* m = BloomMaterial.get()) m->set_color(color);
  while (engine::Time::time() - start < duration) co_await engine::NextFrame{};
  SetToOldMaterial();
  m_IsBlooming = false;
}

void EGMaterialBloom::Fields(engine::FieldArchive& a) {
  a("From", From);
  a("To", To);
  a("Duration", Duration);
  a("MaxExpen", MaxExpen);
  a("Curve", Curve);
}

// ---- FX_Light -------------------------------------------------------------------------------------

engine::Ref<engine::Shader>& FX_Light::mShader() {
  static engine::Ref<engine::Shader> shader;
  return shader;
}

void FX_Light::Start() {
  if (!lightObj) lightObj = gameObject();
  // The shader is shared by all instances; while it is still null, each new component tries the
  // lookup again.
  if (!mShader()) mShader() = Vorkelgame::ShaderHelper::Find(kShaderName);
  if (!materialLight && mShader()) {
    materialLight = engine::Material::Create(mShader().get());
    mMadeMaterial = true;
  }
  // Without a pass material (no rim shader, none given) the component stays inert.
  if (!materialLight) return;
  if (auto* smr = lightObj->GetComponent<engine::SkinnedMeshRenderer>()) {
    std::vector<engine::Material*> mats = smr->sharedMaterials();
    materialLight->set_name("material" + std::to_string(mats.size()));
    // The pass goes last, which is what lets Update take it off with pop_back. mAppended records
    // that there is something to remove.
    mats.push_back(materialLight.get());
    smr->set_sharedMaterials(mats);
    mAppended = true;
  }
  timeArr = {InnerColorPower.lastKeyTime(), RimPower.lastKeyTime(), AlphaPower.lastKeyTime(), AllPower.lastKeyTime()};
  // The longest curve decides the length: last keys at 0.5, 1.0, 0.8 and 0.3 give 1.0.
  allMaxTime = *std::max_element(timeArr.begin(), timeArr.end());
  timeInnerColorPower = timeRimPower = timeAlphaPower = timeAllPower = 0.0f;
  isOpen = true;
}

void FX_Light::Update() {
  if (!materialLight && !isOpen) return;
  if (isOpen) {
    if (engine::Material* m = materialLight.get()) {
      m->SetColor("_RimColor", RimColor);
      m->SetColor("_InnerColor", InnerColor);
      m->SetFloat("_InnerColorPower", std::min(InnerColorPower.Evaluate(timeInnerColorPower), 1.0f) * maxInnerColorPower);
      // Only the top is clamped: with the default maximum of 5, a curve value of 1.4 gives 5, 0.5
      // gives 2.5, and a negative value stays negative.
      m->SetFloat("_RimPower", std::min(RimPower.Evaluate(timeRimPower), 1.0f) * maxRimPower);
      m->SetFloat("_AlphaPower", std::min(AlphaPower.Evaluate(timeAlphaPower), 1.0f) * maxAlphaPower);
      m->SetFloat("_AllPower", std::min(AllPower.Evaluate(timeAllPower), 1.0f) * maxAllPower);
    }
    const float dt = engine::Time::deltaTime();
    timeInnerColorPower += dt;
    timeRimPower += dt;
    timeAlphaPower += dt;
    timeAllPower += dt;
    // The four clocks start and advance together, so this one can stand for all of them.
    if (timeAllPower >= allMaxTime) {
      if (isLoop) {
        timeInnerColorPower = timeRimPower = timeAlphaPower = timeAllPower = 0.0f;
      } else {
        isOpen = false;
        engine::GameObject* target = lightObj.get();
        auto* smr = target ? target->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        if (smr && mAppended) {
          std::vector<engine::Material*> mats = smr->sharedMaterials();
          if (!mats.empty()) mats.pop_back();
          smr->set_sharedMaterials(mats);
          mAppended = false;
        }
        // Destroys the component, not its object; OnDestroy then releases the material if Start
        // made it.
        engine::Object::Destroy(this);
      }
    }
  }
  if (isLoop && !isOpen && materialLight) isOpen = true;
}

void FX_Light::OnDestroy() {
  if (engine::Material* m = materialLight.get(); m && mMadeMaterial) engine::Object::Destroy(m);
}

void FX_Light::Fields(engine::FieldArchive& a) {
  a("InnerColorPower", InnerColorPower);
  a("RimPower", RimPower);
  a("AlphaPower", AlphaPower);
  a("AllPower", AllPower);
  a("maxInnerColorPower", maxInnerColorPower);
  a("maxRimPower", maxRimPower);
  a("maxAlphaPower", maxAlphaPower);
  a("maxAllPower", maxAllPower);
  a("isLoop", isLoop);
  lightObj.Field(a, "lightObj");
  a("RimColor", RimColor);
  a("InnerColor", InnerColor);
  engine::AssetField(a, "materialLight", materialLight);
}

// ---- MainSpecularLight ----------------------------------------------------------------------------

int MainSpecularLight::MainSpecularLightId() {
  static const int id = engine::Shader::PropertyToID("_MainSpecularLight");
  return id;
}

void MainSpecularLight::Awake() {
  const engine::Vector3 f = transform()->forward();
  // The sign flip turns the direction the light shines into the direction towards it: a forward of
  // (0, -1, 0) is published as (0, 1, 0, 0).
  engine::Shader::SetGlobalVector(MainSpecularLightId(), engine::Vector4(-f.x, -f.y, -f.z, 0.0f));
}
