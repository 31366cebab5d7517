/*
 * Drives a material's alpha through a looped fade as a function of elapsed time. `FadeAt` is a
 * pure calculation from settings and time to one step; `Update` in the base class advances the
 * clock, asks for the step and hands the alpha to the virtual `WriteAlpha`. Enabling restarts the
 * clock, and the end of the last loop sets `over`, which stops further updates until it is
 * cleared.
 */
#include "render/effects/FadeInOut.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

// Start times count from the beginning of a loop, so with the defaults a loop lasts 2 + 1 + 2 = 5
// seconds. At 0.5 s the factor is 0.5 and the alpha 0.5 * 128 / 255, about 0.25. A fade-out that
// would begin before the fade-in ends yields no write, leaving the material alone.
FadeStep FadeAt(const FadeSettings& s, float elapse) {
  FadeStep out;
  float f = 0.0f;
  if (s.UseFadeInOut) {
    if (s.FadeOutStartAt < s.FadeInStartAt + s.FadeInLast) return out;
    const float period = s.FadeOutStartAt + s.FadeOutLast + s.FadeLoopInterval;
    if (period <= 0.0f) return out;
    if (s.FadeLoopCount == 0 || elapse < period * static_cast<float>(s.FadeLoopCount)) {
      const float t = elapse - period * std::floor(elapse / period);
      if (t < s.FadeInStartAt) f = 0.0f;
      else if (t < s.FadeInStartAt + s.FadeInLast) f = s.FadeInLast <= 0.0f ? 1.0f : (t - s.FadeInStartAt) / s.FadeInLast;
      else if (t < s.FadeOutStartAt) f = 1.0f;
      else if (t < s.FadeOutStartAt + s.FadeOutLast && s.FadeOutLast > 0.0f) f = 1.0f - (t - s.FadeOutStartAt) / s.FadeOutLast;
      else f = 0.0f;
    } else {
      out.over = true;
      f = 0.0f;
    }
  } else if (!s.UseAlpha) {
    return out;
  }
  const float k = s.UseAlpha ? s.FadeAlpha / FadeInOutBase::MaxAlpha : 1.0f;
  out.write = true;
  out.alpha = s.UseFadeInOut ? f * k : k;
  return out;
}

void FadeInOutBase::Start() {
  over = false;
  if (settings.UseFadeInOut && settings.FadeInStartAt > 0.0f) PrepareTargets();
}

void FadeInOutBase::OnEnable() {
  over = false;
  m_Elapse = 0.0f;
}

void FadeInOutBase::Update() {
  if (over || !HasTargets()) return;
  m_Elapse += engine::Time::deltaTime();
  const FadeStep step = FadeAt(settings, m_Elapse);
  if (step.over) over = true;
  if (step.write) WriteAlpha(step.alpha);
}

// Reads the colour back first so only its alpha changes; properties the material lacks are
// skipped, and a null material is ignored.
void FadeInOutBase::SetAlpha(engine::Material* m, float a) {
  if (!m) return;
  for (const char* name : {"_Color", "_TintColor"}) {
    if (!m->HasProperty(name)) continue;
    engine::Color c = m->GetColor(name);
    c.a = a;
    m->SetColor(name, c);
  }
}

void FadeInOutBase::Fields(engine::FieldArchive& a) {
  a("UseFadeInOut", settings.UseFadeInOut);
  a("FadeInStartAt", settings.FadeInStartAt);
  a("FadeInLast", settings.FadeInLast);
  a("FadeOutStartAt", settings.FadeOutStartAt);
  a("FadeOutLast", settings.FadeOutLast);
  a("FadeLoopCount", settings.FadeLoopCount);
  a("FadeLoopInterval", settings.FadeLoopInterval);
  a("UseAlpha", settings.UseAlpha);
  a("FadeAlpha", settings.FadeAlpha);
}

void Script_FadeInOut_new::PrepareTargets() {
  rds.clear();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    rds.emplace_back(r);
    SetAlpha(r->material(), 0.0f);
  }
}

void Script_FadeInOut_new::WriteAlpha(float a) {
  for (auto& ref : rds)
    if (engine::Renderer* r = ref.get()) SetAlpha(r->material(), a);
}

void Script_FadeInOut_new_Material::PrepareTargets() { SetAlpha(ShareMaterial.get(), 0.0f); }

void Script_FadeInOut_new_Material::WriteAlpha(float a) { SetAlpha(ShareMaterial.get(), a); }

void Script_FadeInOut_new_Material::Fields(engine::FieldArchive& a) {
  FadeInOutBase::Fields(a);
  engine::AssetField(a, "ShareMaterial", ShareMaterial);
}
