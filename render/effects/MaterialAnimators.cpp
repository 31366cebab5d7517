/*
 * Animates material properties over time in three independent components. One samples four colour
 * curves on the fixed step, one tints and scrolls a texture per frame, and one bounces a glow
 * value between two limits. They share no state: materials or renderers are in place by the end of
 * `Start`, and the update methods write to those still alive.
 */
#include "render/effects/MaterialAnimators.h"

#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/core/Time.h"
#include "engine/scene/Delayed.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

// ---- AdditiveAlphaController ----------------------------------------------------------------------

void AdditiveAlphaController::Start() {
  // Materials given directly take precedence; `m_Objects` is used only when there are none. An
  // object without a live renderer leaves an empty slot, which `FixedUpdate` skips.
  if (m_Material.empty() && !m_Objects.empty()) {
    m_Material.resize(m_Objects.size());
    for (size_t i = 0; i < m_Objects.size(); ++i)
      if (engine::Renderer* r = m_Objects[i].get()) m_Material[i] = r->material();
  }
  m_Timer = 0.0f;
  m_AnimTime = m_AlphaCurve.lastKeyTime();
}

void AdditiveAlphaController::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  for (auto& ref : m_Material) {
    engine::Material* m = ref.get();
    if (!m) continue;
    m->set_color(engine::Color(m_RedCurve.Evaluate(m_Timer), m_GreenCurve.Evaluate(m_Timer),
                               m_BlueCurve.Evaluate(m_Timer), m_AlphaCurve.Evaluate(m_Timer)));
    m_Timer += step;
  }
  // The alpha curve alone sets the loop length, so longer colour curves are cut off there. That
  // length is read only in `Start` and on `m_Reset`, so a curve changed at run time needs a reset
  // for its new length to count.
  if (m_Loop && m_Timer > m_AnimTime) m_Timer = 0.0f;
  if (m_Reset) {
    m_Reset = false;
    m_Timer = 0.0f;
    m_AnimTime = m_AlphaCurve.lastKeyTime();
  }
}

void AdditiveAlphaController::Fields(engine::FieldArchive& a) {
  a("m_AlphaCurve", m_AlphaCurve);
  a("m_RedCurve", m_RedCurve);
  a("m_GreenCurve", m_GreenCurve);
  a("m_BlueCurve", m_BlueCurve);
  a("m_Loop", m_Loop);
  a("m_Reset", m_Reset);
  m_Objects.Field(a, "m_Objects");
  engine::AssetField(a, "m_Material", m_Material);
}

// ---- BaseMaterial ---------------------------------------------------------------------------------

void BaseMaterial::Start() {
  if (life > 0.0f) engine::Delayed::DestroyAfter(gameObject(), life);
  myRender = GetComponent<engine::Renderer>();
}

void BaseMaterial::Update() {
  engine::Renderer* r = myRender.get();
  if (!r) return;
  engine::Material* m = r->material();
  if (!m) return;
  // Game time, not the object's age, drives the curve, so objects with equal curves stay in phase.
  const float alpha = alphaCurve.Evaluate(static_cast<float>(engine::Time::time())) * _TintColor.a;
  m->SetColor("_TintColor", engine::Color(_TintColor.r, _TintColor.g, _TintColor.b, alpha));
  if (!(UVTile == engine::Vector2(1.0f, 1.0f))) m->set_mainTextureScale(UVTile);
  if (!(UVSpeed == engine::Vector2(0.0f, 0.0f)))
    m->set_mainTextureOffset(m->mainTextureOffset() + UVSpeed * engine::Time::deltaTime());
}

void BaseMaterial::Fields(engine::FieldArchive& a) {
  a("life", life);
  a("_TintColor", _TintColor);
  a("alphaCurve", alphaCurve);
  a("UVTile", UVTile);
  a("UVSpeed", UVSpeed);
}

// ---- BuildUpgradeEffAnim --------------------------------------------------------------------------

namespace Vorkelgame {

void BuildUpgradeEffAnim::Start() {
  for (engine::MeshRenderer* mr : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::Material* m = mr->material();
    if (!m) continue;
    engine::Debug::Log(m->name());
    if (m->name().find("Fxpublicmtl296") == std::string::npos) continue;
    _materials.emplace_back(m);
    // Kept in step with `_materials` by index. A value above 3 begins by falling, any other by
    // rising.
    _isFlag.push_back(!(m->GetFloat("_AllPower") > 3.0f));
  }
}

void BuildUpgradeEffAnim::Update() {
  for (size_t i = 0; i < _materials.size(); ++i) {
    engine::Material* m = _materials[i].get();
    if (!m) continue;
    float v = m->GetFloat("_AllPower");
    if (_isFlag[i]) {
      // The step ignores frame time: rising from 0.3 takes 40 frames and ends near 3.04, since the
      // direction flips only after the limit is passed.
      v += kStep;
      m->SetFloat("_AllPower", v);
      if (v > 3.0f) _isFlag[i] = false;
    } else {
      v -= kStep;
      m->SetFloat("_AllPower", v);
      if (v < 0.3f) _isFlag[i] = true;
    }
    allPower = v;
  }
}

}  // namespace Vorkelgame
