/*
 * Applies a quality level to single scene objects. Each unit's set_QualityLevel first passes the
 * level to the base class and then changes its own target: a layer and screen captures, a culling
 * mask, a lightmap set, a post-processing layer or marked child objects. Several units find their
 * target in OnAwake, and a level that arrives earlier has no effect on it. Distortion also works
 * between switches, registering for a capture when it is about to be drawn.
 */
#include "render/quality/QualityUnits.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "render/features/LSettings.h"
#include "render/quality/CaptureScreen.h"
#include "world/camera/CameraManager.h"

void EffectDetailBase::Fields(engine::FieldArchive& a) { a("Delete", Delete); }

namespace Vorkelgame::Quality::Runtime {

// ---- Distortion --------------------------------------------------------------------------------

void Distortion::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  set_enabled(level > 0);
  // Also when it never was enabled (a unit waking at level 0): it sits on the ignore layer.
  if (level <= 0) Clear();
}

// Undoes the layer change made by Clear, so the object is drawn on its own layer again.
void Distortion::OnEnable() {
  if (gameObject()) gameObject()->set_layer(Layer);
}

void Distortion::OnDisable() { Clear(); }

void Distortion::WithdrawCaptures() {
  // Without a registration there is nothing to withdraw, which makes repeated calls from Clear and
  // OnDisable cheap.
  if (mCameraInited.empty()) return;
  CaptureScreen::Instance().UnRegister(this);
  mCameraInited.clear();
}

void Distortion::OnWillRenderObject() {
  engine::Camera* main = CameraManager::Instance().Main();
  if (IncludeTransparence) {
    // Withdraws here too, because the flag can be switched on after a capture was registered.
    WithdrawCaptures();
    return;
  }
  if (!main) return;
  // Cameras that are gone are dropped first, so the list and CaptureCount cover live cameras only.
  // A camera still listed is not registered a second time; a new main camera is added beside the
  // old one.
  std::erase_if(mCameraInited, [](const auto& r) { return !r; });
  if (std::find(mCameraInited.begin(), mCameraInited.end(), engine::Ref<engine::Camera>(main)) != mCameraInited.end())
    return;
  mCameraInited.emplace_back(main);
  CaptureScreen::Instance().Register(this, main);
}

void Distortion::Clear() {
  WithdrawCaptures();
  if (gameObject()) gameObject()->set_layer(CameraManager::Instance().IgnoreLayer());
}

void Distortion::Fields(engine::FieldArchive& a) {
  a("Layer", Layer);
  a("IncludeTransparence", IncludeTransparence);
}

// ---- ShadowQualityCamera -----------------------------------------------------------------------

void ShadowQualityCamera::OnAwake() {
  m_Camera = GetComponent<engine::Camera>();
  // Kept as the base for every later switch, so it must be read before the first level changes the
  // mask.
  if (m_Camera) m_OriginCullingMask = m_Camera->cullingMask();
  m_ShadowLayer = engine::LayerMask::GetMask({"Shadow"});
}

void ShadowQualityCamera::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  engine::Camera* camera = m_Camera.get();
  if (!camera) return;
  // Both results start from the original mask, so repeated switches do not add up. With mask 0b111
  // and shadow layer 0b100, level 1 gives 0b011 and level 0 gives 0b111 again.
  camera->set_cullingMask(level > 0 ? (m_OriginCullingMask & ~m_ShadowLayer) : m_OriginCullingMask);
}

// ---- LightmapSwitcher --------------------------------------------------------------------------

LightSystem::Runtime::LSettings* LightmapSwitcher::Settings() {
  // The lookup is repeated until it succeeds, so the settings component may be added after this
  // unit.
  if (!mSetting) mSetting = GetComponent<LightSystem::Runtime::LSettings>();
  return mSetting.get();
}

void LightmapSwitcher::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  if (auto* s = Settings()) s->Init(false);
}

void LightmapSwitcher::Refresh() {
  if (auto* s = Settings()) s->Init(true);
}

// ---- PostProcessingControl ---------------------------------------------------------------------

void PostProcessingControl::OnAwake() { mLayer = GetComponent<engine::PostProcessLayer>(); }

void PostProcessingControl::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  if (auto* layer = mLayer.get()) layer->set_enabled(level > 0);
}

// ---- QualityFeatureEffectDetail ----------------------------------------------------------------

void QualityFeatureEffectDetail::OnAwake() {
  // Markers are collected once, on waking; objects added below this one later are not controlled.
  m_High.clear();
  m_Middle.clear();
  if (!gameObject()) return;
  for (auto* m : gameObject()->GetComponentsInChildren<EffectDetailHigh>(true)) m_High.emplace_back(m);
  for (auto* m : gameObject()->GetComponentsInChildren<EffectDetailMiddle>(true)) m_Middle.emplace_back(m);
}

template <class T>
void QualityFeatureEffectDetail::Apply(const std::vector<engine::Ref<T>>& markers, bool show) {
  for (const auto& ref : markers) {
    T* marker = ref.get();
    // Marked objects can disappear between switches, through this function or other code, while
    // their references stay in the list.
    if (!marker || !marker->gameObject() || marker->gameObject()->IsDestroyed() ||
        marker->gameObject()->IsPendingDestroy())
      continue;
    engine::GameObject* go = marker->gameObject();
    // Deletion is final: after a drop to level 0, going back to level 2 shows the merely hidden
    // objects again but not the deleted ones.
    if (marker->Delete && !show) {
      engine::Object::Destroy(go);
      continue;
    }
    if (go->activeSelf() != show) go->SetActive(show);
  }
}

void QualityFeatureEffectDetail::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  // Level 0 hides both groups, level 1 shows the middle markers only, level 2 shows both.
  Apply(m_High, level > 1);
  Apply(m_Middle, level > 0);
}

}  // namespace Vorkelgame::Quality::Runtime
